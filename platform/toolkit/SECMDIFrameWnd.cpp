/*
 * Implements the toolkit MDI frame. LoadFrame fetches the default menu before the base creates the
 * window, because OnCreate runs during that creation and shows the menu in the menu bar or in the
 * main window's own menu row. While bitmap menus are on, GetMenuImage takes menu images from the
 * toolbar manager. The workspace manager is made from a runtime class and found again through
 * SECWorkspaceManagerEx::ForFrame.
 */
#include "platform/toolkit/SECMDIFrameWnd.h"

#include <QMainWindow>
#include <QMenuBar>

#include "platform/mfc/MenuResource.h"
#include "platform/toolkit/SECMDIMenuBar.h"
#include "platform/toolkit/SECToolBarManager.h"
#include "platform/toolkit/SECWorkspaceManagerEx.h"
#include "platform/win32/Menu.h"

IMPLEMENT_DYNCREATE(SECMDIFrameWnd, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(SECMDIFrameWnd, CMDIFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

SECMDIFrameWnd::~SECMDIFrameWnd() {
  // Only the workspace manager this frame made is deleted here.
  delete m_pWorkspaceMgr;
  if (m_hMenuDefault) ::DestroyMenu(m_hMenuDefault);
}

BOOL SECMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  // Loaded once, so a second LoadFrame keeps the first menu.
  if (!m_hMenuDefault) m_hMenuDefault = ::LoadMenu(nullptr, MAKEINTRESOURCE(nIDResource));
  return CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

CWnd* SECMDIFrameWnd::GetMenuBar() const { return m_pMenuBar; }

void SECMDIFrameWnd::EnableBmpMenus(BOOL bEnable, BOOL bToolBarImages) {
  m_bBmpMenus = bEnable;
  m_bToolBarImages = bToolBarImages;
}

QImage SECMDIFrameWnd::GetMenuImage(UINT nID) const {
  // The image is null unless bitmap menus, toolbar images and a manager are all present.
  return m_bBmpMenus && m_bToolBarImages && m_pControlBarManager ? m_pControlBarManager->GetButtonImage(nID) : QImage();
}

corvant::toolkit::MenuImageSource SECMDIFrameWnd::GetMenuImageSource() const {
  // The source holds the frame's pointer, so it must not be called after the frame is gone.
  return [this](UINT id) { return GetMenuImage(id); };
}

BOOL SECMDIFrameWnd::InitWorkspaceMgrEx(const CString&, BOOL bRegistryMode, CRuntimeClass* pWorkspaceMgrClass,
                                        LPCTSTR) {
  // Any manager already serving the frame counts as success, whoever made it.
  if (GetWorkspaceMgrEx()) return TRUE;
  if (bRegistryMode || !pWorkspaceMgrClass) return FALSE;
  CObject* object = pWorkspaceMgrClass->CreateObject();
  auto* manager = dynamic_cast<SECWorkspaceManagerEx*>(object);
  if (!manager) {
    // An object of the wrong class is deleted and FALSE returned.
    delete object;
    return FALSE;
  }
  manager->SetFrame(this);
  m_pWorkspaceMgr = manager;
  return TRUE;
}

SECWorkspaceManagerEx* SECMDIFrameWnd::GetWorkspaceMgrEx() const { return SECWorkspaceManagerEx::ForFrame(this); }

int SECMDIFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (m_pMenuBar) {
    // A menu bar that cannot be created fails the frame's creation.
    if (!m_pMenuBar->CreateEx(0, this, WS_CHILD | WS_VISIBLE | CBRS_TOP, SEC_IDW_MENUBAR)) return -1;
    m_pMenuBar->SetMenu(m_hMenuDefault);
  } else if (QMainWindow* window = GetMainWindow(); window && m_hMenuDefault) {
    // Without a menu bar the default menu is the window's own menu row.
    corvant::toolkit::ShowMenuInBar(window->menuBar(), m_hMenuDefault, m_hWnd, GetMenuImageSource());
  }
  return 0;
}
