// The main window: its creation, panes, menus and title, the answers to
// other programs, and the profile's file and print commands.

#include "app/frame/MainFrame.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QMenuBar>

#include "app/document/ActiveProfile.h"
#include "app/document/CorvantDoc.h"
#include "app/document/GenericQXView.h"
#include "app/document/QXWorkspaceManager.h"
#include "app/frame/QXOutputWnd.h"
#include "app/frame/VistelLoad.h"
#include "app/splash/SplashWnd.h"
#include "app/start/CorvantApp.h"
#include "app/start/InstanceCheck.h"
#include "app/start/ShellStrings.h"
#include "app/status/StatusOutput.h"
#include "core/frame/UIIntegrationSource.h"
#include "core/frame/ZWComboBtn.h"
#include "core/frame/ZWToolBarPage.h"
#include "environment/EnvironmentSwitches.h"
#include "platform/com/apartment/OleApp.h"
#include "platform/mfc/AcceleratorResource.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/MenuResource.h"
#include "platform/mfc/PropertySheet.h"
#include "platform/mfc/RecentFileList.h"
#include "platform/mfc/WinApp.h"
#include "platform/tclhost/ZkTclShellInterface.h"
#include "platform/tclhost/ZkTclShellWindow.h"
#include "platform/toolkit/MenuBuilder.h"
#include "platform/toolkit/SECToolBarCmdPage.h"
#include "platform/toolkit/SECToolBarManager.h"
#include "platform/uixml/ZkPrmUIIntegration.h"
#include "platform/win32/Accelerator.h"
#include "platform/win32/ElidedText.h"
#include "platform/win32/Menu.h"
#include "platform/win32/Message.h"

IMPLEMENT_DYNCREATE(CMainFrame, CZWMainFrame)

namespace {

// RegisterWindowMessage gives the same number to every caller that registers the same name, so
// these ids are fixed once at static initialisation and can be matched against messages from
// another process; they cannot be constants.
const UINT kInstanceCheckMessage = RegisterWindowMessage(corvant::app::kInstanceMessageName);
const UINT kVistelLoadMessage = RegisterWindowMessage(corvant::app::kVistelLoadMessageName);
const UINT kToolBarWndNotify = RegisterWindowMessage("WM_SECTOOLBARWNDNOTIFY");
const UINT kSelectorNotify = RegisterWindowMessage("ZW_WM_SECTOOLBARWNDNOTIFY");
// The Monte Carlo evaluation asks for view updates with this message.
constexpr UINT WM_UPDATE_ALL_VIEWS = WM_USER + 7;
// The toolbar library's notification code of a window button it made.
constexpr UINT kWindowButtonMade = 257;

// The workspace manager's application key.
constexpr const char* kWorkspaceKey = "SOFTWARE\\Norvane\\Tessary\\16.6.0\\ProductConfiguration";

// The default File bar's commands, in order; ID_SEPARATOR puts a gap between the first three and
// the last three.
constexpr UINT kFileButtons[] = {57601, 57603, 57607, ID_SEPARATOR, 57635, 57634, 57637};
// The analysis selector, the engine (or profile) selector, Start, Pause and Stop.
constexpr UINT kAnalysisButtons[] = {313, 32802, 309, 311, 312};
constexpr UINT kZoomButtons[] = {303, 300, 301, 302};

// The most characters a recent file takes in the File menu: a longer path
// would widen the menu to the screen. The status bar shows it whole.
constexpr std::size_t kRecentFileMenuLength = 80;

// The two selectors are combo boxes in the bar: a fixed list each.
constexpr UINT kSelectorButtonStyle = 0x30000000u;
constexpr DWORD kSelectorComboStyle = 515;
// Each entry turns the bar button with the given command id into a CZWComboBtn window button with
// the given style, control id, width and combo style, as CreateXmlToolBars builds the same fields;
// the empty entry ends the map.
const SECBtnMapEntry kButtonMap[] = {
    {CZWComboBtn::GetButtonClass(), 313, kSelectorButtonStyle, 254, 120, kSelectorComboStyle},
    {CZWComboBtn::GetButtonClass(), 32802, kSelectorButtonStyle, 3862, 175, kSelectorComboStyle},
    {},
};

// The manager of the open profile is idle.
bool ProfileIsIdle() {
  // Without an open profile's manager there is nothing idle, so the answer is false.
  CCorvantManager* manager = GetActiveManager();
  return manager && manager->IsIdle();
}

}  // namespace

