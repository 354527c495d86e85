/*
 * The optimizer's error graph. It plots each specification's error as one trace of points indexed
 * by run. Group 0 holds one hidden point per run that carries only the run's axis label.
 * ResetGraph rebuilds every trace from the manager's error history, RefreshGraph appends the
 * previous run's errors on each run-point hint, and AddNextRunPoints adds hidden placeholders at
 * the latest run when the optimizer completes. Every point passes through AddPoint, which refuses
 * out-of-order runs and moves m_nCursor. Clicks and arrow keys are mapped to a run and go through
 * SelectRun, which tells the grids and the manager.
 */
#include "optimizer/OptimizerGraphView.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "app/manager/CorvantManager.h"
#include "app/start/CorvantApp.h"
#include "app/status/ManagerMessages.h"
#include "optimizer/OptimizerGridView.h"
#include "optimizer/OptimizerShared.h"
#include "optimizer/OptimizerSplitterFrame.h"
#include "optimizer/ViewerRequest.h"
#include "platform/chart/ChartKinds.h"
#include "platform/chart/SRGDisplayBase.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Menu.h"
#include "platform/win32/WinUser.h"

// Lets MFC create the view from its runtime class.
IMPLEMENT_DYNCREATE(COptimizerGraphView, CTevraGraphView)

BEGIN_MESSAGE_MAP(COptimizerGraphView, CTevraGraphView)
  ON_WM_LBUTTONUP()
  ON_WM_RBUTTONDOWN()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

using namespace corvant::optimizer;

namespace {

constexpr int kChartStyleBits = 0x2000000;
constexpr int kCursorWidth = 3;
// The share of the distance between two runs within which a click picks one.
constexpr double kPickShare = 0.5;
// Half a device pixel is added to the pick window, so runs drawn only a pixel apart can still be
// picked.
constexpr double kPickSlack = 0.5;

// DBL_MAX marks a placeholder point, the value AddNextRunPoints gives the latest run; AddPoint and
// HideTrace always keep such points hidden.
bool IsPlaceholder(double value) { return value == DBL_MAX; }

}  // namespace

// Looks up the run-label group's trace index before any specification trace is named; the result
// is discarded and the call is kept only for its effect on the base view.
COptimizerGraphView::COptimizerGraphView() { GetTraceIndex(kRunLabelGroup); }

CCorvantManager* COptimizerGraphView::Manager() const { return corvant::optimizer::Manager(); }

void COptimizerGraphView::OnInitialUpdate() {
  CTevraGraphView::OnInitialUpdate();
  COLORREF text = GetTextColor();
  AddTitleLabel("Error Graph", text, CRect(0, 0, 100, 15));
  AddXAxisLabel("Run Number", text, CRect(0, 90, 100, 100));
  AddYAxisLabel("Error", text, CRect(0, 15, 10, 90));
  // The "%g%%" format shows values as per cent, e.g. 12.5 is labelled "12.5%".
  AddDisplay(SRG_KIND_INDEXED_LINE, kChartStyleBits, "", "%g%%");
  // Fills the traces from the manager's history; without a manager it returns false and the graph
  // stays empty.
  ResetGraph();
  SetWindowContextHelpId(kHelpId);
}

// ---- Points ----------------------------------------------------------------------------------

int COptimizerGraphView::RunCount() const {
  // GetGraph is non-const, hence the cast; group 0 gets a point for every run that UpdateRunLabel
  // labels, so its count is the number of run positions.
  return const_cast<COptimizerGraphView*>(this)->GetGraph()->GetDataCount(0);
}

int COptimizerGraphView::LastRunOf(int group) const {
  // A group with points at runs 0 to 4 has count 5, giving 4; an empty group gives -1.
  return const_cast<COptimizerGraphView*>(this)->GetGraph()->GetDataCount(group) - 1;
}

