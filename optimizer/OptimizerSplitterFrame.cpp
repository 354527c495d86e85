/*
 * Builds and runs the optimizer window: an outer splitter holds, on top, an inner splitter with
 * the graph and the parameters grid side by side and, below, the tab window with the standard and
 * curve-fit grids. OnCreateClient makes the panes and selects the stored tab; OnFirstShow sizes
 * both splitters from the workspace and posts kSizePanesMessage so OnSizePanes can split the top
 * row once the frame's layout has run; DestroyWindow writes the sizes back. The window's commands
 * are routed to the pane that owns them and enabled from the manager's state, and CycleActivePane
 * moves focus through the four panes in turn.
 */
#include "optimizer/OptimizerSplitterFrame.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "app/manager/CorvantManager.h"
#include "app/manager/LegacyOptimizerImport.h"
#include "app/manager/MainFrameLink.h"
#include "app/status/ManagerMessages.h"
#include "core/frame/ZWMainFrame.h"
#include "core/frame/ZWWorkspaceManager.h"
#include "foundation/types/ZWString.h"
#include "optimizer/OptimizerCurveFitView.h"
#include "optimizer/OptimizerGraphView.h"
#include "optimizer/OptimizerParametersView.h"
#include "optimizer/OptimizerShared.h"
#include "optimizer/OptimizerSpecificationsView.h"
#include "optimizer/OptimizerTabWnd.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/CreateContext.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/WinThread.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/InputState.h"

IMPLEMENT_DYNCREATE(COptimizerSplitterFrame, CZWChildFrame)

using namespace corvant::optimizer;

BEGIN_MESSAGE_MAP(COptimizerSplitterFrame, CZWChildFrame)
  ON_WM_DESTROY()
  ON_WM_MDIACTIVATE()
  ON_COMMAND(kImportMeasurementsCommand, OnImportMeasurements)
  ON_UPDATE_COMMAND_UI(kImportMeasurementsCommand, OnUpdateMeasurementCommand)
  ON_COMMAND(kNewMeasurementCommand, OnNewMeasurement)
  ON_UPDATE_COMMAND_UI(kNewMeasurementCommand, OnUpdateMeasurementCommand)
  ON_COMMAND(kImportParametersCommand, OnImportParameters)
  ON_UPDATE_COMMAND_UI(kImportParametersCommand, OnUpdateImportParameters)
  ON_COMMAND(kFindInDesignCommand, OnFindInDesign)
  ON_UPDATE_COMMAND_UI(kFindInDesignCommand, OnUpdateFindInDesign)
  ON_COMMAND(kLegacyImportCommand, OnLegacyImport)
  ON_UPDATE_COMMAND_UI(kLegacyImportCommand, OnUpdateLegacyImport)
  ON_COMMAND(kTroubleshootCommand, OnTroubleshoot)
  ON_UPDATE_COMMAND_UI(kTroubleshootCommand, OnUpdateTroubleshoot)
  ON_COMMAND(kViewRunCommand, OnViewRun)
  ON_UPDATE_COMMAND_UI(kViewRunCommand, OnUpdateViewRun)
  ON_COMMAND(kCopyHistoryCommand, OnCopyHistory)
  ON_UPDATE_COMMAND_UI(kCopyHistoryCommand, OnUpdateCopyHistory)
  ON_COMMAND(kClearHistoryCommand, OnClearHistory)
  ON_UPDATE_COMMAND_UI(kClearHistoryCommand, OnUpdateClearHistory)
  ON_COMMAND(kCloseWindowCommand, OnCloseWindow)
  ON_MESSAGE(COptimizerSplitterFrame::kSizePanesMessage, OnSizePanes)
END_MESSAGE_MAP()

