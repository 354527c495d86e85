/*
 * Builds the Monte Carlo child window: a static splitter with the graphs view above and the tab
 * window below, whose two grid views it keeps pointers to. It restores the active tab from the
 * workspace on creation and the pane sizes on first show, and writes both back on destroy when the
 * window has been shown. Measurement commands go to the statistics view, graph commands go to the
 * graphs view when another view is active, and CycleActivePane moves focus through the graph
 * cursors and the two grids.
 */
#include "montecarlo/MonteCarloSplitterFrame.h"

#include "app/manager/CorvantManager.h"
#include "app/manager/MainFrameLink.h"
#include "core/frame/SplitterPaneSizes.h"
#include "core/frame/ZWMainFrame.h"
#include "core/frame/ZWWorkspaceManager.h"
#include "foundation/types/ZWString.h"
#include "montecarlo/MonteCarloGraphsView.h"
#include "montecarlo/MonteCarloRawMeasView.h"
#include "montecarlo/MonteCarloShared.h"
#include "montecarlo/MonteCarloStatisticsView.h"
#include "montecarlo/MonteCarloTabWnd.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/WinThread.h"
#include "platform/win32/InputState.h"

IMPLEMENT_DYNCREATE(CMonteCarloSplitterFrame, CZWChildFrame)

using namespace corvant::montecarlo;

BEGIN_MESSAGE_MAP(CMonteCarloSplitterFrame, CZWChildFrame)
  ON_WM_DESTROY()
  ON_WM_MDIACTIVATE()
  ON_COMMAND(kImportMeasurementsCommand, OnImportMeasurements)
  ON_UPDATE_COMMAND_UI(kImportMeasurementsCommand, OnUpdateMeasurementCommand)
  ON_COMMAND(kNewMeasurementCommand, OnNewMeasurement)
  ON_UPDATE_COMMAND_UI(kNewMeasurementCommand, OnUpdateMeasurementCommand)
  ON_COMMAND(kRestrictRangeCommand, OnRestrictRange)
  ON_UPDATE_COMMAND_UI(kRestrictRangeCommand, OnUpdateRestrictRange)
  ON_COMMAND(kTroubleshootCommand, OnTroubleshoot)
  ON_UPDATE_COMMAND_UI(kTroubleshootCommand, OnUpdateTroubleshoot)
  ON_COMMAND(kCloseWindowCommand, OnCloseWindow)
END_MESSAGE_MAP()

CMonteCarloSplitterFrame::CMonteCarloSplitterFrame() : CZWChildFrame(kSection) {}

BOOL CMonteCarloSplitterFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  CCorvantManager* manager = Manager();
  // The window is not made unless there is a main window and a manager whose Monte Carlo data
  // refreshes.
  if (!AfxGetMainWnd() || !manager || !manager->RefreshMonteCarlo()) return FALSE;
  if (!m_wndSplitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
  // Zero sizes here; OnFirstShow sets the real pane sizes.
  if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CMonteCarloGraphsView), CSize(0, 0), pContext) ||
      !m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(CMonteCarloTabWnd), CSize(0, 0), pContext)) {
    return FALSE;
  }
  m_pGraphsView = DYNAMIC_DOWNCAST(CMonteCarloGraphsView, m_wndSplitter.GetPane(0, 0));
  m_pTabWnd = DYNAMIC_DOWNCAST(CMonteCarloTabWnd, m_wndSplitter.GetPane(1, 0));
  if (!m_pGraphsView || !m_pTabWnd) return FALSE;
  // The tab views are not checked here; each command tests its pointer before use.
  m_pStatisticsView = DYNAMIC_DOWNCAST(CMonteCarloStatisticsView, m_pTabWnd->GetTabView(kStatisticsTab));
  m_pRawMeasView = DYNAMIC_DOWNCAST(CMonteCarloRawMeasView, m_pTabWnd->GetTabView(kRawMeasTab));

  ActivateTab(corvant::core::ReadActiveTab(CZWMainFrame::GetMainWindowWorkspace(), kSection,
                                           m_pTabWnd->GetTabs().GetTabCount()));

  // Without FWS_ADDTOTITLE the document name is not added, so the window keeps the fixed title.
  ModifyStyle(FWS_ADDTOTITLE, 0);
  SetWindowText(CZWString(kTitleId));
  SetWindowContextHelpId(kHelpId);
  return TRUE;
}