// Gives each point its own line and polygon-marker style in the trace's colour and symbol. The
// first time a group is styled, its empty header takes the trace name; AddNextRunPoints later
// reads that name back.
void COptimizerGraphView::ApplyPointStyle(SRGraphData& item, int group, const CString& traceName, double size) {
  SRGraphStyle style;
  style.SetStyleBits(SRG_DRAW_LINE);
  style.SetLineColor(GetTraceColor(group));
  style.SetMarkerStyle(SRG_MARKER_POLYGON);
  style.SetMarkerName(GetTraceSymbolName(group));
  style.SetMarkerColor(GetTraceColor(group));
  style.SetMarkerWidth(size);
  style.SetMarkerHeight(size);
  item.SetStyle(style);
  if (SRGraphDataList* list = GetGraph()->GetSafeGroup(group); list && list->GetHeader().IsEmpty()) {
    list->SetHeader(traceName);
    list->GetStyle() = style;
  }
}

int COptimizerGraphView::AddPoint(const CString& traceName, double value, BOOL bVisible, int nRun) {
  SRGraph* chart = GetGraph();
  const int group = GetTraceIndex(traceName);
  // A group index of 0 or below covers unknown names and the run-label group, so neither takes
  // points.
  if (!chart || group <= 0 || nRun < 0) return -1;
  CCorvantManager* manager = Manager();
  const int latest = manager ? manager->GetLatestRun() : -1;
  const int last = LastRunOf(group);
  // A trace whose last point is at run 6 while the latest run is 7 refuses run 5 but accepts 6 and
  // later. Once a placeholder sits at the latest run 7, run 6 may still be written, because that
  // is the run RefreshGraph plots.
  if (last >= 0 && last != latest && nRun < last) return -1;
  chart->SetValue(nRun, group, value);
  SRGraphData* item = chart->GetSafeData(nRun, group);
  if (!item) return -1;
  item->SetAnnotation(CString(FormatString("%d", nRun)));
  ApplyPointStyle(*item, group, traceName, kMarkerSize);
  // A point is hidden when its trace is unchecked or it is only a placeholder.
  item->SetHidden(!bVisible || IsPlaceholder(value));
  // When idle the cursor always jumps to nRun. While the optimizer runs or is paused, it follows
  // only from the previous run or later: with the cursor at 4, a point for run 5 moves it; with
  // the cursor at 3, it stays.
  if (!manager || !COptimizerGridView::IsOptimizerBusy(manager) || m_nCursor >= nRun - 1) m_nCursor = nRun;
  // Also grows group 0, and with it RunCount, up to this run.
  UpdateRunLabel(nRun, CString(FormatString("%d", nRun)));
  return group;
}

int COptimizerGraphView::AddPointText(const CString& traceName, const CString& text, BOOL bVisible, int nRun) {
  if (text.IsEmpty() || !GetGraph()) return -1;
  // Text that is not a number converts to 0.0 and is plotted as that value.
  return AddPoint(traceName, std::atof(text.GetString()), bVisible, nRun);
}

int COptimizerGraphView::AddPoints(const CString& traceName, const std::vector<std::pair<double, double>>& points,
                                   BOOL bVisible) {
  int result = -1;
  // X values are truncated to run numbers. The result is that of the last point: -1 for an empty
  // list or when the last point was refused.
  for (const auto& [x, y] : points) result = AddPoint(traceName, y, bVisible, static_cast<int>(x));
  return result;
}

void COptimizerGraphView::UpdateRunLabel(int nRun, const CString& label) {
  SRGraph* chart = GetGraph();
  if (!chart || nRun < 0) return;
  const SRGraphData* existing = chart->GetData(nRun, 0);
  // A zero value is written only when the position is missing or null, so an existing label point
  // is kept and only relabelled.
  if (!existing || existing->IsNull()) chart->SetValue(nRun, 0, 0.0);
  if (SRGraphData* item = chart->GetSafeData(nRun, 0)) {
    // The point is never drawn; only its annotation shows, as the axis label of the run.
    item->SetHidden(true);
    item->SetAnnotation(label);
  }
}

