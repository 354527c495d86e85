/*
 * The constructor makes the menu bar (old menus only) and the toolbar manager. OnCreate places the
 * branding line button and builds the status bar and the workspace manager, and OnClose saves the
 * workspace to the application's file. For help, LoadHelpTopics re-reads the topic table and
 * restarts the 500 ms timer. Each tick sends the focus's context id to ShowTopic, which picks the
 * popup, the bar or the viewer. m_nLastHelpTopic and m_nLastHelpContext stop the same topic from
 * showing again.
 */
#include "core/frame/ZWMainFrame.h"

#include <QWidget>

#include "core/frame/QXBrandedMenuBar.h"
#include "core/frame/ZWToolBarManager.h"
#include "core/frame/ZWWinApp.h"
#include "core/frame/ZWWorkspaceManager.h"
#include "core/help/HelpFolder.h"
#include "core/help/ZWInternetBrowserWnd.h"
#include "core/help/ZWWebBrowserPopupDlg.h"
#include "environment/EnvironmentSwitches.h"
#include "platform/branding/QLMBranding.h"
#include "platform/helpsys/HelpViewer.h"
#include "platform/mfc/WinThread.h"
#include "platform/win32/PathName.h"

IMPLEMENT_DYNAMIC(CZWMainFrame, SECWorkbookWnd)

BEGIN_MESSAGE_MAP(CZWMainFrame, SECWorkbookWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {
// The topic whose address becomes the help-browser bar's home.
constexpr int kHomeTopic = 50;
// The m_nType value that ShowTopic treats as a popup topic.
constexpr int kPopupTopic = 1;
}  // namespace

CZWMainFrame::CZWMainFrame() {
  // Only the old resource menus get a menu bar made here. With XML menus none is made.
  if (!UseXmlMenus()) m_pMenuBar = new QXBrandedMenuBar;
  EnableBmpMenus(TRUE, TRUE);
  // This manager makes its toolbars of the framework's toolbar class. The destructor deletes it.
  m_pControlBarManager = new CZWToolBarManager(this, nullptr);
}

CZWMainFrame::~CZWMainFrame() {
  delete m_pMenuBar;
  delete m_pControlBarManager;
  // The branding object is given back only if this frame got one in OnCreate and the branding
  // singleton still exists.
  if (m_pBranding && QLMBranding::m_self) {
    QLMBranding::m_self->DestroyQLMBranding();
  }
}

BOOL CZWMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (SECWorkbookWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // The bar is asked only after the toolkit frame declined the command. Without a bar the result
  // is FALSE.
  return m_pHelpBrowser && m_pHelpBrowser->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int CZWMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The branding is taken before the base creation, but the line button is placed after it, once
  // the menu row exists.
  m_pBranding = QLMBranding::GetQLMBranding();
  if (SECWorkbookWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The line button goes on the menu row, which the toolkit frame has just made.
  if (m_pBranding) {
    if (UseXmlMenus()) {
      m_pBranding->PutLineButton(this, 0, 0, 2);
    } else {
      m_pBranding->PutLineButtonEx(this, 0, 2, 3, 1, m_pMenuBar);
    }
  }
  if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, AFX_IDW_STATUS_BAR))
    return -1;
  // The manager is made only if none exists yet. It is made of CZWWorkspaceManager so that
  // GetWorkspaceManager's downcast succeeds.
  if (!GetWorkspaceMgrEx()) InitWorkspaceMgrEx(CString(), FALSE, RUNTIME_CLASS(CZWWorkspaceManager), nullptr);
  SetWorkbookMode(TRUE);
  return 0;
}

void CZWMainFrame::OnClose() {
  auto* app = dynamic_cast<CZWWinApp*>(AfxGetApp());
  const CString file = app ? app->GetWorkspaceFileName() : CString();
  // The save happens before the base close destroys the frame. It is skipped when the application
  // has no usable workspace file.
  if (SECWorkspaceManagerEx* manager = GetWorkspaceMgrEx(); manager && !file.IsEmpty()) manager->SaveWorkspace(file);
  SECWorkbookWnd::OnClose();
}

BOOL CZWMainFrame::OnWorkspaceLoaded() {
  m_wndStatusBar.CreateRunAnimation();
  if (m_pHelpBrowser && m_pHelpBrowser->IsFloating()) m_pHelpBrowser->SetToolBarOwner();
  return TRUE;
}

CZWWorkspaceManager* CZWMainFrame::GetWorkspaceManager() const {
  return DYNAMIC_DOWNCAST(CZWWorkspaceManager, GetWorkspaceMgrEx());
}

CZWWorkspaceManager* CZWMainFrame::GetMainWindowWorkspace() {
  auto* frame = DYNAMIC_DOWNCAST(CZWMainFrame, AfxGetMainWnd());
  return frame ? frame->GetWorkspaceManager() : nullptr;
}

