/*
 * Shows the current Monte Carlo measurement's run values as a density or a cumulative curve, and
 * keeps the Min and Max cursors in step with the manager. RefreshGraph collects the record's valid
 * runs into the histogram, builds the two curve lists from it, copies them into eight chart groups
 * and puts the cursors at the record's limits. ApplyStyle then picks which pair of groups, axis
 * titles and Y format show, and OnDraw calls it before every paint. The mouse and key handlers
 * move the active cursor through SetCursor, which writes the value into both this view and the
 * manager, and through PublishMovedCursors, which notifies the other views and marks the document
 * modified. OnUpdate rebuilds the graph on progress, statistics, measurement and settings hints,
 * and takes the cursors back from the record on limit and store hints.
 */
#include "montecarlo/MonteCarloGraphsView.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "app/document/AnalysisDump.h"
#include "app/manager/CorvantManager.h"
#include "app/run/WaitCursor.h"
#include "app/status/ManagerMessages.h"
#include "app/status/StatusOutput.h"
#include "foundation/types/ZWString.h"
#include "montecarlo/MonteCarloShared.h"
#include "montecarlo/MonteCarloSplitterFrame.h"
#include "montecarlo/stats/RunValues.h"
#include "platform/chart/PenWidth.h"
#include "platform/chart/SRGDisplayBase.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/WinThread.h"
#include "platform/win32/PathName.h"
#include "server/engines/montecarlo/MonteCarloPlan.h"

IMPLEMENT_DYNCREATE(CMonteCarloGraphsView, CTevraGraphView)

using namespace corvant::montecarlo;

BEGIN_MESSAGE_MAP(CMonteCarloGraphsView, CTevraGraphView)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_RBUTTONDOWN()
  ON_WM_KEYDOWN()
  ON_COMMAND(kGraphStyleCommand, OnGraphStyle)
  ON_UPDATE_COMMAND_UI(kGraphStyleCommand, OnUpdateGraphStyle)
  ON_COMMAND(kYUnitCommand, OnYUnit)
  ON_UPDATE_COMMAND_UI(kYUnitCommand, OnUpdateYUnit)
  ON_COMMAND(kGraphDumpCommand, OnGraphDump)
END_MESSAGE_MAP()

namespace {

// Strings of the titles.
constexpr UINT kDensityTitle = 3870;
constexpr UINT kCumulativeTitle = 3871;
constexpr UINT kRunsAxisTitle = 3872;
constexpr UINT kPercentAxisTitle = 3873;
// The X axis's label while no measurement is shown: blank, yet taking the
// line the measurement's name takes.
constexpr const char* kNoMeasurementAxisTitle = "     ";
// The graph's context menu: popup 7 of menu 260.
constexpr UINT kPopupMenu = 260;
constexpr int kGraphPopup = 7;
// Share of each histogram extreme's magnitude that FitXAxis adds beyond it: for an extreme of 200
// that is 1.
constexpr double kAxisMargin = 0.005;
// Share of the shown X range within which CursorNear counts a press as being on a cursor.
constexpr double kPickShare = 0.01;
// Share of the grid's X spacing that one arrow key moves the active cursor.
constexpr double kStepShare = 0.01;
// Share of the plot's height between hatch lines, used for both the horizontal and the vertical
// lines.
constexpr double kHatchShare = 0.15;
// Width of the cursor pen as passed to PenWidthOn; it is also the least pick distance in pixels,
// and it widens the press reach around the plot.
constexpr int kCursorWidth = 3;
// Pixels between a cursor line and its label.
constexpr int kLabelGap = 3;

// FLT_MIN and DBL_MAX are refused as cursor values, so SetCursor stores neither and DrawCursors
// draws neither.
bool IsPlaceable(double value) { return value != static_cast<double>(FLT_MIN) && value != DBL_MAX; }

// Where a cursor's label starts: outside the range the cursors enclose (Min
// to the left of its line, Max to the right), or on the inner side when the
// plot has no room for it outside.
int CursorLabelLeft(bool minimum, int line, int width, const CRect& plot) {
  // Example: a line at x 200 with a 30-pixel label in a plot starting at 180 gives left 167, which
  // is outside the plot, so a Min label moves to 203, inside the range.
  const int left = line - kLabelGap - width;
  const int right = line + kLabelGap;
  if (minimum) return left >= plot.left ? left : right;
  return right + width <= plot.right ? right : left;
}

// The bin count as the analysis reads it ("1e2" is 100, "10 bins" none); 0
// when it refuses the setting, so that the graph draws no other count.
int BinCount(const CString& text) {
  const corvant::server::SettingValue read =
      corvant::server::ReadSetting(corvant::server::montecarlo::BinsRule(), text.GetString());
  // A refused read yields 0, which RefreshGraph treats as nothing to draw; an accepted value is
  // truncated to an int.
  return read.Refused() ? 0 : static_cast<int>(*read.value);
}

}  // namespace