int COptimizerGraphView::HideTrace(const CString& traceName, BOOL bVisible) {
  SRGraph* chart = GetGraph();
  const int group = GetTraceIndex(traceName);
  if (!chart || group <= 0 || chart->GetDataCount(group) == 0) return -1;
  for (int run = 0; run < chart->GetDataCount(group); ++run) {
    SRGraphData* item = chart->GetSafeData(run, group);
    if (!item || item->IsNull()) continue;
    // AddPoint annotates every point it adds, so a zero point without an annotation is treated
    // like a placeholder and stays hidden even when bVisible is set.
    const bool placeholder = IsPlaceholder(item->GetValue()) || (item->GetAnnotation().IsEmpty() && item->GetValue() == 0.0);
    item->SetHidden(placeholder || !bVisible);
  }
  Invalidate();
  return group;
}

bool COptimizerGraphView::ResetGraph() {
  CCorvantManager* manager = Manager();
  SRGraph* chart = GetGraph();
  if (!manager || !chart) return false;
  chart->ClearData();
  // The cursor keeps the manager's selected run when there is one; otherwise it keeps its own
  // value.
  if (manager->GetSelectedRun() >= 0) m_nCursor = manager->GetSelectedRun();
  manager->RefreshErrorHistory();
  const std::vector<CQXOptimizerErrors> curves = manager->GetOptimizerData().GetErrors();
  // The specifications of the cursor's run are read only for their graph check states.
  const std::vector<CQXOptimizerStdSpecs> standard = manager->GetOptimizerStdSpecs(m_nCursor);
  const std::vector<CQXOptimizerCurveFitSpecs> curveFits = manager->GetOptimizerCurveFitSpecs(m_nCursor);
  int result = -1;
  for (CQXOptimizerErrors curve : curves) {
    if (curve.GetPoints().empty()) continue;
    const CString name = curve.GetIsCurveFit() ? CurveFitTraceName(curve.GetProfileName(), curve.GetName())
                                               : StandardTraceName(curve.GetProfileName(), curve.GetName());
    bool visible = false;
    for (CQXOptimizerStdSpecs spec : standard) {
      // When several specifications match the name, the last one decides.
      if (SameName(StandardTraceName(spec.GetProfileName(), spec.GetName()), name)) visible = spec.GetGraphState();
    }
    // Curve-fit specifications are consulted only when no standard specification made the trace
    // visible.
    if (!visible) {
      for (CQXOptimizerCurveFitSpecs spec : curveFits) {
        if (SameName(CurveFitTraceName(spec.GetProfileName(), spec.GetName()), name)) visible = spec.GetGraphState();
      }
    }
    std::vector<std::pair<double, double>> points;
    for (const CQXGraphPoint& point : curve.GetPoints()) points.emplace_back(point.GetX(), point.GetY());
    result = AddPoints(name, points, visible);
  }
  // Only the last curve with points decides whether the latest run gets its "N" label.
  if (result >= 0) UpdateRunLabel(manager->GetLatestRun(), "N");
  Invalidate();
  return true;
}

bool COptimizerGraphView::RefreshGraph() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetGraph()) return false;
  // Plots the errors of the manager's previous run; specifications with empty relative-error text
  // add no point.
  const int run = manager->GetPreviousRun();
  for (CQXOptimizerStdSpecs spec : manager->GetOptimizerStdSpecs(run)) {
    if (spec.GetErrorRelText().IsEmpty()) continue;
    // The absolute error is plotted, e.g. -3.2 becomes 3.2.
    AddPoint(StandardTraceName(spec.GetProfileName(), spec.GetName()), std::fabs(spec.GetErrorRel().GetValue()),
             spec.GetGraphState(), run);
  }
  for (CQXOptimizerCurveFitSpecs spec : manager->GetOptimizerCurveFitSpecs(run)) {
    if (spec.GetErrorRelText().IsEmpty()) continue;
    AddPoint(CurveFitTraceName(spec.GetProfileName(), spec.GetName()), std::fabs(spec.GetErrorRel().GetValue()),
             spec.GetGraphState(), run);
  }
  Invalidate();
  return true;
}