// The one-id ranges send ID_VIEW_SMOKE, ID_VIEW_PPLOT and ID_LOG_PPLOT to the same range handlers
// that take the command id, since those ids lie outside the contiguous ranges.
BEGIN_MESSAGE_MAP(CMainFrame, CZWMainFrame)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_CLOSE()
  ON_WM_INITMENUPOPUP()
  ON_REGISTERED_MESSAGE(kInstanceCheckMessage, OnInstanceCheck)
  ON_REGISTERED_MESSAGE(kVistelLoadMessage, OnVistelLoadResult)
  ON_REGISTERED_MESSAGE(kToolBarWndNotify, OnToolBarWndNotify)
  ON_REGISTERED_MESSAGE(kSelectorNotify, OnSelectorNotify)
  ON_MESSAGE(WM_UPDATE_ALL_VIEWS, OnUpdateAllViews)
  ON_COMMAND(ID_VIEW_OUTPUT, OnViewOutput)
  ON_UPDATE_COMMAND_UI(ID_VIEW_OUTPUT, OnUpdateViewOutput)
  ON_COMMAND(ID_VIEW_TCL_SHELL, OnViewTclShell)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TCL_SHELL, OnUpdateViewTclShell)
  ON_COMMAND(ID_VIEW_TOOLBARS, OnViewToolbars)
  ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
  ON_COMMAND(ID_FILE_SAVE, OnFileSave)
  ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
  ON_UPDATE_COMMAND_UI(ID_FILE_CLOSE, OnUpdateNeedsProfile)
  ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateNeedsIdleProfile)
  ON_UPDATE_COMMAND_UI(ID_PROFILE_SETTINGS, OnUpdateNeedsIdleProfile)
  ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, OnUpdateNeedsNoRun)
  ON_UPDATE_COMMAND_UI(ID_FILE_PAGE_SETUP, OnUpdateNeedsPrintableWindow)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdateNeedsPrintableWindow)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, OnUpdateNeedsPrintableWindow)
  ON_COMMAND_RANGE(ID_VIEW_OPTIMIZER, ID_VIEW_MONTE_CARLO, OnViewAnalysis)
  ON_COMMAND_RANGE(ID_VIEW_SMOKE, ID_VIEW_SMOKE, OnViewAnalysis)
  ON_COMMAND_RANGE(ID_VIEW_PPLOT, ID_VIEW_PPLOT, OnViewAnalysis)
  ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_OPTIMIZER, ID_VIEW_MONTE_CARLO, OnUpdateNeedsProfile)
  ON_UPDATE_COMMAND_UI(ID_VIEW_SMOKE, OnUpdateNeedsProfile)
  ON_UPDATE_COMMAND_UI(ID_VIEW_PPLOT, OnUpdateNeedsProfile)
  ON_UPDATE_COMMAND_UI(ID_ANALYSIS_SELECTOR, OnUpdateNeedsProfile)
  ON_COMMAND(ID_START, OnStart)
  ON_UPDATE_COMMAND_UI(ID_START, OnUpdateStart)
  ON_COMMAND(ID_PAUSE, OnPause)
  ON_UPDATE_COMMAND_UI(ID_PAUSE, OnUpdatePause)
  ON_COMMAND(ID_STOP, OnStop)
  ON_UPDATE_COMMAND_UI(ID_STOP, OnUpdateStop)
  ON_COMMAND(ID_PROFILE_SETTINGS, OnProfileSettings)
  ON_COMMAND_RANGE(ID_LOG_OPTIMIZER, ID_LOG_SENSITIVITY, OnLogFile)
  ON_COMMAND_RANGE(ID_LOG_PPLOT, ID_LOG_PPLOT, OnLogFile)
  ON_UPDATE_COMMAND_UI_RANGE(ID_LOG_OPTIMIZER, ID_LOG_SENSITIVITY, OnUpdateLogFile)
  ON_UPDATE_COMMAND_UI(ID_LOG_PPLOT, OnUpdateLogFile)
  ON_CBN_DROPDOWN(kAnalysisComboId, OnAnalysisDropDown)
  ON_CBN_CLOSEUP(kAnalysisComboId, OnAnalysisCloseUp)
  ON_CBN_SELCHANGE(kAnalysisComboId, OnAnalysisSelChange)
  ON_CBN_DROPDOWN(kSecondComboId, OnSecondDropDown)
  ON_CBN_SELCHANGE(kSecondComboId, OnSecondSelChange)
  ON_UPDATE_COMMAND_UI(ID_SECOND_SELECTOR, OnUpdateSecondSelector)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() {
  // The frame owns the output pane and deletes it in the destructor; CreateOutputWnd and the pane
  // commands use it without a null check.
  m_pOutputWnd = new CQXOutputWnd;
  // The XML's menu is the frame's default menu, shown as the frame is made.
  if (zk::CZkPrmUIIntegration* ui = AppUIIntegration())
    m_hMenuDefault = ui->PopulateMenus(nullptr, zk::CZkPrmString("Default"));
}