CMonteCarloGraphsView::CMonteCarloGraphsView() {
  // A press on a drawn point shows its tip.
  SetDragable(TRUE);
}

CQXMonteCarloData* CMonteCarloGraphsView::CurrentRecord() const {
  CCorvantManager* manager = Manager();
  if (!manager) return nullptr;
  // A negative index stands for no current measurement; any other index is used directly into the
  // manager's record list, so it must lie within that list.
  const int index = manager->GetCurrentMonteCarloSpecIndex();
  return index < 0 ? nullptr : &manager->GetMonteCarloData()[static_cast<std::size_t>(index)];
}

void CMonteCarloGraphsView::OnInitialUpdate() {
  CTevraGraphView::OnInitialUpdate();
  COLORREF color = GetTextColor();
  AddTitleLabel(CZWString(kDensityTitle), color, CRect(0, 0, 100, 15));
  AddXAxisLabel(kNoMeasurementAxisTitle, color, CRect(0, 90, 100, 100));
  AddYAxisLabel(CZWString(kRunsAxisTitle), color, CRect(0, 15, 10, 90));
  AddDisplay(kChartKind, kChartStyleBits, "%g", "%g");
  // The chart is emptied before the first fill; RefreshGraph may still draw nothing when there is
  // no manager, record or valid run.
  ResetGraph();
  RefreshGraph();
  SetWindowContextHelpId(kHelpId);
}

bool CMonteCarloGraphsView::ResetGraph() {
  GetGraph()->ClearData();
  // A measurement whose runs are still to come claims none in the title,
  // and the cursors and the axis of the one shown before are not its own:
  // left standing, the cursors would be published as its limits at the next
  // hint 22 or 41.
  m_histogram.Reset();
  m_dCursorMin = 0.0;
  m_dCursorMax = 0.0;
  // Resetting the X range to 0..0 keeps the previous measurement's axis from framing the next one.
  if (SRGDisplayBase* display = GetGraph()->GetDisplay(0)) display->SetRangeX(0.0, 0.0);
  m_density.clear();
  m_cumulative.clear();
  m_strHeader.Empty();
  return true;
}

bool CMonteCarloGraphsView::RefreshGraph() {
  CCorvantManager* manager = Manager();
  if (!manager) return false;
  // With no measurement to show (the last rows deleted), nothing of the
  // one shown before stays: neither its runs, nor their count, nor its name.
  if (manager->GetMonteCarloData().empty() || !CurrentRecord()) {
    ResetGraph();
    ApplyStyle();
    return false;
  }
  corvant::app::WaitCursor wait(*this);
  const int bins = BinCount(manager->GetMonteCarloSettings().GetBins());
  // A refused bin count returns before the reset, so the curves already shown stay on the chart.
  if (bins <= 0) return false;
  ResetGraph();
  CQXMonteCarloData* record = CurrentRecord();
  m_strHeader = manager->GetCurrentMonteCarloName();
  std::vector<double> samples;
  CollectValidRuns(record->GetResults(), samples);
  // When no run gave a value, the chart stays empty after the reset and ApplyStyle is not called
  // here; OnDraw applies the style at the next paint.
  if (samples.empty()) return false;
  m_histogram.SetData(samples, bins, false);
  const double lo = record->GetMinValue();
  const double hi = record->GetMaxValue();
  // The cursors start at the record's own minimum and maximum, not at the histogram's extremes; if
  // either is invalid, the histogram is filled but no curves are built.
  if (!IsValidRunValue(lo) || !IsValidRunValue(hi)) return false;
  m_dCursorMin = lo;
  m_dCursorMax = hi;
  // The axis is fitted first so that it holds the cursors; PublishCursors then skips cursors that
  // coincide.
  FitXAxis();
  PublishCursors();
  m_density = BuildDensityList(m_histogram);
  // Only the cumulative list goes through ThinStaircase with kMaxDrawnStairs; the density list is
  // kept whole.
  m_cumulative = ThinStaircase(BuildCumulativeList(m_histogram), kMaxDrawnStairs);
  // The percent base is the number of samples drawn, not the record's result count.
  FillGroups(static_cast<int>(samples.size()));
  ApplyStyle();
  return true;
}