void COptimizerGraphView::AddNextRunPoints() {
  CCorvantManager* manager = Manager();
  SRGraph* chart = GetGraph();
  if (!manager || !chart) return;
  const int latest = manager->GetLatestRun();
  bool added = false;
  // Group 0 is skipped; a group has a header only after ApplyPointStyle has named it, so only real
  // traces get a placeholder.
  for (int group = 1; group < chart->GetGroupCount(); ++group) {
    const CString header = chart->GetHeader(group);
    if (!header.IsEmpty() && AddPoint(header, DBL_MAX, FALSE, latest) >= 0) added = true;
  }
  // When no trace took a placeholder, the selection and labels are left unchanged.
  if (!added) return;
  SelectRun(latest);
  UpdateRunLabel(latest, "N");
  Invalidate();
}

void COptimizerGraphView::SetMarkerSize(double size) {
  SRGraph* chart = GetGraph();
  for (int group = 1; chart && group < chart->GetGroupCount(); ++group) {
    SRGraphDataList* list = chart->GetSafeGroup(group);
    if (!list) continue;
    list->GetStyle().SetMarkerWidth(size);
    list->GetStyle().SetMarkerHeight(size);
    for (int run = 0; run < list->GetCount(); ++run) {
      SRGraphData& item = list->GetSafeAt(run);
      // Points without their own style are drawn with the group style already resized above.
      if (!item.GetOwnStyle()) continue;
      SRGraphStyle style = *item.GetOwnStyle();
      style.SetMarkerWidth(size);
      style.SetMarkerHeight(size);
      item.SetStyle(style);
    }
  }
}

void COptimizerGraphView::ShowProfilesInViewer() {
  CCorvantManager* manager = Manager();
  auto* app = dynamic_cast<CCorvantApp*>(AfxGetApp());
  // Nothing is opened when the application's GetVistelCheck is nonzero.
  if (!manager || !app || app->GetVistelCheck() != 0) return;
  const int run = manager->GetPreviousRun();
  ViewerRequest request;
  std::vector<CString> listed;
  bool live = false;
  auto add = [&](CQXOptimizerSpecs& spec, bool dynamic) {
    const CString profile = spec.GetProfileName();
    if (!spec.GetState() || profile.IsEmpty()) return;
    // Each profile is taken once, compared case-insensitively, even when its data paths cannot be
    // found.
    if (std::any_of(listed.begin(), listed.end(), [&](const CString& p) { return p.CompareNoCase(profile) == 0; })) return;
    listed.push_back(profile);
    ViewerRow row;
    if (!manager->GetAnalysisDataPaths(profile, AnalysisOptimizer, row.simulationFile, row.dataFile)) return;
    // Marks the request live only when a row from a dynamic curve-fit specification was accepted.
    if (request.Add(row)) live = live || dynamic;
  };
  for (CQXOptimizerStdSpecs spec : manager->GetOptimizerStdSpecs(run)) add(spec, false);
  for (CQXOptimizerCurveFitSpecs spec : manager->GetOptimizerCurveFitSpecs(run)) add(spec, spec.GetDynamic());
  if (request.GetRowCount() == 0) return;
  // The mode is 2 or 12, plus 1 unless the curve-fit gear is legacy; single measurement data with
  // the newer gear gives 3.
  const int mode = (manager->UsesSingleMeasurementData() ? 2 : 12) + (manager->IsLegacyCurveFitGear() ? 0 : 1);
  const auto& texts = request.Texts();
  manager->ShowTracesInViewer(texts[0].c_str(), " ", " ", " ", " ", texts[5].c_str(), mode);
  // Taking the front back from the viewer happens only when no dynamic specification was added.
  if (!live) manager->TakeFrontFromViewer();
}