namespace corvant::optimizer {

namespace {

constexpr const char* kGraphCY = "GraphCY";
constexpr const char* kGraphCX = "GraphCX";
constexpr const char* kParamCY = "ParamCY";
constexpr const char* kParamCX = "ParamCX";
constexpr const char* kTabCY = "TabCY";
constexpr const char* kTabCX = "TabCX";
constexpr const char* kActiveTab = "ActiveTab";

int ReadKey(CZWWorkspaceManager* workspace, const char* key) {
  // A missing key, or no workspace at all, reads as -1, which ReadPair treats as not stored.
  int value = -1;
  if (workspace) workspace->GetProfileInt(COptimizerSplitterFrame::kSection, key, &value, -1);
  return value;
}

// The stored pair when both are there and not negative.
bool ReadPair(CZWWorkspaceManager* workspace, const char* cyKey, const char* cxKey, int& cy, int& cx) {
  const int height = ReadKey(workspace, cyKey);
  const int width = ReadKey(workspace, cxKey);
  // Either key missing leaves both outputs as they were, so a half-stored pair never mixes with a
  // default.
  if (height < 0 || width < 0) return false;
  cy = height;
  cx = width;
  return true;
}

}  // namespace

FrameLayout ReadFrameLayout(CZWWorkspaceManager* workspace, const CSize& frame) {
  // Defaults are halves of the frame's height and width, and its full width, kept wherever a
  // stored pair is missing; with an empty frame they are all 0.
  FrameLayout layout{frame.cy / 2, frame.cx / 2, frame.cx / 2, frame.cy / 2, frame.cx, kStandardTab};
  int unusedHeight = 0;
  // storedWidths is true when the graph pair or the parameters pair was stored; OnFirstShow uses
  // it to pick between the stored split and making room for the parameters.
  layout.storedWidths = ReadPair(workspace, kGraphCY, kGraphCX, layout.graphCY, layout.graphCX);
  layout.storedWidths |= ReadPair(workspace, kParamCY, kParamCX, unusedHeight, layout.paramCX);
  ReadPair(workspace, kTabCY, kTabCX, layout.tabCY, layout.tabCX);
  const int tab = ReadKey(workspace, kActiveTab);
  // Any value other than the curve-fit tab, including a missing key (-1), selects the standard
  // tab.
  layout.activeTab = tab == kCurveFitTab ? kCurveFitTab : kStandardTab;
  return layout;
}

void WriteFrameLayout(CZWWorkspaceManager* workspace, const FrameLayout& layout) {
  // Without a workspace nothing is written.
  if (!workspace) return;
  const char* section = COptimizerSplitterFrame::kSection;
  for (const auto& [key, value] : {std::pair{kGraphCY, layout.graphCY}, std::pair{kGraphCX, layout.graphCX},
                                   std::pair{kParamCY, layout.graphCY}, std::pair{kParamCX, layout.paramCX},
                                   std::pair{kTabCY, layout.tabCY}, std::pair{kTabCX, layout.tabCX},
                                   std::pair{kActiveTab, layout.activeTab}}) {
    workspace->WriteProfileInt(section, key, value);
  }
}

}  // namespace corvant::optimizer

COptimizerSplitterFrame::COptimizerSplitterFrame() : CZWChildFrame(kSection) {}