void CMonteCarloGraphsView::FillGroups(int samples) {
  SRGraph* chart = GetGraph();
  // Multiplying a y by this gives its share of the samples in percent: with 400 samples, a bin of
  // 10 runs becomes 2.5. Zero samples give 0 rather than a division by zero.
  const double percent = samples > 0 ? 100.0 / samples : 0.0;
  auto fill = [&](const CurvePoints& points, int firstGroup) {
    // Each list fills four consecutive groups at the same indices: x, y, x again, and y in
    // percent.
    for (std::size_t i = 0; i < points.size(); ++i) {
      const int index = static_cast<int>(i);
      chart->SetValue(index, firstGroup, points[i].GetX());
      chart->SetValue(index, firstGroup + 1, points[i].GetY());
      chart->SetValue(index, firstGroup + 2, points[i].GetX());
      chart->SetValue(index, firstGroup + 3, points[i].GetY() * percent);
    }
  };
  fill(m_density, 0);
  fill(m_cumulative, 4);
  const COLORREF color = GetTraceColor(0);
  // All eight groups get the first trace's colour and the measurement's name. The density groups
  // and the cumulative groups get differently masked style bits, and the cumulative groups also
  // get a line two wide.
  for (int group = 0; group < 8; ++group) {
    SRGraphDataList* list = chart->GetSafeGroup(group);
    // A group for which the chart returns no list is skipped.
    if (!list) continue;
    SRGraphStyle& style = list->GetStyle();
    if (group < 4) {
      style.SetStyleBits((style.GetStyleBits() & ~0xD0u) | 0x120u);
    } else {
      style.SetStyleBits((style.GetStyleBits() & ~0xBu) | 0x4u);
      style.SetLineWidth(2);
    }
    style.SetLineColor(color);
    list->SetHeader(m_strHeader);
  }
}

int CMonteCarloGraphsView::GetShownGroup() const {
  // Density counts give 0, density percent 2, cumulative counts 4 and cumulative percent 6;
  // ApplyStyle shows that group and the next one.
  return (m_nGraphStyle == CumulativeGraph ? 4 : 0) + (m_nYUnit == PercentOfRuns ? 2 : 0);
}

CString CMonteCarloGraphsView::GetTitleText() const {
  CString title = CZWString(m_nGraphStyle == CumulativeGraph ? kCumulativeTitle : kDensityTitle);
  const int drawn = m_histogram.GetSampleCount();
  int start = 0;
  int runs = drawn;
  if (const CQXMonteCarloData* record = CurrentRecord()) {
    // atoi gives 0 for text that does not start with a number.
    start = std::atoi(record->GetStartingRun().GetString());
    // The larger of the drawn samples and the record's results is used, so runs without a value
    // still count in the range.
    runs = std::max(drawn, static_cast<int>(record->GetResults().size()));
  }
  // Example: starting run 1 with 500 results gives runs 1 to 500; if 480 were drawn, the title
  // adds "480 of 500 gave a value".
  const int last = std::max(0, start + runs - 1);
  // No drawn run, or a range that ends at 0 (start 0 with a single run, or a negative start),
  // leaves the bare title.
  if (drawn == 0 || last == 0) return title;
  // The graph draws the runs that gave a value: the range names every run,
  // and the count those drawn of them when some gave none.
  CString text;
  if (drawn == runs) {
    text.Format("%s (Runs: %d to %d)", title.GetString(), start, last);
  } else {
    text.Format("%s (Runs: %d to %d; %d of %d gave a value)", title.GetString(), start, last, drawn, runs);
  }
  return text;
}

