/*
 * Builds the main window and handles its view commands. OnCreate first installs the program's
 * workspace manager class, then lets the base frame create itself and enables docking. It then
 * defines the three default toolbars through the control-bar manager and docks the output pane at
 * the bottom. Any failure returns -1, which ends the frame's creation. Help topics are loaded and
 * the title comes from the frame's string resource. The output pane object is made in the
 * constructor and deleted in the destructor, while its window is created in OnCreate.
 */
#include "app/MainFrame.h"

#include <QDockWidget>
#include <QMainWindow>

#include "app/document/QXWorkspaceManager.h"
#include "core/frame/ZWComboBtn.h"
#include "core/frame/ZWToolBarPage.h"
#include "core/help/HelpTopics.h"
#include "core/output/ZWOutputWnd.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/PropertySheet.h"
#include "platform/toolkit/SECToolBarManager.h"

IMPLEMENT_DYNCREATE(CMainFrame, CZWMainFrame)

BEGIN_MESSAGE_MAP(CMainFrame, CZWMainFrame)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_COMMAND(ID_VIEW_OUTPUT, OnViewOutput)
  ON_UPDATE_COMMAND_UI(ID_VIEW_OUTPUT, OnUpdateViewOutput)
  ON_COMMAND(ID_VIEW_TOOLBARS, OnViewToolbars)
END_MESSAGE_MAP()

namespace {

// Each array is a toolbar's default button list in display order; ID_SEPARATOR puts a gap between
// groups.
constexpr UINT kFileButtons[] = {57601, 57603, 57607, ID_SEPARATOR, 57635, 57634, 57637};
// The analysis selector, the engine (or profile) selector, Start, Pause and Stop.
constexpr UINT kAnalysisButtons[] = {313, 32802, 309, 311, 312};
constexpr UINT kZoomButtons[] = {303, 300, 301, 302};

// The two selectors are combo boxes in the bar: a fixed list each.
constexpr UINT kSelectorButtonStyle = 0x30000000u;
constexpr DWORD kSelectorComboStyle = 515;
// Turns the buttons with ids 313 and 32802, both listed in kAnalysisButtons, into combo-box
// buttons; the empty entry ends the map.
const SECBtnMapEntry kButtonMap[] = {
    {CZWComboBtn::GetButtonClass(), 313, kSelectorButtonStyle, 254, 120, kSelectorComboStyle},
    {CZWComboBtn::GetButtonClass(), 32802, kSelectorButtonStyle, 3862, 175, kSelectorComboStyle},
    {},
};

}  // namespace

CMainFrame::CMainFrame() { m_pOutputWnd = new CZWOutputWnd; }

CMainFrame::~CMainFrame() { delete m_pOutputWnd; }

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The program's workspace store, before the framework makes its own.
  InitWorkspaceMgrEx(CString(), FALSE, RUNTIME_CLASS(CQXWorkspaceManager), nullptr);
  // A -1 from the base aborts creation before any toolbar or pane is made.
  if (CZWMainFrame::OnCreate(lpCreateStruct) == -1) return -1;
  EnableDocking(CBRS_ALIGN_ANY);
  if (!CreateToolBars() || !CreateOutputWnd()) return -1;
  LoadHelpTopics();
  CString title;
  title.LoadString(kResourceId);
  SetWindowText(title);
  return 0;
}

BOOL CMainFrame::CreateToolBars() {
  SECToolBarManager* manager = GetControlBarManager();
  if (!manager) return FALSE;
  manager->LoadToolBarResource(kResourceId);
  manager->SetButtonMap(kButtonMap);
  // std::size keeps each count in step with its array: 7 for kFileButtons, separator included.
  manager->DefineDefaultToolBar(kFileToolBarId, "File", static_cast<UINT>(std::size(kFileButtons)), kFileButtons);
  manager->DefineDefaultToolBar(kAnalysisToolBarId, "Analysis", static_cast<UINT>(std::size(kAnalysisButtons)),
                                kAnalysisButtons);
  manager->DefineDefaultToolBar(kZoomToolBarId, "Zoom", static_cast<UINT>(std::size(kZoomButtons)), kZoomButtons);
  manager->EnableCoolLook(TRUE);
  // The frame's creation fails when the default dock state cannot be set.
  return manager->SetDefaultDockState();
}

BOOL CMainFrame::CreateOutputWnd() {
  if (!m_pOutputWnd->Create(this, "Output Window", WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_TOOLTIPS, 0,
                            kOutputWndId)) {
    return FALSE;
  }
  m_pOutputWnd->EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(m_pOutputWnd, AFX_IDW_DOCKBAR_BOTTOM);
  auto* dock = qobject_cast<QDockWidget*>(m_pOutputWnd->GetWidget());
  // The first height is set through Qt only when both the main window and the pane's dock widget
  // exist; otherwise the pane keeps the height the layout gives it, and creation still succeeds.
  if (QMainWindow* window = GetMainWindow(); window && dock) window->resizeDocks({dock}, {kOutputHeight}, Qt::Vertical);
  return TRUE;
}

void CMainFrame::OnDestroy() {
  // The help timer is stopped before the base tears the window down.
  StopHelpTimer();
  CZWMainFrame::OnDestroy();
}

// Toggles from the pane's current visibility, the same test OnUpdateViewOutput uses for the check
// mark, so the two agree.
void CMainFrame::OnViewOutput() { m_pOutputWnd->ShowPane(m_pOutputWnd->IsWindowVisible() ? SW_HIDE : SW_SHOW); }

void CMainFrame::OnUpdateViewOutput(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_pOutputWnd->IsWindowVisible() ? 1 : 0);
}

void CMainFrame::OnViewToolbars() {
  // The sheet and its page live on the stack only for the modal run.
  CPropertySheet sheet(kCustomizeCaptionId, this);
  CZWToolBarPage toolBars(GetControlBarManager());
  sheet.AddPage(&toolBars);
  sheet.DoModal();
}