CMainFrame::~CMainFrame() {
  delete m_pOutputWnd;
  if (m_hProfileMenu) ::DestroyMenu(m_hProfileMenu);
}

CQXOutputWnd* CMainFrame::GetOutput() const { return static_cast<CQXOutputWnd*>(m_pOutputWnd); }

// Null arguments are passed on as empty strings.
void CMainFrame::LogOutputTo(const char* path, const char* accessOf) {
  if (CQXOutputWnd* output = GetOutput()) output->SetLogFile(path ? path : "", accessOf ? accessOf : "");
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The program's workspace store, before the framework makes its own.
  InitWorkspaceMgrEx(CString(kWorkspaceKey), FALSE, RUNTIME_CLASS(CQXWorkspaceManager), nullptr);
  // The workspace store must be set up before this call; a failed base creation aborts the frame.
  if (CZWMainFrame::OnCreate(lpCreateStruct) == -1) return -1;
  EnableDocking(CBRS_ALIGN_ANY);
  // The toolbars and the output pane are required; the Tcl shell pane is optional and only docks
  // beside the output pane, so it comes after.
  if (!CreateToolBars() || !CreateOutputWnd()) return -1;
  CreateShellWnd();
  zk::CZkPrmUIIntegration* ui = AppUIIntegration();
  // A table made earlier is destroyed first so that replacing it leaks nothing.
  if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
  m_hAccelTable = ui ? ui->LoadAcceleratorTable(zk::CZkPrmString("Default"))
                     : ::LoadAccelerators(nullptr, MAKEINTRESOURCE(kResourceId));
  // This menu is shown only while a profile is open (see ShowProfileMenu); without the XML it
  // comes from the resource.
  m_hProfileMenu =
      ui ? ui->OnMenuScopeChange(zk::CZkPrmString("")) : ::LoadMenu(nullptr, MAKEINTRESOURCE(kProfileMenuId));
  LoadHelpTopics();
  // The title is the frame's own: the open profile's name before the base title.
  ModifyStyle(FWS_ADDTOTITLE, 0);
  CSplashWnd::ShowSplash(this);
  // The lock keeps the program alive for served objects while the window is open; OnClose and
  // OnDestroy release it, and the flag stops a double release.
  AfxOleLockApp();
  m_bOleLocked = true;
  CString title;
  title.LoadString(kResourceId);
  SetWindowText(title);
  // Set last, so it is true only after every required step succeeded.
  m_bCreated = true;
  return 0;
}