void CZWMainFrame::LoadHelpTopics() {
  // Killing the timer here and setting it again at the end means each call restarts the 500 ms
  // period. ShowTopic calls this on every request, so the table is re-read each time.
  KillTimer(kHelpTimerId);
  // Without a help folder both names are empty, and no topic loads.
  m_helpTopics.Load(HelpTopicMapFile().c_str(), HelpFolder().c_str());
  if (m_pHelpBrowser) {
    CHelpTopicData* home = m_helpTopics.Find(kHomeTopic);
    // The bar's home changes only when the home topic exists and has an address.
    if (home && !home->m_strPath.IsEmpty()) m_pHelpBrowser->SetHomeUrl(home->m_strPath);
  }
  SetTimer(kHelpTimerId, kHelpTimerPeriod, &CZWMainFrame::OnHelpTimer);
}

void CZWMainFrame::OnHelpTimer(HWND hwnd, UINT, UINT_PTR idEvent, DWORD) {
  CWnd* mainWnd = AfxGetMainWnd();
  auto* frame = DYNAMIC_DOWNCAST(CZWMainFrame, mainWnd);
  // The callback is static, so it finds the frame through the main window. It ignores ticks for
  // any other window or timer id.
  if (!frame || frame->GetSafeHwnd() != hwnd || idEvent != kHelpTimerId) return;
  frame->KillTimer(kHelpTimerId);
  frame->ShowTopic(GetContextHelpIdOfFocus(), nullptr, 0, HelpAsker::Focus);
  // The timer is set again only if the window still exists after the topic was handled.
  if (IsWindow(hwnd)) frame->SetTimer(kHelpTimerId, kHelpTimerPeriod, &CZWMainFrame::OnHelpTimer);
}

void CZWMainFrame::ShowHelpTopic(int nTopicId, CWnd* pParent, int nContextId) {
  ShowTopic(nTopicId, pParent, nContextId, HelpAsker::Command);
}

void CZWMainFrame::ShowHelpTopicBeside(int nTopicId) { ShowTopic(nTopicId, nullptr, 0, HelpAsker::Focus); }

void CZWMainFrame::ShowTopic(int nTopicId, CWnd* pParent, int nContextId, HelpAsker asker) {
  LoadHelpTopics();
  CHelpTopicData* topic = m_helpTopics.Find(nTopicId);
  // An unknown topic, or one without an address, shows nothing and leaves the remembered topic
  // unchanged.
  if (!topic || topic->m_strPath.IsEmpty()) return;
  const CString address = topic->m_strPath;
  if (topic->m_nType == kPopupTopic) {
    // The timer asks again every half second while the focus stays on the
    // control: a popup opens once for it. A command (a Help button) asks
    // once each time it is pressed.
    if (asker == HelpAsker::Focus && IsLastHelpTopic(nTopicId)) return;
    RememberHelpTopic(nTopicId, nContextId);
    CZWWebBrowserPopupDlg popup(pParent, address);
    popup.DoModal();
    return;
  }
  if (m_pHelpBrowser) {
    // Nothing happens while the bar is hidden or already shows this topic. The topic is remembered
    // only after a successful navigation, so a failed one is tried again on the next request.
    if (IsLastHelpTopic(nTopicId) || !m_pHelpBrowser->IsWindowVisible()) return;
    if (m_pHelpBrowser->Navigate(address, TRUE)) RememberHelpTopic(nTopicId, nContextId);
    return;
  }
  // Without the bar, the focus's topics stay unshown, while a topic a
  // command asks for opens in the help viewer beside the window that asked,
  // which keeps the focus. A topic the viewer still shows is left as the
  // reader has it.
  if (asker == HelpAsker::Focus) return;
  QWidget* viewer = corvant::helpsys::HelpViewerWindow();
  // A repeated topic opens again once the reader has closed the viewer.
  if (IsLastHelpTopic(nTopicId) && viewer && viewer->isVisible()) return;
  CHelpTopicData* home = m_helpTopics.Find(kHomeTopic);
  // The viewer gets the home topic's address as its contents page, or an empty path when there is
  // no home topic.
  const std::string contents = home ? corvant::platform::ToNativePath(home->m_strPath.str()) : std::string();
  if (corvant::helpsys::ShowHelpPage(corvant::platform::ToNativePath(address.str()), contents,
                                     corvant::helpsys::HelpFocus::Leave))
    RememberHelpTopic(nTopicId, nContextId);
}

bool CZWMainFrame::IsLastHelpTopic(int nTopicId) const {
  // Either stored value counts. After RememberHelpTopic(12, 30), both 12 and 30 count as last
  // shown. Before any topic is remembered, id 0 counts as last shown.
  return nTopicId == m_nLastHelpTopic || nTopicId == m_nLastHelpContext;
}

void CZWMainFrame::RememberHelpTopic(int nTopicId, int nContextId) {
  m_nLastHelpTopic = nTopicId;
  m_nLastHelpContext = nContextId;
}

int CZWMainFrame::GetContextHelpIdOfFocus() {
  // The search walks up from the focus. A focused edit with no id inside a dialog with id 40 gives
  // 40.
  for (HWND hwnd = ::GetFocus(); hwnd; hwnd = ::GetParent(hwnd)) {
    if (const DWORD id = ::GetWindowContextHelpId(hwnd)) return static_cast<int>(id);
  }
  return 0;
}

void CZWMainFrame::StopHelpTimer() {
  // The guard lets this be called before the window exists or after it is gone.
  if (GetSafeHwnd()) KillTimer(kHelpTimerId);
}