void CMonteCarloGraphsView::ApplyStyle() {
  SRGraph* chart = GetGraph();
  const bool percent = m_nYUnit == PercentOfRuns;
  if (SRGraphLabel* title = chart->GetLabel(kTitleLabel)) title->SetText(GetTitleText());
  if (SRGraphLabel* yAxis = chart->GetLabel(kYAxisLabel)) {
    yAxis->SetText(CZWString(percent ? kPercentAxisTitle : kRunsAxisTitle));
  }
  if (SRGraphLabel* xAxis = chart->GetLabel(kXAxisLabel)) {
    // The X caption drops everything up to the first "::" of the header: "amp::gain" shows "gain".
    const int separator = m_strHeader.Find("::");
    xAxis->SetText(m_strHeader.IsEmpty() ? CString(kNoMeasurementAxisTitle)
                   : separator < 0       ? m_strHeader
                                         : m_strHeader.Mid(separator + 2));
  }
  if (SRGDisplayBase* display = chart->GetDisplay(0)) {
    const int group = GetShownGroup();
    // The scope takes the chosen group as x and the next group, its y, as y.
    display->SetScope({-1, -1, group, group + 1});
    // "%%" prints a literal percent sign after each Y value.
    display->SetFormatY(percent ? "%g%%" : "%g");
  }
}

void CMonteCarloGraphsView::SetGraphStyle(int style) {
  // Any value other than CumulativeGraph falls back to density, so the member only ever holds one
  // of the two enum values.
  m_nGraphStyle = style == CumulativeGraph ? CumulativeGraph : DensityGraph;
  ApplyStyle();
  Invalidate();
}

void CMonteCarloGraphsView::SetYUnit(int unit) {
  // Likewise, anything other than PercentOfRuns means counts of runs.
  m_nYUnit = unit == PercentOfRuns ? PercentOfRuns : NumberOfRuns;
  ApplyStyle();
  Invalidate();
}

int CMonteCarloGraphsView::HideTrace(const CString& traceName, BOOL) {
  // The visibility flag is ignored: the whole graph is rebuilt from the current record.
  RefreshGraph();
  Invalidate();
  return GetTraceIndex(traceName) + 1;
}

void CMonteCarloGraphsView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  CTevraGraphView::OnUpdate(pSender, lHint, pHint);
  // Limit and store hints move only the cursors and keep the curves; the other four hints rebuild
  // the whole graph.
  switch (static_cast<int>(lHint)) {
    case HintMonteCarloProgress:
    case HintMonteCarloStatistics:
    case HintCurrentMeasurement:
    case HintSettingsSheetClosed:
      RefreshGraph();
      break;
    case HintLimitsEdited:
    case HintStoreGrids:
      TakeCursorsFromRecord();
      break;
    default:
      break;
  }
}

// ---- Cursors ----------------------------------------------------------------------

bool CMonteCarloGraphsView::SetCursor(int cursor, double value) {
  // Only cursor 1 is Min; any other number, not just 2, sets Max.
  if (!IsPlaceable(value)) return false;
  (cursor == 1 ? m_dCursorMin : m_dCursorMax) = value;
  if (CCorvantManager* manager = Manager()) {
    // The manager keeps its own value for the other cursor, not this view's, so only the named
    // cursor changes there.
    manager->SetMonteCarloCursors(cursor == 1 ? value : manager->GetMonteCarloCursorMin(),
                                  cursor == 1 ? manager->GetMonteCarloCursorMax() : value);
  }
  return true;
}

void CMonteCarloGraphsView::PublishCursors() {
  // Coinciding cursors, such as the zeros left by ResetGraph, are not sent to the manager or to
  // the other views.
  if (m_dCursorMax == m_dCursorMin) return;
  if (CCorvantManager* manager = Manager()) manager->SetMonteCarloCursors(m_dCursorMin, m_dCursorMax);
  UpdateAllViews(this, HintCursorsMoved);
}

void CMonteCarloGraphsView::PublishMovedCursors() {
  PublishCursors();
  if (CDocument* document = GetDocument()) document->SetModifiedFlag(TRUE);
}