BOOL CMainFrame::CreateToolBars() {
  SECToolBarManager* manager = GetControlBarManager();
  if (!manager) return FALSE;
  if (AppUIIntegration()) {
    if (!CreateXmlToolBars()) return FALSE;
  } else {
    // Without the XML, the bars, button map and default bars come from the resource and the
    // constant tables above.
    manager->LoadToolBarResource(kResourceId);
    manager->SetButtonMap(kButtonMap);
    manager->DefineDefaultToolBar(kFileToolBarId, "File", static_cast<UINT>(std::size(kFileButtons)), kFileButtons);
    manager->DefineDefaultToolBar(kAnalysisToolBarId, "Analysis", static_cast<UINT>(std::size(kAnalysisButtons)),
                                  kAnalysisButtons);
    manager->DefineDefaultToolBar(kZoomToolBarId, "Zoom", static_cast<UINT>(std::size(kZoomButtons)), kZoomButtons);
  }
  manager->EnableCoolLook(TRUE);
  // The layout needs the default dock state; failing it fails frame creation.
  if (!manager->SetDefaultDockState()) return FALSE;
  // The selectors' window buttons exist now: fill them as the toolbar
  // library's notification of a new window button would.
  PostMessage(kToolBarWndNotify, MAKEWPARAM(kAnalysisComboId, kWindowButtonMade), 0);
  // These are posted, not sent, so they are handled after creation returns; OnToolBarWndNotify
  // forwards each of them as kSelectorNotify.
  PostMessage(kToolBarWndNotify, MAKEWPARAM(kSecondComboId, kWindowButtonMade), 0);
  return TRUE;
}

BOOL CMainFrame::CreateXmlToolBars() {
  zk::CZkPrmUIIntegration* ui = AppUIIntegration();
  SECToolBarManager* manager = GetControlBarManager();
  // The images first: the bars show the images they find when they are made.
  ui->LoadToolbarBitmaps(manager);
  if (!ui->LoadToolbar(manager)) return FALSE;
  m_xmlButtonMap.clear();
  // The XML's button list ends at the entry whose kind is 0.
  for (const zk::ZkPrmToolbarButton* entry = ui->GetToolbarButtons(); entry->nKind != 0; ++entry) {
    // Only the two selectors are window buttons: combo boxes with a fixed list.
    if (entry->nKind != 1 || (entry->nID != ID_ANALYSIS_SELECTOR && entry->nID != ID_SECOND_SELECTOR)) continue;
    m_xmlButtonMap.push_back({CZWComboBtn::GetButtonClass(), entry->nID, kSelectorButtonStyle, entry->nControlID,
                              entry->nWidth, kSelectorComboStyle});
  }
  // The empty entry ends the map, as in kButtonMap.
  m_xmlButtonMap.push_back({});
  // The vector is a member, so the array passed here stays alive after this call returns; clearing
  // it above means a second call rebuilds the map rather than appending to it.
  manager->SetButtonMap(m_xmlButtonMap.data());
  return TRUE;
}

BOOL CMainFrame::CreateOutputWnd() {
  if (!m_pOutputWnd->Create(this, "Output Window", WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_TOOLTIPS, 0,
                            kOutputWndId)) {
    return FALSE;
  }
  m_pOutputWnd->EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(m_pOutputWnd, AFX_IDW_DOCKBAR_BOTTOM);
  auto* dock = qobject_cast<QDockWidget*>(m_pOutputWnd->GetWidget());
  // resizeDocks sets the pane's first height; it is skipped when there is no main window or the
  // pane is not a dock widget.
  if (QMainWindow* window = GetMainWindow(); window && dock) window->resizeDocks({dock}, {kPaneHeight}, Qt::Vertical);
  return TRUE;
}

void CMainFrame::CreateShellWnd() {
  CZkTclShellWindow* shell = CZkTclShellInterface::createTCLShellWindow(this, kShellPrompt);
  // No shell window only means no Tcl pane; creation goes on.
  if (!shell) return;
  shell->DockBeside(m_pOutputWnd);
  auto* dock = qobject_cast<QDockWidget*>(shell->GetWidget());
  if (QMainWindow* window = GetMainWindow(); window && dock) window->resizeDocks({dock}, {kPaneHeight}, Qt::Vertical);
  ShowControlBar(shell, TRUE, FALSE);
}

void CMainFrame::OnDestroy() {
  StopHelpTimer();
  // The table is destroyed and the pointer cleared, so a later OnCreate or a second destroy does
  // not free it again.
  if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
  m_hAccelTable = nullptr;
  if (m_bOleLocked) AfxOleUnlockApp();
  m_bOleLocked = false;
  CZWMainFrame::OnDestroy();
}

