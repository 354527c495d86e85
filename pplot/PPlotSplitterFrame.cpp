/*
 * A child frame for the parametric plotter: a two-row static splitter with the parameter grid
 * above and the tab window below. Pane sizes and the active tab are read from the workspace when
 * the client is built and written back when the window is destroyed. The stored tab is applied
 * once, on the first activation. Menu and popup commands go either to the parameter view or to the
 * tab view in front. Each command is enabled only while its view is available and, for most, while
 * the manager has simulation profiles.
 */
#include "pplot/PPlotSplitterFrame.h"

#include <utility>

#include "app/manager/CorvantManager.h"
#include "app/manager/MainFrameLink.h"
#include "core/frame/SplitterPaneSizes.h"
#include "core/frame/ZWMainFrame.h"
#include "core/frame/ZWWorkspaceManager.h"
#include "foundation/types/ZWString.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/WinThread.h"
#include "pplot/PPlotParameterView.h"
#include "pplot/PPlotShared.h"
#include "pplot/PPlotTabWnd.h"
#include "pplot/PlotInformationVw.h"
#include "pplot/PplotmsmtView.h"

IMPLEMENT_DYNCREATE(CPPlotSplitterFrame, CZWChildFrame)

using namespace corvant::pplot;

BEGIN_MESSAGE_MAP(CPPlotSplitterFrame, CZWChildFrame)
  ON_WM_DESTROY()
  ON_WM_MDIACTIVATE()
  ON_COMMAND(kImportMeasurementsCommand, OnImportMeasurements)
  ON_UPDATE_COMMAND_UI(kImportMeasurementsCommand, OnUpdateMeasurementCommand)
  ON_COMMAND(kImportMeasurementsPopupCommand, OnImportMeasurements)
  ON_UPDATE_COMMAND_UI(kImportMeasurementsPopupCommand, OnUpdateMeasurementCommand)
  ON_COMMAND(kNewMeasurementCommand, OnNewMeasurement)
  ON_UPDATE_COMMAND_UI(kNewMeasurementCommand, OnUpdateMeasurementCommand)
  ON_COMMAND(kNewMeasurementPopupCommand, OnNewMeasurement)
  ON_UPDATE_COMMAND_UI(kNewMeasurementPopupCommand, OnUpdateMeasurementCommand)
  ON_COMMAND(kNewTraceCommand, OnNewTrace)
  ON_UPDATE_COMMAND_UI(kNewTraceCommand, OnUpdateMeasurementCommand)
  ON_COMMAND(kImportParametersCommand, OnImportParameters)
  ON_UPDATE_COMMAND_UI(kImportParametersCommand, OnUpdateImportParameters)
  ON_COMMAND(kModifySweepCommand, OnModifySweep)
  ON_UPDATE_COMMAND_UI(kModifySweepCommand, OnUpdateModifySweep)
  ON_COMMAND(kModifySweepPopupCommand, OnModifySweep)
  ON_UPDATE_COMMAND_UI(kModifySweepPopupCommand, OnUpdateModifySweep)
  ON_COMMAND(kFindInDesignCommand, OnFindInDesign)
  ON_UPDATE_COMMAND_UI(kFindInDesignCommand, OnUpdateFindInDesign)
  ON_COMMAND(kSendToOptimizerCommand, OnSendToOptimizer)
  ON_UPDATE_COMMAND_UI(kSendToOptimizerCommand, OnUpdateSendToOptimizer)
  ON_COMMAND_RANGE(kAddPlotCommand, kDisplayPlotCommand, OnPlotCommand)
  ON_UPDATE_COMMAND_UI_RANGE(kAddPlotCommand, kDisplayPlotCommand, OnUpdatePlotCommand)
  ON_COMMAND(kCloseWindowCommand, OnCloseWindow)
  ON_COMMAND(kInertCommand, OnInertCommand)
  ON_UPDATE_COMMAND_UI(kInertCommand, OnUpdateInertCommand)
END_MESSAGE_MAP()

CPPlotSplitterFrame::CPPlotSplitterFrame() : CZWChildFrame(kSection) {}