void CMonteCarloGraphsView::TakeCursorsFromRecord() {
  CQXMonteCarloData* record = CurrentRecord();
  if (!record) return;
  const double minimum = record->GetMin().GetValue();
  const double maximum = record->GetMax().GetValue();
  // Limits that are not strictly ordered (equal, reversed or NaN) leave the cursors where they are
  // and republish them.
  if (!(maximum > minimum)) {
    PublishCursors();
    return;
  }
  const bool first = SetCursor(1, minimum);
  const bool second = SetCursor(2, maximum);
  // When both values are taken, the axis is refitted around them and nothing is published, since
  // SetCursor has already updated the manager; otherwise the cursors as they now stand are
  // published.
  if (first && second) FitXAxis();
  else PublishCursors();
  Invalidate();
}

void CMonteCarloGraphsView::FitXAxis() {
  const double min = m_histogram.m_dMin;
  const double max = m_histogram.m_dMax;
  // Half a per cent of each extreme's size beyond it, so that the outer bars
  // stand clear of the frame whatever the extremes' signs.
  const double lo = min - kAxisMargin * std::fabs(min);
  const double hi = max + kAxisMargin * std::fabs(max);
  if (!IsValidRunValue(lo) || !IsValidRunValue(hi)) return;
  // The axis also stretches to hold cursors beyond the histogram: a histogram from 10 to 20 with
  // Min at 10 and Max at 25 gives an axis from 9.95 to 25.
  const double from = std::min(lo, m_dCursorMin);
  const double to = std::max(hi, m_dCursorMax);
  SRGDisplayBase* display = GetGraph()->GetDisplay(0);
  // An empty span, such as all samples and both cursors at 0, leaves the axis unchanged.
  if (!display || !(to > from)) return;
  display->SetRangeX(from, to);
  Invalidate();
}

int CMonteCarloGraphsView::CursorNear(const CPoint& point) const {
  const SRGDisplayBase* display = const_cast<CMonteCarloGraphsView*>(this)->GetGraph()->GetDisplay(0);
  if (!display || !display->GetMapX().IsValid()) return 0;
  // Within 1 % of the axis, and never closer than the drawn line is wide, so
  // that a narrow window still lets the user take hold of a cursor.
  const double x = display->GetMapX().FromDevice(point.x);
  // This is the data width of one pixel at the point, so that the least pick distance can be set
  // in pixels.
  const double perPixel = std::fabs(display->GetMapX().FromDevice(point.x + 1) - x);
  // On a 0 to 200 axis the reach is 2 units, unless three pixels span more than that.
  const double pick = std::max(kPickShare * display->GetZoomStateX().Range(), kCursorWidth * perPixel);
  // Min is tested first, so when both cursors are within reach a press picks Min.
  if (std::fabs(x - m_dCursorMin) <= pick) return 1;
  if (std::fabs(x - m_dCursorMax) <= pick) return 2;
  return 0;
}

bool CMonteCarloGraphsView::HasCursorsToMove() {
  return m_histogram.GetSampleCount() > 0 && GetGraph()->GetDisplay(0) && GetGraph()->GetDataCount(GetShownGroup()) > 0;
}

void CMonteCarloGraphsView::ClickAt(const CPoint& point) {
  const SRGDisplayBase* display = GetGraph()->GetDisplay(0);
  // The display is dereferenced only after HasCursorsToMove has confirmed that it exists.
  if (!HasCursorsToMove() || !IsPointInPlotArea(point) || !display->GetMapX().IsValid()) return;
  const double x = display->GetMapX().FromDevice(point.x);
  // A click near a cursor only makes it active; a cursor moves only on a click away from both.
  if (const int near = CursorNear(point)) {
    m_nActiveCursor = near;
  } else {
    // A click beyond the other cursor is ignored rather than crossing it: Min may not go right of
    // Max, and Max may not go left of Min.
    const bool allowed = m_nActiveCursor == 1 ? x <= m_dCursorMax : x >= m_dCursorMin;
    if (!allowed || !SetCursor(m_nActiveCursor, x)) return;
    PublishMovedCursors();
  }
  Invalidate();
}