void CMainFrame::OnClose() {
  // A run's start writing its working copy takes Stop, not a close.
  if (m_bHeldButStop) return;
  // Served objects hold the program only while its window is open.
  const HWND self = m_hWnd;
  // The lock is released before the base close, so a close that destroys the window does not leave
  // the program held.
  if (m_bOleLocked) AfxOleUnlockApp();
  m_bOleLocked = false;
  CZWMainFrame::OnClose();
  // The window survived, for example because closing was refused, so the lock is taken again.
  if (::IsWindow(self) && !m_bOleLocked) {
    AfxOleLockApp();
    m_bOleLocked = true;
  }
}

void CMainFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
  if (pPopupMenu) {
    // The recent files are rebuilt and the dump items removed every time a popup opens; each step
    // does nothing to a popup that lacks those items.
    UpdateRecentFileItems(*pPopupMenu);
    RemoveDumpItems(*pPopupMenu);
  }
  CZWMainFrame::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
}

void CMainFrame::RemoveDumpItems(CMenu& popup) {
  const auto* app = dynamic_cast<CCorvantApp*>(AfxGetApp());
  // The dump items stay only in dump-for-comparison mode; if the application is not a CCorvantApp
  // they are removed.
  if (app && app->IsDumpForComparison()) return;
  popup.DeleteMenu(ID_MC_GRAPH_DUMP, MF_BYCOMMAND);
  popup.DeleteMenu(ID_SMOKE_DUMP, MF_BYCOMMAND);
}

void CMainFrame::ShowProfileMenu(bool profileOpen) {
  // Nothing changes when the requested state is already shown.
  if (profileOpen == m_bProfileMenuShown) return;
  // With no profile menu, the default menu stands in even for an open profile.
  HMENU menu = profileOpen && m_hProfileMenu ? m_hProfileMenu : m_hMenuDefault;
  QMainWindow* window = GetMainWindow();
  // The state is not recorded here, so a later call tries again once a window and a menu exist.
  if (!window || !menu) return;
  corvant::toolkit::ShowMenuInBar(window->menuBar(), menu, m_hWnd, GetMenuImageSource());
  m_bProfileMenuShown = profileOpen;
}

// Any index of 0 or more gives the single profile document; a negative index gives null.
CCorvantDoc* CMainFrame::GetProfileDocument(int index) const { return index < 0 ? nullptr : ::GetProfileDocument(); }

CCorvantManager* CMainFrame::Manager() { return GetActiveManager(); }

void CMainFrame::BringToFront(CWnd* pWnd) {
  CWnd* window = pWnd ? pWnd : this;
  if (window->IsIconic()) window->ShowWindow(SW_RESTORE);
  // SetForegroundWindow can be refused; BringWindowToTop is the fallback.
  if (!window->SetForegroundWindow()) window->BringWindowToTop();
}

void CMainFrame::UpdateTitle(const char* profileName) {
  // The base title is read once, from the text set in OnCreate, so that later profile titles are
  // not nested: profile "Amp" gives "Amp - " followed by the base title.
  if (!m_bBaseTitleTaken) {
    GetWindowText(m_strBaseTitle);
    m_bBaseTitleTaken = true;
  }
  m_strTitle = profileName ? CString(profileName) + " - " + m_strBaseTitle : m_strBaseTitle;
  SetWindowText(m_strTitle);
  // The profile's commands join the menus while it is open.
  ShowProfileMenu(profileName != nullptr);
}

LRESULT CMainFrame::OnInstanceCheck(WPARAM, LPARAM) {
  BringToFront(nullptr);
  // The reply is the registered message's own number, which lets the sender tell this window apart
  // from others that answer the message.
  return static_cast<LRESULT>(kInstanceCheckMessage);
}

