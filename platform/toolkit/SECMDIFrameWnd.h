#pragma once
// The toolkit's MDI frame: an MDI frame that carries a menu bar control bar
// (in place of the system menu), a toolbar manager that makes and keeps its
// toolbars, bitmap menus (menu items show their toolbar button's image) and
// a workspace manager.
//
// The frame does not own the menu bar or the toolbar manager: the frame
// class that sets them deletes them. It owns the workspace manager it makes.

#include <QImage>

#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/String.h"
#include "platform/toolkit/MenuBuilder.h"

class SECMDIMenuBar;
class SECToolBarManager;
class SECWorkspaceManagerEx;

class SECMDIFrameWnd : public CMDIFrameWnd {
  DECLARE_DYNCREATE(SECMDIFrameWnd)

 public:
  SECMDIFrameWnd() = default;
  ~SECMDIFrameWnd() override;

  // The frame, and its default menu from the menu resource of the same id
  // (when there is one).
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

  CWnd* GetMenuBar() const override;
  SECMDIMenuBar* GetMDIMenuBar() const { return m_pMenuBar; }
  SECToolBarManager* GetControlBarManager() const { return m_pControlBarManager; }

  // Menu items show images: with bToolBarImages, the image of the toolbar
  // button of their command (the toolkit's one source of menu images).
  void EnableBmpMenus(BOOL bEnable = TRUE, BOOL bToolBarImages = TRUE);

  // Makes the frame's workspace manager from the class (which must derive
  // from SECWorkspaceManagerEx) unless the frame has one. The key names the
  // registry place of a registry-mode workspace; this manager keeps every
  // workspace in a file, so registry mode is refused. FALSE when no manager
  // could be made.
  BOOL InitWorkspaceMgrEx(const CString& strKey, BOOL bRegistryMode, CRuntimeClass* pWorkspaceMgrClass,
                          LPCTSTR lpszReserved);
  SECWorkspaceManagerEx* GetWorkspaceMgrEx() const;

  // The image a menu item of the command shows: its toolbar button's, while
  // bitmap menus are on; a null image otherwise.
  QImage GetMenuImage(UINT nID) const;
  // GetMenuImage, for the menus the frame's menu row shows.
  corvant::toolkit::MenuImageSource GetMenuImageSource() const;

 protected:
  // Shows the default menu: in the menu bar when the frame has one, else in
  // the window's own menu row.
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

  SECToolBarManager* m_pControlBarManager = nullptr;
  SECMDIMenuBar* m_pMenuBar = nullptr;

 private:
  // The manager InitWorkspaceMgrEx made, which the frame deletes. Which
  // manager serves the frame is SECWorkspaceManagerEx::ForFrame's answer
  // alone: a manager may be set on any frame, toolkit frame or not.
  SECWorkspaceManagerEx* m_pWorkspaceMgr = nullptr;
  BOOL m_bBmpMenus = FALSE;
  BOOL m_bToolBarImages = FALSE;

  DECLARE_MESSAGE_MAP()
};