BOOL COptimizerSplitterFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  CCorvantManager* manager = Manager();
  // The window needs the main window, an open profile and a run history that refreshes; otherwise
  // creation fails.
  if (!AfxGetMainWnd() || !manager || !manager->RefreshRunHistory()) return FALSE;
  if (!m_wndSplitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
  // The inner splitter takes the ID of the outer splitter's top pane so it sits in that pane.
  if (!m_wndInnerSplitter.CreateStatic(&m_wndSplitter, 1, 2, WS_CHILD | WS_VISIBLE | WS_BORDER,
                                       m_wndSplitter.IdFromRowCol(0, 0))) {
    return FALSE;
  }
  // The right-hand top pane is the view class the document template asked for; the cast below
  // requires it to be the parameters view.
  if (!m_wndInnerSplitter.CreateView(0, 0, RUNTIME_CLASS(COptimizerGraphView), CSize(0, 0), pContext) ||
      !m_wndInnerSplitter.CreateView(0, 1, pContext->m_pNewViewClass, CSize(0, 0), pContext) ||
      !m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(COptimizerTabWnd), CSize(0, 0), pContext)) {
    return FALSE;
  }
  m_pGraphView = DYNAMIC_DOWNCAST(COptimizerGraphView, m_wndInnerSplitter.GetPane(0, 0));
  m_pParametersView = DYNAMIC_DOWNCAST(COptimizerParametersView, m_wndInnerSplitter.GetPane(0, 1));
  m_pTabWnd = DYNAMIC_DOWNCAST(COptimizerTabWnd, m_wndSplitter.GetPane(1, 0));
  // A pane of an unexpected class fails creation; the two tab grids are looked up only after this
  // check.
  if (!m_pGraphView || !m_pParametersView || !m_pTabWnd) return FALSE;
  m_pSpecificationsView = DYNAMIC_DOWNCAST(COptimizerSpecificationsView, m_pTabWnd->GetTabView(kStandardTab));
  m_pCurveFitView = DYNAMIC_DOWNCAST(COptimizerCurveFitView, m_pTabWnd->GetTabView(kCurveFitTab));

  // Only the tab is needed here, so an empty frame size is passed; the sizes are read again in
  // OnFirstShow.
  ActivateTab(ReadFrameLayout(CZWMainFrame::GetMainWindowWorkspace(), CSize()).activeTab);

  // The frame keeps its own title instead of one built from the document's name.
  ModifyStyle(FWS_ADDTOTITLE, 0);
  SetWindowText(CZWString(kTitleId));
  SetWindowContextHelpId(kHelpId);
  return TRUE;
}

void COptimizerSplitterFrame::OnFirstShow() {
  CRect frame;
  GetWindowRect(&frame);
  const FrameLayout layout = ReadFrameLayout(CZWMainFrame::GetMainWindowWorkspace(), frame.Size());
  m_wndInnerSplitter.SetRowInfo(0, layout.graphCY, 0);
  m_wndInnerSplitter.SetColumnInfo(0, layout.graphCX, 0);
  m_wndInnerSplitter.SetColumnInfo(1, layout.paramCX, 0);
  m_wndInnerSplitter.RecalcLayout();
  m_wndSplitter.SetRowInfo(0, layout.tabCY, 0);
  m_wndSplitter.SetColumnInfo(0, layout.tabCX, 0);
  m_wndSplitter.RecalcLayout();
  // The panes have their size once the frame's layout has run.
  PostMessage(kSizePanesMessage, layout.storedWidths ? layout.graphCX : 0, layout.storedWidths ? layout.paramCX : 0);
}

LRESULT COptimizerSplitterFrame::OnSizePanes(WPARAM graphCX, LPARAM paramCX) {
  // A message arriving after the splitter is gone does nothing.
  if (!m_wndInnerSplitter.m_hWnd) return 0;
  const int graph = static_cast<int>(graphCX);
  const int params = static_cast<int>(paramCX);
  if (graph <= 0 && params <= 0) {
    MakeRoomForParameters();
    return 0;
  }
  int shownGraph = 0;
  int shownParams = 0;
  int minimum = 0;
  m_wndInnerSplitter.GetColumnInfo(0, shownGraph, minimum);
  m_wndInnerSplitter.GetColumnInfo(1, shownParams, minimum);
  const int width = shownGraph + shownParams;
  if (width <= 0) return 0;
  // The stored widths set only the proportion: with 900 pixels shown and 400 and 200 stored, the
  // graph gets lround(900 × 400 / 600) = 600 and the parameters 300; the max(…, 1) keeps the
  // divisor above zero.
  const int share = static_cast<int>(std::lround(static_cast<double>(width) * graph / std::max(graph + params, 1)));
  m_wndInnerSplitter.SetColumnInfo(0, share, 0);
  m_wndInnerSplitter.SetColumnInfo(1, width - share, 0);
  m_wndInnerSplitter.RecalcLayout();
  return 0;
}