// ---- The run shown ---------------------------------------------------------------------------

void COptimizerGraphView::SelectRun(int nRun) {
  CCorvantManager* manager = Manager();
  // -1 does nothing. Other negative runs still save and reload the grids but leave the selected
  // run and the cursor unchanged.
  if (!manager || nRun == -1) return;
  // Grids answer HintOptimizerResume by saving their data, so edits are stored before the selected
  // run changes.
  UpdateAllViews(this, HintOptimizerResume);
  if (nRun >= 0) {
    manager->SetSelectedRun(nRun);
    m_nCursor = nRun;
    Invalidate();
  }
  manager->UpdateEngineSelector();
  // Grids answer HintRunSelected by reloading the newly selected run.
  UpdateAllViews(this, HintRunSelected);
}

int COptimizerGraphView::RunAtPoint(const CPoint& point) {
  const SRGDisplayBase* display = GetGraph() ? GetGraph()->GetDisplay(0) : nullptr;
  if (!display) return -1;
  double xLo = 0.0, xHi = 0.0, yLo = 0.0, yHi = 0.0;
  GetDataRange(&xLo, &xHi, &yLo, &yHi);
  CPoint first;
  CPoint last;
  // An empty or single-run range is refused, which also keeps the spacing below from dividing by
  // zero.
  if (!(xHi > xLo) || !DataToDevicePoint(xLo, yLo, &first) || !DataToDevicePoint(xHi, yLo, &last)) return -1;
  // A run's label under the plot ("N" for the next run) picks its run: with
  // many runs a run is narrower than its label.
  for (const SRGAxisLabel& label : *display->GetptrXLabels()) {
    // Labels sit at whole runs; rounding turns the stored label value back into a run number.
    const long run = std::lround(label.value);
    if (label.box.PtInRect(point) && run >= xLo && run <= xHi) return static_cast<int>(run);
  }
  const CRect& plot = display->GetDisplayRect();
  if (point.y < plot.top || point.y > plot.bottom) return -1;
  // Any run position counts, with or without a drawn point: the next run
  // has none until it is simulated, and must still be reachable.
  const double spacing = std::abs(last.x - first.x) / (xHi - xLo);
  // A click 130 pixels right of run 0 gives 0 + 130/50 = 2.6, rounded to run 3.
  const long nearest = std::lround(xLo + (point.x - first.x) / spacing);
  CPoint at;
  if (nearest < xLo || nearest > xHi || !DataToDevicePoint(static_cast<double>(nearest), yLo, &at)) return -1;
  // Run 3 lies 150 pixels from run 0, 20 pixels from the click, within 50 × 0.5 + 0.5 = 25.5, so
  // run 3 is picked.
  return std::abs(point.x - at.x) <= spacing * kPickShare + kPickSlack ? static_cast<int>(nearest) : -1;
}

int COptimizerGraphView::RunAfterStep(int nSteps) {
  const int run = m_nCursor + nSteps;
  // The bounds are the run positions of the label group, which include the next run's.
  if (run < 0 || run >= RunCount()) return -1;
  double xLo = 0.0, xHi = 0.0, yLo = 0.0, yHi = 0.0;
  GetDataRange(&xLo, &xHi, &yLo, &yHi);
  CPoint at;
  return DataToDevicePoint(run, yLo, &at) ? run : -1;
}

void COptimizerGraphView::OnLButtonUp(UINT nFlags, CPoint point) {
  CTevraGraphView::OnLButtonUp(nFlags, point);
  // The end of a drag, such as a zoom or pan in the base view, selects nothing.
  if (GetMouseState() == kMouseDragged) return;
  const int run = RunAtPoint(point);
  if (run < 0) return;
  m_nCursor = run;
  Invalidate();
  SelectRun(run);
}