void CMonteCarloGraphsView::DragActiveCursorTo(const CPoint& point) {
  const SRGDisplayBase* display = GetGraph()->GetDisplay(0);
  if (!display || !display->GetMapX().IsValid()) return;
  // The cursor stays on the plot and on its side of the other one.
  const CScale& shown = display->GetZoomStateX();
  double x = std::clamp(display->GetMapX().FromDevice(point.x), shown.GetMin(), shown.GetMax());
  x = m_nActiveCursor == 1 ? std::min(x, m_dCursorMax) : std::max(x, m_dCursorMin);
  // An unchanged position publishes nothing, so pushing against the other cursor or the plot's
  // edge does not mark the document modified again.
  if (x == (m_nActiveCursor == 1 ? m_dCursorMin : m_dCursorMax) || !SetCursor(m_nActiveCursor, x)) return;
  PublishMovedCursors();
  Invalidate();
}

void CMonteCarloGraphsView::StepActiveCursor(bool right) {
  double dx = 0.0;
  double dy = 0.0;
  GetGridSpacing(&dx, &dy);
  const double current = m_nActiveCursor == 1 ? m_dCursorMin : m_dCursorMax;
  // With grid lines every 50 units, one key press moves the cursor by 0.5.
  const double value = current + (right ? 1.0 : -1.0) * kStepShare * dx;
  const SRGDisplayBase* display = GetGraph()->GetDisplay(0);
  CPoint at;
  // A step that would take the cursor out of the plot area is dropped.
  if (!display || !DataToDevicePoint(value, display->GetMinScaleY(), &at) || !IsPointInPlotArea(at)) return;
  // Reaching or passing the other cursor hands the activity to it instead of moving: stepping Min
  // right onto Max makes Max active, and the next press moves Max.
  if (m_nActiveCursor == 1 && value >= m_dCursorMax) {
    m_nActiveCursor = 2;
  } else if (m_nActiveCursor == 2 && value <= m_dCursorMin) {
    m_nActiveCursor = 1;
  } else if (SetCursor(m_nActiveCursor, value)) {
    PublishMovedCursors();
  }
  Invalidate();
}

// ---- Drawing ----------------------------------------------------------------------

const CRect* CMonteCarloGraphsView::PlotRect() const {
  const SRGDisplayBase* display = const_cast<CMonteCarloGraphsView*>(this)->GetGraph()->GetDisplay(0);
  return display ? &display->GetDisplayRect() : nullptr;
}

void CMonteCarloGraphsView::OnDraw(CDC* pDC) {
  // The style is applied at every paint, so the titles, groups and format follow the current
  // style, unit and record.
  ApplyStyle();
  CTevraGraphView::OnDraw(pDC);
  // The origin axes are left out of printed output.
  if (!pDC->IsPrinting()) DrawOriginAxes(pDC);
  // The cursors and the hatch are drawn after the base class, on top of the chart.
  DrawCursors(m_dCursorMin, m_dCursorMax, pDC);
  DrawRestrictedHatch(pDC);
}