void COptimizerSplitterFrame::MakeRoomForParameters() {
  if (!WasShown() || !m_pParametersView || !m_wndInnerSplitter.m_hWnd) return;
  CRect frame;
  GetWindowRect(&frame);
  int graphCX = 0;
  int paramCX = 0;
  int minimum = 0;
  m_wndInnerSplitter.GetColumnInfo(0, graphCX, minimum);
  m_wndInnerSplitter.GetColumnInfo(1, paramCX, minimum);
  // The grid's columns are measured in the pane they are laid out in.
  const int room = std::min(m_pParametersView->ColumnsOverrun(), graphCX - frame.Width() / 3);
  // No overrun, or a graph already at or under a third of the frame, changes nothing.
  if (room <= 0) return;
  m_wndInnerSplitter.SetColumnInfo(0, graphCX - room, 0);
  m_wndInnerSplitter.SetColumnInfo(1, paramCX + room, 0);
  m_wndInnerSplitter.RecalcLayout();
}

BOOL COptimizerSplitterFrame::DestroyWindow() {
  CZWWorkspaceManager* workspace = CZWMainFrame::GetMainWindowWorkspace();
  // A window never shown has no sizes of its own to keep.
  if (workspace && WasShown() && m_wndSplitter.m_hWnd && m_wndInnerSplitter.m_hWnd) {
    FrameLayout layout{};
    int minimum = 0;
    m_wndInnerSplitter.GetRowInfo(0, layout.graphCY, minimum);
    m_wndInnerSplitter.GetColumnInfo(0, layout.graphCX, minimum);
    m_wndInnerSplitter.GetColumnInfo(1, layout.paramCX, minimum);
    m_wndSplitter.GetRowInfo(0, layout.tabCY, minimum);
    m_wndSplitter.GetColumnInfo(0, layout.tabCX, minimum);
    layout.activeTab = GetActiveTab();
    WriteFrameLayout(workspace, layout);
  }
  return CZWChildFrame::DestroyWindow();
}

void COptimizerSplitterFrame::OnDestroy() {
  CZWChildFrame::OnDestroy();
  // The tab window is no view: it goes here, and its views with it.
  delete std::exchange(m_pTabWnd, nullptr);
  m_pSpecificationsView = nullptr;
  m_pCurveFitView = nullptr;
  m_pGraphView = nullptr;
  m_pParametersView = nullptr;
}

void COptimizerSplitterFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
  if (CQXMainFrameLink* link = CQXMainFrameLink::Get()) {
    // The main toolbar shows the optimizer as the selected analysis while this window is active,
    // and none once it is not.
    link->SelectAnalysisInToolbar(bActivate ? AnalysisOptimizer : AnalysisNone);
  }
  CZWChildFrame::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
}

int COptimizerSplitterFrame::GetActiveTab() const { return m_pTabWnd ? m_pTabWnd->GetActiveTab() : -1; }

void COptimizerSplitterFrame::ActivateTab(int nIndex) {
  if (m_pTabWnd) m_pTabWnd->ActivateTab(nIndex);
}

// Rows sent from other analyses go to the specifications grid.
CQXGridView* COptimizerSplitterFrame::GetSendToTargetGrid() { return m_pSpecificationsView; }

// ---- Commands ---------------------------------------------------------------------

bool COptimizerSplitterFrame::LatestRunShown(bool bProfiles) const {
  CCorvantManager* manager = Manager();
  // True when IsHistoricalRun(-1) reports false and, if bProfiles is set, at least one simulation
  // profile exists.
  return manager && !manager->IsHistoricalRun(-1) && (!bProfiles || !manager->GetSimulationProfiles().empty());
}

void COptimizerSplitterFrame::RefreshViews() {
  // Sent to every view of the document, so all panes reload.
  if (CDocument* document = GetActiveDocument()) document->UpdateAllViews(nullptr, HintOptimizerRefresh);
}

void COptimizerSplitterFrame::OnImportMeasurements() {
  if (m_pSpecificationsView) m_pSpecificationsView->ImportMeasurements();
}