LRESULT CMainFrame::OnVistelLoadResult(WPARAM wParam, LPARAM) {
  // Codes of 10 or more are extended results: they are reported but leave g_vistelDataLoaded
  // unchanged. For example, 12 gives code 2 and reports a failure; 10 gives code 0 and does
  // nothing; 0 sets the flag to true; 3 reports a failure and sets it to false.
  int code = static_cast<int>(wParam);
  const bool extended = code >= 10;
  if (extended) code -= 10;
  if (code != 0) corvant::app::PrintOutput(OutputSevere, "Failed to load in Vistel");
  if (!extended) g_vistelDataLoaded = code == 0;
  return 1;
}

LRESULT CMainFrame::OnToolBarWndNotify(WPARAM wParam, LPARAM lParam) {
  // Only the notice that a window button was made is passed on, as kSelectorNotify with the same
  // parameters, so the selectors are filled after the library has finished its own handling.
  if (HIWORD(wParam) == kWindowButtonMade) PostMessage(kSelectorNotify, wParam, lParam);
  return 0;
}

LRESULT CMainFrame::OnUpdateAllViews(WPARAM, LPARAM lParam) {
  // lParam carries the hint number; without a profile document the request is dropped.
  if (CCorvantDoc* document = ::GetProfileDocument()) document->UpdateAllViewsHint(static_cast<int>(lParam));
  return 0;
}

void CMainFrame::GetMessageString(UINT nID, CString& rMessage) const {
  if (nID == ID_SECOND_SELECTOR) {
    CCorvantManager* manager = Manager();
    const int active = manager ? manager->GetActiveAnalysisType() : AnalysisNone;
    // For the optimizer and smoke analyses the second selector's prompt depends on the analysis;
    // AfxExtractSubString with index 0 takes the text before the first newline.
    if (active == AnalysisOptimizer || active == AnalysisSmoke) {
      CString text;
      text.LoadString(active == AnalysisOptimizer ? corvant::app::kEnginePromptId
                                                  : corvant::app::kSmokeProfilePromptId);
      AfxExtractSubString(rMessage, text, 0);
      return;
    }
  }
  const CRecentFileList* recent = AfxGetApp() ? AfxGetApp()->m_pRecentFileList : nullptr;
  // A non-empty recent-file entry shows its full path, which the menu text shortens.
  if (recent && nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_FILE16 &&
      !(*recent)[static_cast<int>(nID - ID_FILE_MRU_FILE1)].IsEmpty()) {
    rMessage = (*recent)[static_cast<int>(nID - ID_FILE_MRU_FILE1)];
    return;
  }
  // The XML's prompts; the idle text stays the string table's "Ready".
  const zk::CZkPrmUIIntegration* ui = AppUIIntegration();
  // With the XML, its prompt replaces the string table's, and an id without a prompt shows empty
  // text.
  if (ui && nID != AFX_IDS_IDLEMESSAGE) {
    const char* prompt = ui->GetStatusMsg(nID);
    rMessage = prompt ? prompt : "";
    return;
  }
  CZWMainFrame::GetMessageString(nID, rMessage);
}

void CMainFrame::OnViewOutput() { m_pOutputWnd->ShowPane(m_pOutputWnd->IsWindowVisible() ? SW_HIDE : SW_SHOW); }

void CMainFrame::OnUpdateViewOutput(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_pOutputWnd->IsWindowVisible() ? 1 : 0);
}

void CMainFrame::OnViewTclShell() {
  CZkTclShellWindow* shell = CZkTclShellInterface::getTclWindow();
  if (!shell) return;
  // Toggles the shell's visibility, then lays out the frame again so the other panes take up the
  // space.
  ShowControlBar(shell, !shell->IsWindowVisible(), FALSE);
  RecalcLayout();
}

void CMainFrame::OnUpdateViewTclShell(CCmdUI* pCmdUI) {
  CZkTclShellWindow* shell = CZkTclShellInterface::getTclWindow();
  pCmdUI->Enable(shell != nullptr);
  pCmdUI->SetCheck(shell && shell->IsWindowVisible() ? 1 : 0);
}

void CMainFrame::OnViewToolbars() {
  CPropertySheet sheet(kCustomizeCaptionId, this);
  CZWToolBarPage toolBars(GetControlBarManager());
  SECToolBarCmdPage commands(GetControlBarManager());
  // The pages are locals, which is enough because DoModal returns only after the sheet closes.
  sheet.AddPage(&toolBars);
  sheet.AddPage(&commands);
  sheet.DoModal();
}