void CMonteCarloGraphsView::DrawCursors(double minimum, double maximum, CDC* pDC) {
  const CRect* plot = PlotRect();
  if (!pDC || !plot || !(minimum < maximum) || !IsPlaceable(minimum) || !IsPlaceable(maximum)) return;
  const SRGDisplayBase* display = GetGraph()->GetDisplay(0);
  // The mix mode combines the pen with the inverse of the screen (pen OR NOT destination). It is
  // restored after both cursors, together with the background mode, the text colour and the font.
  const int oldMix = pDC->SetROP2(R2_MERGEPENNOT);
  const int oldBackground = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldText = pDC->SetTextColor(GetTextColor());
  // The labels read as the axis's caption does.
  SRGraphLabel* caption = GetGraph()->GetLabel(kXAxisLabel);
  CFont* oldFont = caption ? pDC->SelectObject(caption->GetFont()) : nullptr;
  for (int cursor = 1; cursor <= 2; ++cursor) {
    CPoint at;
    // A cursor outside the plot's horizontal span is skipped together with its label, for example
    // when the axis is zoomed away from it.
    if (!DataToDevicePoint(cursor == 1 ? minimum : maximum, display->GetMinScaleY(), &at) || at.x < plot->left ||
        at.x > plot->right) {
      continue;
    }
    // Only the active cursor on screen is red; printed cursors are both black.
    const bool red = cursor == m_nActiveCursor && !pDC->IsPrinting();
    CPen pen(PS_SOLID, corvant::chart::PenWidthOn(pDC, kCursorWidth), red ? RGB(255, 0, 0) : RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(at.x, plot->top);
    pDC->LineTo(at.x, plot->bottom);
    pDC->SelectObject(oldPen);
    const CString label = cursor == 1 ? "Min" : "Max";
    const CSize extent = pDC->GetTextExtent(label);
    // Labels sit against the plot's bottom edge, one text height above it.
    pDC->TextOut(CursorLabelLeft(cursor == 1, at.x, extent.cx, *plot), plot->bottom - extent.cy, label);
  }
  if (caption) pDC->SelectObject(oldFont);
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(oldBackground);
  pDC->SetROP2(oldMix);
}

void CMonteCarloGraphsView::DrawRestrictedHatch(CDC* pDC) {
  CCorvantManager* manager = Manager();
  const SRGDisplayBase* display = GetGraph()->GetDisplay(0);
  const CRect* plot = PlotRect();
  // Hatching needs the manager to restrict the calculation to the cursors, and the cursors to be
  // strictly ordered.
  if (!manager || !manager->IsRestrictedToCursors() || !display || !plot || !(m_dCursorMax > m_dCursorMin)) return;
  const CScale& shown = display->GetZoomStateX();
  // The hatched span is the cursors' range clipped to the part of the axis that is shown.
  const double from = std::max(shown.GetMin(), m_dCursorMin);
  const double to = std::min(shown.GetMax(), m_dCursorMax);
  CPoint left;
  CPoint right;
  if (!(to > from) || !DataToDevicePoint(from, display->GetMinScaleY(), &left) ||
      !DataToDevicePoint(to, display->GetMinScaleY(), &right)) {
    return;
  }
  // A 200-pixel plot gets lines every 30 pixels; the floor of 1 keeps both loops finite on a tiny
  // plot.
  const int spacing = std::max(1, static_cast<int>(kHatchShare * plot->Height()));
  CPen pen(PS_SOLID, corvant::chart::PenWidthOn(pDC, 1), RGB(128, 128, 128));
  CPen* oldPen = pDC->SelectObject(&pen);
  for (int y = plot->top; y <= plot->bottom; y += spacing) {
    pDC->MoveTo(left.x, y);
    pDC->LineTo(right.x, y);
  }
  for (int x = left.x; x <= right.x; x += spacing) {
    pDC->MoveTo(x, plot->top);
    pDC->LineTo(x, plot->bottom);
  }
  pDC->SelectObject(oldPen);
}

CString CMonteCarloGraphsView::TipFor(int nIndex) const {
  const bool cumulative = m_nGraphStyle == CumulativeGraph;
  // The step comes from the list of the shown style, at the index the chart reported.
  const std::optional<CurveStep> step =
      cumulative ? CumulativeStepAt(m_cumulative, nIndex) : DensityStepAt(m_density, nIndex);
  if (!step) return CString();
  CurveStep shown = *step;
  // Percent tips use the same base as FillGroups: 5 runs out of 200 read 2.5.
  if (m_nYUnit == PercentOfRuns && m_histogram.GetSampleCount() > 0) shown.y *= 100.0 / m_histogram.GetSampleCount();
  return FormatStepTip(CZWString(m_nYUnit == PercentOfRuns ? kPercentAxisTitle : kRunsAxisTitle), shown);
}

void CMonteCarloGraphsView::ShowDragTip(const SRGraphData* pItem, int nIndex, int nGroup) {
  // Tips are shown only for points of the group that GetShownGroup names.
  if (!pItem || nGroup != GetShownGroup()) return;
  const CString text = TipFor(nIndex);
  if (text.IsEmpty()) return;
  CPoint at = GetLastMousePoint();
  ClientToScreen(&at);
  GetTipWnd().Show(text, at, this);
}

// ---- Mouse, keys and commands --------------------------------------------------------

void CMonteCarloGraphsView::OnLButtonDown(UINT nFlags, CPoint point) {
  CTevraGraphView::OnLButtonDown(nFlags, point);
  // The cursors start at the extremes, on the plot's frame: a press there
  // takes hold of them too.
  CRect reach = PlotRect() ? *PlotRect() : CRect();
  // An absent plot gives an empty rectangle, which contains no point, so no cursor is taken.
  reach.InflateRect(kCursorWidth + 1, 0);
  m_nDraggedCursor = HasCursorsToMove() && reach.PtInRect(point) ? CursorNear(point) : 0;
  if (m_nDraggedCursor == 0) return;
  m_nActiveCursor = m_nDraggedCursor;
  Invalidate();
}

void CMonteCarloGraphsView::OnMouseMove(UINT nFlags, CPoint point) {
  // While a cursor is held with the button down, mouse moves go only to it and are not passed to
  // the base class.
  if (m_nDraggedCursor != 0 && IsButtonDown()) {
    DragActiveCursorTo(point);
    return;
  }
  CTevraGraphView::OnMouseMove(nFlags, point);
}

void CMonteCarloGraphsView::OnLButtonUp(UINT nFlags, CPoint point) {
  CTevraGraphView::OnLButtonUp(nFlags, point);
  // A press on a cursor picked it, and a drag has moved it already.
  if (std::exchange(m_nDraggedCursor, 0) != 0) return;
  // A release that the base class saw as the end of a drag is not a click.
  if (GetMouseState() != kMouseDragged) ClickAt(point);
}

void CMonteCarloGraphsView::OnRButtonDown(UINT, CPoint point) {
  CMenu menu;
  // If the menu or the popup cannot be loaded, nothing is shown.
  CMenu* popup = menu.LoadMenu(kPopupMenu) ? menu.GetSubMenu(kGraphPopup) : nullptr;
  if (!popup) return;
  ClientToScreen(&point);
  // The main window owns the popup, so its commands go through the main window.
  popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, AfxGetMainWnd());
}