void CMonteCarloSplitterFrame::OnFirstShow() {
  CRect frame;
  GetWindowRect(&frame);
  // The stored sizes are read for the frame's present size and applied to the splitter.
  corvant::core::ApplyPaneSizes(m_wndSplitter, corvant::core::ReadPaneSizes(CZWMainFrame::GetMainWindowWorkspace(),
                                                                           kSection, frame.Size()));
}

BOOL CMonteCarloSplitterFrame::DestroyWindow() {
  CZWWorkspaceManager* workspace = CZWMainFrame::GetMainWindowWorkspace();
  // A window never shown has no sizes of its own to keep.
  if (workspace && WasShown() && m_wndSplitter.m_hWnd) {
    // Saved before the base destroys the splitter, while its panes can still be measured.
    corvant::core::WritePaneSizes(workspace, kSection, corvant::core::CurrentPaneSizes(m_wndSplitter));
    corvant::core::WriteActiveTab(workspace, kSection, GetActiveTab());
  }
  return CZWChildFrame::DestroyWindow();
}

void CMonteCarloSplitterFrame::OnDestroy() {
  CZWChildFrame::OnDestroy();
  // The tab window is no view: it goes here, and its views with it.
  delete std::exchange(m_pTabWnd, nullptr);
  // Cleared so that GetActiveTab and the commands find no views during teardown.
  m_pStatisticsView = nullptr;
  m_pRawMeasView = nullptr;
  m_pGraphsView = nullptr;
}

void CMonteCarloSplitterFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
  if (CQXMainFrameLink* link = CQXMainFrameLink::Get()) {
    // The toolbar shows the Monte Carlo analysis while this window is active and none when it is
    // deactivated.
    link->SelectAnalysisInToolbar(bActivate ? AnalysisMonteCarlo : AnalysisNone);
  }
  CZWChildFrame::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
}

// -1 matches no tab, so IsTabActive is false for every view once the tab window is gone.
int CMonteCarloSplitterFrame::GetActiveTab() const { return m_pTabWnd ? m_pTabWnd->GetActiveTab() : -1; }

void CMonteCarloSplitterFrame::ActivateTab(int nIndex) {
  if (m_pTabWnd) m_pTabWnd->ActivateTab(nIndex);
}

// The statistics grid is the target whichever tab is shown.
CQXGridView* CMonteCarloSplitterFrame::GetSendToTargetGrid() { return m_pStatisticsView; }

BOOL CMonteCarloSplitterFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The normal route comes first; it already reaches the graphs view when that view is active, so
  // only then are graph commands sent to it directly.
  if (CZWChildFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  const bool graphCommand = nID == kGraphStyleCommand || nID == kYUnitCommand || nID == kGraphDumpCommand;
  return graphCommand && m_pGraphsView && GetActiveView() != m_pGraphsView &&
         m_pGraphsView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- Commands ---------------------------------------------------------------------

void CMonteCarloSplitterFrame::OnImportMeasurements() {
  // Only while the statistics tab is shown.
  if (m_pStatisticsView && GetActiveTab() == kStatisticsTab) m_pStatisticsView->ImportMeasurements();
}

void CMonteCarloSplitterFrame::OnNewMeasurement() {
  if (m_pStatisticsView && GetActiveTab() == kStatisticsTab) m_pStatisticsView->NewMeasurement();
}

void CMonteCarloSplitterFrame::OnUpdateMeasurementCommand(CCmdUI* pCmdUI) {
  CCorvantManager* manager = Manager();
  // Needs an editable statistics grid and at least one simulation profile.
  pCmdUI->Enable(m_pStatisticsView && !m_pStatisticsView->IsReadOnly() && manager &&
                 !manager->GetSimulationProfiles().empty());
}

void CMonteCarloSplitterFrame::OnRestrictRange() {
  if (m_pStatisticsView) m_pStatisticsView->ToggleRestrictRange();
}

void CMonteCarloSplitterFrame::OnUpdateRestrictRange(CCmdUI* pCmdUI) {
  CCorvantManager* manager = Manager();
  pCmdUI->Enable(TRUE);
  // Always enabled; the check shows whether the manager restricts the range to the cursors.
  pCmdUI->SetCheck(manager && manager->IsRestrictedToCursors() ? 1 : 0);
}

void CMonteCarloSplitterFrame::OnTroubleshoot() {
  if (m_pStatisticsView) m_pStatisticsView->Troubleshoot();
}

void CMonteCarloSplitterFrame::OnUpdateTroubleshoot(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pStatisticsView && m_pStatisticsView->CanTroubleshoot());
}