BOOL CPPlotSplitterFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  CCorvantManager* manager = Manager();
  // No panes are built without a main window and a manager that allows them. Returning FALSE makes
  // the frame's creation fail.
  if (!AfxGetMainWnd() || !manager || !manager->CanCreatePPlotPanes()) return FALSE;
  // Two rows and one column: row 0 holds the parameter view and row 1 the tab window. The zero
  // sizes are replaced by the stored sizes below.
  if (!m_wndSplitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
  if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CPPlotParameterView), CSize(0, 0), pContext) ||
      !m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(CPPlotTabWnd), CSize(0, 0), pContext)) {
    return FALSE;
  }
  m_pParameterView = DYNAMIC_DOWNCAST(CPPlotParameterView, m_wndSplitter.GetPane(0, 0));
  m_pTabWnd = DYNAMIC_DOWNCAST(CPPlotTabWnd, m_wndSplitter.GetPane(1, 0));
  if (!m_pParameterView || !m_pTabWnd) return FALSE;
  m_pTabWnd->SetupViews(manager);

  CRect frame;
  GetWindowRect(&frame);
  CZWWorkspaceManager* workspace = CZWMainFrame::GetMainWindowWorkspace();
  corvant::core::ApplyPaneSizes(m_wndSplitter, corvant::core::ReadPaneSizes(workspace, kSection, frame.Size()));
  // The stored tab is only remembered here, read against the tab count. ActivateFrame applies it
  // once the views have taken the document.
  m_nStoredTab = corvant::core::ReadActiveTab(workspace, kSection, m_pTabWnd->GetTabs().GetTabCount());

  // Without FWS_ADDTOTITLE, MFC does not append the document's name, so the fixed title set next
  // stays as it is.
  ModifyStyle(FWS_ADDTOTITLE, 0);
  SetWindowText(CZWString(kTitleId));
  SetWindowContextHelpId(kHelpId);
  return TRUE;
}

BOOL CPPlotSplitterFrame::DestroyWindow() {
  // Sizes and the tab are saved only while the splitter window still exists, before the base class
  // destroys it along with its panes.
  if (CZWWorkspaceManager* workspace = CZWMainFrame::GetMainWindowWorkspace(); workspace && m_wndSplitter.m_hWnd) {
    corvant::core::WritePaneSizes(workspace, kSection, corvant::core::CurrentPaneSizes(m_wndSplitter));
    corvant::core::WriteActiveTab(workspace, kSection, GetActiveTab());
  }
  return CZWChildFrame::DestroyWindow();
}

void CPPlotSplitterFrame::ActivateFrame(int nCmdShow) {
  // The views have taken the document by now, and the results view has
  // brought its tab forward if there are results: the stored tab wins.
  if (m_pTabWnd && m_nStoredTab >= 0) m_pTabWnd->ActivateTab(std::exchange(m_nStoredTab, -1));
  CZWChildFrame::ActivateFrame(nCmdShow);
}

void CPPlotSplitterFrame::OnDestroy() {
  CZWChildFrame::OnDestroy();
  // The tab window is no view: it goes here, and its views with it.
  delete std::exchange(m_pTabWnd, nullptr);
  // The parameter view is a splitter pane, so only the pointer is cleared here; it is not deleted.
  m_pParameterView = nullptr;
}

void CPPlotSplitterFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
  if (CQXMainFrameLink* link = CQXMainFrameLink::Get()) {
    // The main frame's toolbar shows the plotter analysis while this frame is active, and no
    // analysis once it is deactivated.
    link->SelectAnalysisInToolbar(bActivate ? AnalysisPPlot : AnalysisNone);
  }
  CZWChildFrame::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
}

CPplotmsmtView* CPPlotSplitterFrame::GetMeasurementsView() const {
  // The tab's view is cast by type, so a view of another class in that tab gives null.
  return m_pTabWnd ? DYNAMIC_DOWNCAST(CPplotmsmtView, m_pTabWnd->GetTabView(kMeasurementsTab)) : nullptr;
}

CPlotInformationVw* CPPlotSplitterFrame::GetPlotInformationView() const {
  return m_pTabWnd ? DYNAMIC_DOWNCAST(CPlotInformationVw, m_pTabWnd->GetTabView(kPlotInformationTab)) : nullptr;
}

CPlotInformationVw* CPPlotSplitterFrame::ActivePlotInformationView() const {
  // Null unless the plot information tab is in front, which keeps plot commands from reaching a
  // hidden tab.
  return GetActiveTab() == kPlotInformationTab ? GetPlotInformationView() : nullptr;
}

void CPPlotSplitterFrame::OnPlotCommand(UINT nID) {
  // This is the same test the menu update uses, so a command that arrives while disabled does
  // nothing.
  if (!CanRunPlotCommand(nID)) return;
  if (CPlotInformationVw* view = ActivePlotInformationView()) view->OnPlotCommand(nID);
}

void CPPlotSplitterFrame::OnUpdatePlotCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(CanRunPlotCommand(pCmdUI->m_nID)); }

bool CPPlotSplitterFrame::CanRunPlotCommand(UINT nID) const {
  CPlotInformationVw* view = ActivePlotInformationView();
  // All four must hold: the plot information tab in front, at least one simulation profile, a
  // switched-on parameter with run values, and the view's own check for this command.
  return view && HasSimulationProfiles() && AnyParameterHasValues() && view->CanRunPlotCommand(nID);
}