void COptimizerSplitterFrame::OnNewMeasurement() {
  if (m_pSpecificationsView) m_pSpecificationsView->CreateNewMeasurement();
}

void COptimizerSplitterFrame::OnUpdateMeasurementCommand(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pSpecificationsView && LatestRunShown(true));
}

void COptimizerSplitterFrame::OnImportParameters() {
  if (m_pParametersView) m_pParametersView->ImportFromPropertyMap();
}

void COptimizerSplitterFrame::OnUpdateImportParameters(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pParametersView && LatestRunShown(true));
}

void COptimizerSplitterFrame::OnFindInDesign() {
  if (m_pParametersView) m_pParametersView->OnFindInDesign();
}

void COptimizerSplitterFrame::OnUpdateFindInDesign(CCmdUI* pCmdUI) {
  // The parameters grid decides whether its selection can be found in the design.
  pCmdUI->Enable(m_pParametersView && Manager() && m_pParametersView->CanFindInDesign());
}

std::string COptimizerSplitterFrame::LegacyFilePath() const {
  CCorvantManager* manager = Manager();
  CDocument* document = const_cast<COptimizerSplitterFrame*>(this)->GetActiveDocument();
  std::string path;
  if (manager && document) manager->GetLegacyOptimizerPath(document->GetPathName(), path);
  return path;
}

bool COptimizerSplitterFrame::HasLegacyFile() {
  // The lookup runs once: m_nLegacyFileFound starts negative, then holds 1 or 0, so a file created
  // later is not seen by this window.
  if (m_nLegacyFileFound < 0) {
    const std::string path = LegacyFilePath();
    m_nLegacyFileFound = !path.empty() && ::PathFileExists(path.c_str()) ? 1 : 0;
  }
  return m_nLegacyFileFound == 1;
}

void COptimizerSplitterFrame::OnUpdateLegacyImport(CCmdUI* pCmdUI) {
  pCmdUI->Enable(GetActiveDocument() && m_pSpecificationsView && HasLegacyFile() && LatestRunShown(false));
}

void COptimizerSplitterFrame::OnLegacyImport() {
  CCorvantManager* manager = Manager();
  const corvant::app::LegacyOptimizerReader& reader = corvant::app::GetLegacyOptimizerReader();
  const std::string path = LegacyFilePath();
  // No manager, no registered reader or no path for the document does nothing.
  if (!manager || !reader || path.empty()) return;
  corvant::app::LegacyOptimizerData data;
  // A failed read adds nothing to any grid.
  if (!reader(path, manager->GetSimulationProfiles(), manager->GetOptimizerSettings().GetLSQModifiedSettings(), data)) {
    return;
  }
  // Each grid receives only its own part of the file, and only when that part is not empty.
  if (!data.standardSpecs.empty() && m_pSpecificationsView) m_pSpecificationsView->AddSpecifications(data.standardSpecs);
  if (!data.curveFitSpecs.empty() && m_pCurveFitView) m_pCurveFitView->AddCurveFitSpecifications(data.curveFitSpecs);
  if (!data.params.empty() && m_pParametersView) m_pParametersView->AddParameterRecords(data.params);
}

void COptimizerSplitterFrame::OnTroubleshoot() {
  if (m_pSpecificationsView) m_pSpecificationsView->TroubleshootSelected();
}

void COptimizerSplitterFrame::OnUpdateTroubleshoot(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pSpecificationsView && m_pSpecificationsView->CanTroubleshoot());
}

void COptimizerSplitterFrame::OnViewRun() {
  if (m_pCurveFitView) m_pCurveFitView->ShowInViewer(false);
}

void COptimizerSplitterFrame::OnUpdateViewRun(CCmdUI* pCmdUI) {
  CCorvantManager* manager = Manager();
  // The run number is put into the text only for menu items; other command targets keep theirs.
  if (manager && pCmdUI->m_pMenu) {
    pCmdUI->SetText(CString(FormatString("View [&Run #%d] in Tevra", manager->GetSelectedRun())));
  }
  pCmdUI->Enable(m_pCurveFitView && m_pCurveFitView->CanShowInViewer());
}