void CMonteCarloGraphsView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  switch (nChar) {
    case VK_TAB:
      // Tab switches panes through the splitter frame and is not passed to the base class, even
      // when the parent is some other frame.
      if (auto* frame = dynamic_cast<CMonteCarloSplitterFrame*>(GetParentFrame())) frame->CycleActivePane();
      return;
    case VK_LEFT:
    case VK_RIGHT:
      StepActiveCursor(nChar == VK_RIGHT);
      return;
    default:
      CTevraGraphView::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}

void CMonteCarloGraphsView::OnGraphStyle() {
  SetGraphStyle(m_nGraphStyle == DensityGraph ? CumulativeGraph : DensityGraph);
}

void CMonteCarloGraphsView::OnUpdateGraphStyle(CCmdUI* pCmdUI) {
  // The item names the style that the command would switch to.
  pCmdUI->SetText(m_nGraphStyle == DensityGraph ? "&CDF Graph" : "&PDF Graph");
}

void CMonteCarloGraphsView::OnYUnit() { SetYUnit(m_nYUnit == NumberOfRuns ? PercentOfRuns : NumberOfRuns); }

void CMonteCarloGraphsView::OnUpdateYUnit(CCmdUI* pCmdUI) {
  // Likewise, the item names the unit that the command would switch to.
  pCmdUI->SetText(m_nYUnit == NumberOfRuns ? "Percent Y-axis" : "Absolute Y-axis");
}

void CMonteCarloGraphsView::OnGraphDump() { WriteDumpFile(); }

void CMonteCarloGraphsView::WriteDumpFile() {
  CCorvantManager* manager = Manager();
  if (!manager) return;
  const std::string path =
      corvant::app::AnalysisDumpPath(manager->GetProfilePath(), corvant::app::kMonteCarloDumpSuffix);
  // An empty path writes nothing and reports nothing.
  if (path.empty()) return;
  const std::string problem =
      corvant::app::WriteAnalysisDump(path, FormatDump(BuildDensityList(m_histogram), BuildCumulativeList(m_histogram)),
                                      corvant::app::AnalysisDumpOverwrites(), manager->GetProfilePath());
  // The user asked for the file: they are told where it is, or why it is not.
  const std::string text =
      problem.empty() ? "The graph's curves were written to " + corvant::platform::ToNativePath(path) + "." : problem;
  corvant::app::PrintOutput(problem.empty() ? OutputNote : OutputError, text.c_str());
}