void CMainFrame::OnFileClose() {
  CCorvantDoc* document = ::GetProfileDocument();
  // SaveModified is false when the user cancels the save prompt, and the profile then stays open.
  if (document && document->SaveModified()) document->OnCloseDocument();
}

void CMainFrame::OnFileSave() {
  if (CCorvantDoc* document = ::GetProfileDocument()) document->DoFileSave();
}

void CMainFrame::OnFilePrint() {
  CCorvantDoc* document = ::GetProfileDocument();
  if (!document) return;
  // Each active analysis frame shows its help topic before the view prints.
  if (document->IsOptimizerFrameActive()) ShowHelpTopic(114, this, 0);
  if (document->IsSmokeFrameActive()) ShowHelpTopic(201, this, 0);
  if (CGenericQXView* view = CGenericQXView::Of(document)) view->FilePrint();
}

void CMainFrame::OnFilePrintPreview() {
  CCorvantDoc* document = ::GetProfileDocument();
  if (!document) return;
  if (CGenericQXView* view = CGenericQXView::Of(document)) view->FilePrintPreview();
}

void CMainFrame::OnUpdateNeedsIdleProfile(CCmdUI* pCmdUI) { pCmdUI->Enable(ProfileIsIdle()); }

// Open is allowed with no profile at all, or with a profile that is idle.
void CMainFrame::OnUpdateNeedsNoRun(CCmdUI* pCmdUI) { pCmdUI->Enable(!Manager() || ProfileIsIdle()); }

void CMainFrame::OnUpdateNeedsPrintableWindow(CCmdUI* pCmdUI) {
  CCorvantManager* manager = Manager();
  CMDIChildWnd* child = MDIGetActive();
  // The active child must exist, be a real child rather than the frame itself, and be visible;
  // nothing can print during a run.
  pCmdUI->Enable(manager && !manager->IsRunning() && child && static_cast<CWnd*>(child) != this &&
                 child->IsWindowVisible());
}

void CMainFrame::UpdateRecentFileItems(CMenu& popup) {
  int first = -1;
  // The walk goes backwards, so each deletion leaves the positions still to visit unchanged, and
  // first ends at the lowest recent-file position.
  for (int i = static_cast<int>(popup.GetMenuItemCount()) - 1; i >= 0; --i) {
    const UINT id = popup.GetMenuItemID(i);
    if (id < ID_FILE_MRU_FILE1 || id > ID_FILE_MRU_FILE16) continue;
    popup.DeleteMenu(static_cast<UINT>(i), MF_BYPOSITION);
    first = i;
  }
  // A popup without recent-file items is not the File menu and is left as it is.
  if (first < 0) return;
  const CRecentFileList* list = AfxGetApp() ? AfxGetApp()->m_pRecentFileList : nullptr;
  int shown = 0;
  for (int i = 0; list && i < list->GetSize(); ++i) {
    if ((*list)[i].IsEmpty()) continue;
    CString name;
    list->GetDisplayName(name, i, static_cast<int>(kRecentFileMenuLength));
    CString text;
    text.Format("&%d %s", shown + 1, corvant::platform::ElideMiddle(name.str(), kRecentFileMenuLength).c_str());
    // Empty entries are skipped and shown counts on, so the ids stay contiguous: with first at 5
    // and two files, the items go to positions 5 and 6 as "&1" and "&2" with ids ID_FILE_MRU_FILE1
    // and ID_FILE_MRU_FILE1 + 1.
    popup.InsertMenu(static_cast<UINT>(first + shown), MF_BYPOSITION | MF_STRING, ID_FILE_MRU_FILE1 + shown, text);
    ++shown;
  }
  // The greyed placeholder keeps one recent-file id in the menu, so the next popup still finds
  // where the list goes.
  if (shown == 0) {
    popup.InsertMenu(static_cast<UINT>(first), MF_BYPOSITION | MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1,
                     "Recent File");
  }
}