// A close message rather than a direct destroy, so the normal close path and DestroyWindow's
// saving of sizes run.
void CMonteCarloSplitterFrame::OnCloseWindow() { SendMessage(WM_CLOSE); }

// ---- Tab ---------------------------------------------------------------------------

bool CMonteCarloSplitterFrame::IsActiveChild() const {
  auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  return main && main->MDIGetActive() == this;
}

void CMonteCarloSplitterFrame::EnsureCurrentCell(CQXGridView* pView) {
  ROWCOL row = 0;
  ROWCOL col = 0;
  // A grid that already has a current cell keeps it.
  if (!pView || !pView->GetParam() || pView->GetCurrentCell(row, col)) return;
  // A grid without data rows takes its header's first cell.
  if (!pView->SetCurrentCell(1, 1)) pView->SetCurrentCell(0, 1);
}

void CMonteCarloSplitterFrame::ActivateGrid(int tab, CQXGridView* pView) {
  ActivateTab(tab);
  // A grid that is not a view is not made active, but still gets a current cell.
  if (auto* view = DYNAMIC_DOWNCAST(CView, pView)) SetActiveView(view);
  EnsureCurrentCell(pView);
}

void CMonteCarloSplitterFrame::ActivateGraph(int cursor) {
  SetActiveView(m_pGraphsView);
  m_pGraphsView->SetActiveCursor(cursor);
  // Published so the other views see which cursor is active.
  m_pGraphsView->PublishCursors();
}

// Tab order forward is cursor 1, cursor 2, statistics, raw meas, then cursor 1 again; Shift goes
// the other way. Unplaced cursors make the graph one stop, so forward from it goes to statistics
// and back goes to raw meas.
void CMonteCarloSplitterFrame::CycleActivePane() {
  // Only while this frame is the active MDI child.
  if (!IsActiveChild() || !m_pGraphsView) return;
  // GetKeyState is negative while Shift is held down.
  const bool back = GetKeyState(VK_SHIFT) < 0;
  CView* active = GetActiveView();
  if (active == m_pGraphsView) {
    // Cursors that both sit at 0 have not been placed: the graph is then
    // one stop, left for the grid on either side.
    const bool placed = m_pGraphsView->GetCursorMin() != 0.0 || m_pGraphsView->GetCursorMax() != 0.0;
    const int cursor = m_pGraphsView->GetActiveCursor();
    if (placed && cursor == (back ? 2 : 1)) {
      m_pGraphsView->SetActiveCursor(back ? 1 : 2);
      m_pGraphsView->PublishCursors();
    } else if (back) {
      ActivateGrid(kRawMeasTab, m_pRawMeasView);
    } else {
      ActivateGrid(kStatisticsTab, m_pStatisticsView);
    }
  } else if (active && active == static_cast<CView*>(m_pStatisticsView)) {
    if (back) ActivateGraph(2);
    else ActivateGrid(kRawMeasTab, m_pRawMeasView);
  } else if (active && active == static_cast<CView*>(m_pRawMeasView)) {
    if (back) ActivateGrid(kStatisticsTab, m_pStatisticsView);
    else ActivateGraph(1);
  }
}