void COptimizerGraphView::OnRButtonDown(UINT, CPoint point) {
  CMenu menu;
  CMenu* popup = menu.LoadMenu(kContextMenus) ? menu.GetSubMenu(kGraphPopup) : nullptr;
  if (!popup) return;
  ClientToScreen(&point);
  popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, AfxGetMainWnd());
}

void COptimizerGraphView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  switch (nChar) {
    case VK_TAB:
      // Tab moves the focus to the next pane of the splitter frame.
      if (auto* frame = dynamic_cast<COptimizerSplitterFrame*>(GetParentFrame())) frame->CycleActivePane();
      return;
    case VK_LEFT:
    case VK_RIGHT: {
      // An auto-repeated key with count 3 moves three runs at once.
      const int steps = static_cast<int>(nRepCnt > 0 ? nRepCnt : 1);
      const int run = RunAfterStep(nChar == VK_RIGHT ? steps : -steps);
      // A step that leaves the run unchanged does not reselect it, so the grids are not saved and
      // reloaded for nothing.
      if (run < 0 || run == m_nCursor) return;
      m_nCursor = run;
      Invalidate();
      SelectRun(run);
      return;
    }
    default:
      CTevraGraphView::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}

// ---- Drawing ---------------------------------------------------------------------------------

void COptimizerGraphView::OnDraw(CDC* pDC) {
  // Printing draws larger markers and restores the screen size afterwards; the origin axes and the
  // cursor are left off the printout.
  if (pDC->IsPrinting()) {
    SetMarkerSize(kPrintMarkerSize);
    CTevraGraphView::OnDraw(pDC);
    SetMarkerSize(kMarkerSize);
    return;
  }
  CTevraGraphView::OnDraw(pDC);
  DrawOriginAxes(pDC);
  DrawRunCursor(m_nCursor, pDC);
}

void COptimizerGraphView::DrawRunCursor(int nRun, CDC* pDC) {
  double xLo = 0.0, xHi = 0.0, yLo = 0.0, yHi = 0.0;
  GetDataRange(&xLo, &xHi, &yLo, &yHi);
  CPoint bottom;
  CPoint top;
  if (!pDC || !DataToDevicePoint(nRun, yLo, &bottom) || !DataToDevicePoint(nRun, yHi, &top)) return;
  CPen pen(PS_DASH, kCursorWidth, RGB(255, 255, 255));
  CPen* oldPen = pDC->SelectObject(&pen);
  // The white XOR pen inverts whatever lies underneath, so the dashed cursor shows on any
  // background colour.
  const int oldMix = pDC->SetROP2(R2_XORPEN);
  pDC->MoveTo(bottom.x, bottom.y);
  pDC->LineTo(top.x, top.y);
  pDC->SetROP2(oldMix);
  pDC->SelectObject(oldPen);
}

// ---- Hints -----------------------------------------------------------------------------------

void COptimizerGraphView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  CTevraGraphView::OnUpdate(pSender, lHint, pHint);
  CCorvantManager* manager = Manager();
  if (!manager) return;
  switch (static_cast<int>(lHint)) {
    case HintOptimizerStarted:
      // A starting run moves both the cursor and the manager's selection to the latest run before
      // the grids reload.
      if (manager->GetLatestRun() >= 0) {
        m_nCursor = manager->GetLatestRun();
        manager->SetSelectedRun(m_nCursor);
      }
      UpdateAllViews(this, HintRunSelected);
      manager->UpdateEngineSelector();
      ShowProfilesInViewer();
      break;
    case HintOptimizerComplete:
      AddNextRunPoints();
      break;
    case HintOptimizerRunPoint:
      RefreshGraph();
      break;
    case HintOptimizerHistoryCleared:
      ResetGraph();
      break;
    default:
      break;
  }
}