int CPPlotSplitterFrame::GetActiveTab() const { return m_pTabWnd ? m_pTabWnd->GetActiveTab() : -1; }

CQXGridView* CPPlotSplitterFrame::GetSendToTargetGrid() { return GetMeasurementsView(); }

bool CPPlotSplitterFrame::HasSimulationProfiles() {
  CCorvantManager* manager = Manager();
  return AfxGetMainWnd() && manager && !manager->GetSimulationProfiles().empty();
}

bool CPPlotSplitterFrame::AnyParameterHasValues() {
  CCorvantManager* manager = Manager();
  if (!manager) return false;
  for (const CQXPPlotParameterData& parameter : manager->GetPPlotData().GetParameters()) {
    // A parameter counts only when it is on and has at least one run value.
    if (parameter.GetState() && !parameter.GetRunValues().empty()) return true;
  }
  return false;
}

void CPPlotSplitterFrame::EnsureCurrentCell(CQXGridView* pView) {
  ROWCOL row = 0;
  ROWCOL col = 0;
  if (!pView || !pView->GetParam()) return;
  // A current cell outside the header row and header column is kept. With no current cell, or one
  // in row 0 or column 0, the cell moves to (1,1), or to (0,1) when (1,1) cannot be made current.
  if (pView->GetCurrentCell(row, col) && row != 0 && col != 0) return;
  if (!pView->SetCurrentCell(1, 1)) pView->SetCurrentCell(0, 1);
}

// ---- Commands ---------------------------------------------------------------------

CPplotmsmtView* CPPlotSplitterFrame::ActiveMeasurementsView() const {
  return GetActiveTab() == kMeasurementsTab ? GetMeasurementsView() : nullptr;
}

bool CPPlotSplitterFrame::HasParameterRow() const {
  if (!m_pParameterView) return false;
  const int row = m_pParameterView->GetCurrentRow();
  // A row of -1 means there is no current row. Rows past the data rows do not count either: with 3
  // data rows, row 4 gives false.
  return row != -1 && row <= m_pParameterView->GetDataRowCount();
}

void CPPlotSplitterFrame::OnImportMeasurements() {
  if (CPplotmsmtView* view = ActiveMeasurementsView()) {
    // Changes are applied only when the command returns true.
    if (view->OnImportMeasurements()) view->ApplyMeasurementChanges();
  }
}

void CPPlotSplitterFrame::OnNewMeasurement() {
  if (CPplotmsmtView* view = ActiveMeasurementsView()) {
    if (view->OnNewMeasurement()) view->ApplyMeasurementChanges();
  }
}

void CPPlotSplitterFrame::OnNewTrace() {
  if (CPplotmsmtView* view = ActiveMeasurementsView()) {
    if (view->OnNewTrace()) view->ApplyMeasurementChanges();
  }
}

void CPPlotSplitterFrame::OnUpdateMeasurementCommand(CCmdUI* pCmdUI) {
  pCmdUI->Enable(ActiveMeasurementsView() && HasSimulationProfiles());
}

void CPPlotSplitterFrame::OnImportParameters() {
  if (m_pParameterView) m_pParameterView->ImportFromPropertyMap();
}

void CPPlotSplitterFrame::OnUpdateImportParameters(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pParameterView && HasSimulationProfiles());
}

void CPPlotSplitterFrame::OnModifySweep() {
  if (m_pParameterView) m_pParameterView->EditSweepValues();
}

// Enabled only with a tab window and a current parameter row; the command itself goes to the
// parameter view.
void CPPlotSplitterFrame::OnUpdateModifySweep(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pTabWnd && HasParameterRow()); }

void CPPlotSplitterFrame::OnFindInDesign() {
  if (m_pParameterView) m_pParameterView->OnFindInDesign();
}

void CPPlotSplitterFrame::OnUpdateFindInDesign(CCmdUI* pCmdUI) {
  // HasParameterRow is false when there is no parameter view, so the pointer is dereferenced only
  // when it is set.
  pCmdUI->Enable(m_pTabWnd && HasParameterRow() && m_pParameterView->CanFindInDesign());
}

void CPPlotSplitterFrame::OnSendToOptimizer() {
  if (m_pParameterView) m_pParameterView->SendToOptimizer();
}

void CPPlotSplitterFrame::OnUpdateSendToOptimizer(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pTabWnd && HasSimulationProfiles() && HasParameterRow());
}

// Sending WM_CLOSE takes the normal close path, so DestroyWindow still saves the pane sizes and
// the active tab.
void CPPlotSplitterFrame::OnCloseWindow() { SendMessage(WM_CLOSE); }
