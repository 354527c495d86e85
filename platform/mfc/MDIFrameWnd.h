#pragma once
// The multiple-document main window: a frame whose central area is an MDI
// client (QMdiArea) holding one child frame per document window. Commands go
// to the active child frame first, then to the main frame.

#include <vector>

#include "platform/mfc/FrameWnd.h"

class CMDIChildWnd;
class CMenu;
class QMdiArea;
class QMdiSubWindow;

// MDITile's arrangements.
#define MDITILE_VERTICAL 0x0000
#define MDITILE_HORIZONTAL 0x0001

class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWnd)

 public:
  CMDIFrameWnd() = default;

  // Makes the MDI client; the window menu is the menu layer's to fill.
  virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
  QMdiArea* GetMdiArea() const;

  // The active child frame (pbMaximized: whether it is maximised), or null.
  CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
  // The child frames in the order they were made, which is the order of
  // their tabs in the workbook.
  std::vector<CMDIChildWnd*> GetChildFrames() const;
  void MDIActivate(CWnd* pWndActivate);
  void MDINext();
  void MDIMaximize(CWnd* pWnd);
  void MDIRestore(CWnd* pWnd);
  void MDICascade();
  // Qt tiles one way whatever the arrangement asked for.
  void MDITile(int nType = MDITILE_HORIZONTAL);

  // The active child frame, or this frame when there is none.
  CFrameWnd* GetActiveFrame() override;
  CDocument* GetActiveDocument() override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // The active child's keys come first (also while the focus is in a docked
  // pane), then the frame's own.
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  QWidget* GetChildHost() const override;

 private:
  friend class CMDIChildWnd;
  // Tells the children that lose and gain activation, once per change.
  void ChildActivated(CMDIChildWnd* child);
  // A child frame that goes: another one becomes active.
  void ChildDestroyed(CMDIChildWnd* child);
  // Activates the next visible child after current, in creation order.
  void ActivateChildAfter(CMDIChildWnd* current);

  HWND m_hWndActiveChild = nullptr;
};