void COptimizerSplitterFrame::OnCopyHistory() {
  CCorvantManager* manager = Manager();
  // Copying applies only while the shown run is historical and the optimizer is idle.
  if (!manager || !manager->IsHistoricalRun(-1) || COptimizerGridView::IsOptimizerBusy(manager)) return;
  // The order matters: the history becomes the next run, the specifications are pushed, the graph
  // selects the latest run and then every view reloads from it.
  manager->CopyHistoryToNextRun();
  manager->PushOptimizerSpecs(0);
  if (m_pGraphView) m_pGraphView->SelectRun(manager->GetLatestRun());
  RefreshViews();
}

void COptimizerSplitterFrame::OnUpdateCopyHistory(CCmdUI* pCmdUI) {
  CCorvantManager* manager = Manager();
  pCmdUI->Enable(manager && !COptimizerGridView::IsOptimizerBusy(manager) && manager->IsHistoricalRun(-1));
}

void COptimizerSplitterFrame::OnClearHistory() {
  CCorvantManager* manager = Manager();
  // With no run after run 0 there is nothing to clear; the call clears runs 0 through the latest.
  if (!manager || COptimizerGridView::IsOptimizerBusy(manager) || manager->GetLatestRun() <= 0) return;
  manager->ClearHistory(0, manager->GetLatestRun());
}

void COptimizerSplitterFrame::OnUpdateClearHistory(CCmdUI* pCmdUI) {
  CCorvantManager* manager = Manager();
  pCmdUI->Enable(manager && !COptimizerGridView::IsOptimizerBusy(manager) && manager->GetLatestRun() > 0);
}

void COptimizerSplitterFrame::OnCloseWindow() { SendMessage(WM_CLOSE); }

// ---- Tab ---------------------------------------------------------------------------

bool COptimizerSplitterFrame::IsActiveChild() const {
  auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  // The frame must be the MDI child in front and visible.
  return main && main->MDIGetActive() == this && IsWindowVisible();
}

void COptimizerSplitterFrame::EnsureCurrentCell(CQXGridView* pView) {
  ROWCOL row = 0;
  ROWCOL col = 0;
  // A grid that already has a current cell keeps it.
  if (!pView || !pView->GetParam() || pView->GetCurrentCell(row, col)) return;
  // A grid without data rows takes its header's first cell.
  if (!pView->SetCurrentCell(1, 1)) pView->SetCurrentCell(0, 1);
}

void COptimizerSplitterFrame::ActivatePane(int tab, CView* pView) {
  if (!pView) return;
  // A negative tab means the pane is not on a tab, so the tab window is left as it is.
  if (tab >= 0) ActivateTab(tab);
  SetActiveView(pView);
  if (auto* grid = DYNAMIC_DOWNCAST(CQXGridView, pView)) EnsureCurrentCell(grid);
}

void COptimizerSplitterFrame::CycleActivePane() {
  if (!IsActiveChild()) return;
  // Shift held moves backward through the panes.
  const bool back = GetKeyState(VK_SHIFT) < 0;
  // The panes in Tab order, each with the tab that shows it (-1: none).
  const std::pair<int, CView*> panes[] = {{-1, m_pGraphView},
                                          {-1, m_pParametersView},
                                          {kStandardTab, m_pSpecificationsView},
                                          {kCurveFitTab, m_pCurveFitView}};
  constexpr int count = static_cast<int>(std::size(panes));
  CView* active = GetActiveView();
  for (int i = 0; i < count; ++i) {
    // A view that is none of the four panes leaves the focus where it is.
    if (!active || panes[i].second != active) continue;
    // Moving back adds count − 1 instead of subtracting 1, so the index stays non-negative: back
    // from the graph (0) gives (0 + 3) % 4 = 3, the curve-fit grid, and its tab is selected.
    const auto& next = panes[(i + (back ? count - 1 : 1)) % count];
    ActivatePane(next.first, next.second);
    return;
  }
}
