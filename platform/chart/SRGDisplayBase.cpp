/*
 * Lays a display out in the chart's area and answers point queries from that layout. Place works
 * in order: device rectangle, prepared range, data extents, Y ticks and numbers (the widest sets
 * the left margin), plot rectangle, X ticks and numbers, the axis maps, then tick points and
 * number boxes placed through those maps. EvaluatePosition reads only what the last Place stored.
 */
#include "platform/chart/SRGDisplayBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/chart/AxisFormat.h"
#include "platform/chart/SRGraph.h"

namespace {

// Room per tick interval, so that the axis numbers do not crowd.
constexpr int kPixelsPerYInterval = 40;
constexpr int kPixelsPerXInterval = 80;
constexpr int kMaxIntervals = 10;
// Pixels between a tick mark's end and its number.
constexpr int kLabelGap = 3;

// Example: 250 pixels give 250 / 40 = 6 Y intervals; 30 pixels give 0, raised to 1; 2000 pixels
// give 25 X intervals, capped at 10.
int IntervalsFor(int pixels, int perInterval) { return std::clamp(pixels / perInterval, 1, kMaxIntervals); }

}  // namespace

// The smallest and largest value an axis has to show.
struct SRGDisplayBase::Extent {
  bool log = false;
  bool any = false;
  double lo = std::numeric_limits<double>::infinity();
  double hi = -std::numeric_limits<double>::infinity();

  void Add(const SRGraphData* item) {
    if (!item || !item->IsShown()) return;
    const double value = item->GetValue();
    // Non-finite values are left out, and so are values at or below 0 on a logarithmic extent.
    if (!std::isfinite(value) || (log && value <= 0.0)) return;
    any = true;
    lo = std::min(lo, value);
    hi = std::max(hi, value);
  }

  // The scale shown: a zoom scale, else the range limits, else the data
  // widened to whole steps.
  SRGTickValues Ticks(const CScale& zoom, const CScale& range, int maxIntervals) const {
    const auto ticks = log ? SRGDecadeTicks : SRGLinearTicks;
    if (!zoom.IsEmpty()) return ticks(zoom.GetMin(), zoom.GetMax(), maxIntervals, false);
    if (range.GetMax() > range.GetMin()) return ticks(range.GetMin(), range.GetMax(), maxIntervals, false);
    if (any) return ticks(lo, hi, maxIntervals, true);
    // With no zoom, no range limits and no usable value, the result is a default SRGTickValues
    // with no values.
    return {};
  }
};

SRGDisplayBase::SRGDisplayBase() : SRGraphTitle(SRG_COMPONENT_DISPLAY) { SetFontSize(8); }

bool SRGDisplayBase::IsLogX() const {
  if (SRGHasOwnLogXFlag(GetChartKind())) return (m_dwSecondStyle & SRG_STYLE2_LOGX) != 0;
  return (m_dwAxisStyle & SRG_AXIS_LOG) != 0;
}

bool SRGDisplayBase::IsLogY() const { return (m_dwAxisStyle & SRG_AXIS_LOG) != 0; }

void SRGDisplayBase::PrepareRange() {
  const SRGraph* chart = GetParent();
  const int groups = chart ? chart->GetGroupCount() : 0;
  SRGPreparedRange& range = m_prepared;
  // A negative scope end is open. Example: groups 2 to -1 on a chart of 5 give firstGroup 2,
  // lastGroup 4 and groupCount 3.
  range.firstGroup = std::max(m_scope.firstGroup, 0);
  const int lastGroup = m_scope.lastGroup >= 0 ? std::min(m_scope.lastGroup, groups - 1) : groups - 1;
  range.groupCount = std::max(0, lastGroup - range.firstGroup + 1);
  range.firstIndex = std::max(m_scope.firstIndex, 0);
  // No group holds an item past the longest shown one, so a closed end beyond
  // it ends there too.
  int count = 0;
  for (int g = range.firstGroup; g <= lastGroup; ++g) count = std::max(count, chart->GetDataCount(g));
  // Example: a longest shown group of 8 items with scope indexes 3 to 20 gives lastIndex 7 and
  // pointCount 5.
  range.lastIndex = m_scope.lastIndex < 0 ? count - 1 : std::min(m_scope.lastIndex, count - 1);
  range.pointCount = std::max(0, range.lastIndex - range.firstIndex + 1);
}

void SRGDisplayBase::CollectExtents(Extent& xs, Extent& ys) const {
  const SRGraph* chart = GetParent();
  if (!chart) return;
  const SRGPreparedRange& range = m_prepared;
  const int endGroup = range.firstGroup + range.groupCount;
  // Indexed kinds collect only Y values, from every shown group, since X is the item's index.
  if (SRGIsIndexedKind(GetChartKind())) {
    for (int g = range.firstGroup; g < endGroup; ++g) {
      for (int i = range.firstIndex; i <= range.lastIndex; ++i) ys.Add(chart->GetData(i, g));
    }
    return;
  }
  // Other kinds read groups in pairs: X from the even group and Y from the group after it. An
  // unpaired last group adds nothing.
  for (int g = range.firstGroup; g + 1 < endGroup; g += 2) {
    for (int i = range.firstIndex; i <= range.lastIndex; ++i) {
      xs.Add(chart->GetData(i, g));
      ys.Add(chart->GetData(i, g + 1));
    }
  }
}

void SRGDisplayBase::Place(const CRect& area) {
  const CRect display = ToDevice(GetRect(), area);
  SetDeviceRect(display);
  PrepareRange();
  const bool indexed = SRGIsIndexedKind(GetChartKind());
  Extent xs;
  Extent ys;
  xs.log = !indexed && IsLogX();
  ys.log = !indexed && IsLogY();
  CollectExtents(xs, ys);

  // The Y numbers decide how much room the plot leaves on its left.
  const int lineHeight = TextExtent("0").cy;
  const int tick = static_cast<int>(GetTickSize());
  // Y intervals are fitted to the display height less two text lines, before the plot rectangle
  // exists.
  const SRGTickValues yTicks =
      ys.Ticks(m_zoomScaleY, m_rangeY, IntervalsFor(display.Height() - 2 * lineHeight, kPixelsPerYInterval));
  m_zoomStateY = yTicks.scale;
  m_yLabels = MakeLabels(yTicks.values, m_strFormatY, false);
  int widest = 0;
  for (const SRGAxisLabel& label : m_yLabels) widest = std::max(widest, label.box.Width());
  // The left margin holds the widest Y number plus tick and gap, and the top leaves half a line.
  // The right leaves a line, and the bottom leaves a line plus tick and gap.
  m_plotRect = CRect(display.left + widest + tick + kLabelGap, display.top + lineHeight / 2, display.right - lineHeight,
                     display.bottom - lineHeight - tick - kLabelGap);
  // A display too small for its margins gets a plot of zero width or height instead of an inverted
  // one.
  m_plotRect.right = std::max(m_plotRect.left, m_plotRect.right);
  m_plotRect.bottom = std::max(m_plotRect.top, m_plotRect.bottom);

  const int xIntervals = IntervalsFor(m_plotRect.Width(), kPixelsPerXInterval);
  const SRGTickValues xTicks = indexed ? SRGIndexTicks(m_prepared.firstIndex, m_prepared.lastIndex, xIntervals)
                                       : xs.Ticks(m_zoomScaleX, m_rangeX, xIntervals);
  m_zoomStateX = xTicks.scale;
  m_xLabels = MakeLabels(xTicks.values, m_strFormatX, indexed);

  // Indexed kinds round to the nearest pixel, as the views' own mapping of
  // their cursors does; kinds with X values cut, as their data drawing does.
  const double bias = indexed ? 0.5 : 0.0;
  m_mapX = SRGAxisMap(m_zoomStateX, xs.log, m_plotRect.left, m_plotRect.Width(), bias);
  // Y starts at the plot bottom with a negative length, so larger values lie higher.
  m_mapY = SRGAxisMap(m_zoomStateY, ys.log, m_plotRect.bottom, -m_plotRect.Height(), bias);
  PlaceTicksAndLabels();
}

std::vector<SRGAxisLabel> SRGDisplayBase::MakeLabels(const std::vector<double>& values, const CString& format,
                                                     bool indexes) const {
  std::vector<SRGAxisLabel> labels;
  labels.reserve(values.size());
  for (double value : values) {
    SRGAxisLabel label;
    label.value = value;
    // An indexed axis is numbered with the labels of the first group's items
    // where they have one.
    const SRGraphData* item =
        indexes && GetParent() ? GetParent()->GetData(static_cast<int>(value), m_prepared.firstGroup) : nullptr;
    label.text = item && !item->GetAnnotation().IsEmpty() ? item->GetAnnotation() : SRGFormatAxisValue(format, value);
    // Measured once here; placing the label only moves its box.
    label.box = CRect(CPoint(0, 0), TextExtent(label.text));
    labels.push_back(label);
  }
  return labels;
}

void SRGDisplayBase::PlaceTicksAndLabels() {
  const int tick = static_cast<int>(GetTickSize());
  m_yTicks = SRGTickList{true, {}};
  m_xTicks = SRGTickList{false, {}};
  // An axis that cannot place values shows no numbers either.
  if (!m_mapY.IsValid()) m_yLabels.clear();
  if (!m_mapX.IsValid()) m_xLabels.clear();
  for (SRGAxisLabel& label : m_yLabels) {
    const int y = m_mapY.ToDevice(label.value);
    m_yTicks.points.emplace_back(m_plotRect.left, y);
    const CSize extent = label.box.Size();
    const int right = m_plotRect.left - tick - kLabelGap;
    // Each Y number is right-aligned before its tick and centred on it. Example: plot left 50,
    // tick 4 and text 20 by 12 at y 100 give x 23 to 43 and y 94 to 106.
    label.box = CRect(CPoint(right - extent.cx, y - extent.cy / 2), extent);
  }
  for (SRGAxisLabel& label : m_xLabels) {
    const int x = m_mapX.ToDevice(label.value);
    m_xTicks.points.emplace_back(x, m_plotRect.bottom);
    const CSize extent = label.box.Size();
    label.box = CRect(CPoint(x - extent.cx / 2, m_plotRect.bottom + tick + kLabelGap), extent);
  }
}

void SRGDisplayBase::EvaluatePosition(const CPoint& point, SRGraphPosition& position) const {
  // Kinds with X values fill x and y only when both maps are valid, and leave index and group as
  // they came.
  position.selectionShape = SRG_SELECT_RECT;
  if (!SRGIsIndexedKind(GetChartKind())) {
    if (m_mapX.IsValid() && m_mapY.IsValid()) {
      position.x = m_mapX.FromDevice(point.x);
      position.y = m_mapY.FromDevice(point.y);
    }
    return;
  }
  const SRGPreparedRange& range = m_prepared;
  if (range.pointCount < 1) return;
  int index = range.firstIndex;
  if (m_mapX.IsValid()) {
    // The nearest index, held within the shown range. Example: a pixel reading 4.6 gives index 5,
    // and one past the last index gives the last.
    const double nearest = std::floor(m_mapX.FromDevice(point.x) + 0.5);
    index = static_cast<int>(std::clamp(nearest, static_cast<double>(range.firstIndex),
                                        static_cast<double>(range.lastIndex)));
  }
  position.index = index;
  int hitIndex = 0;
  int hitGroup = 0;
  // A data hit inside the shown groups and indexes replaces the nearest index and also sets the
  // group; any other hit is ignored.
  if (GetParent() && GetParent()->HitTestData(point, &hitIndex, &hitGroup) && hitGroup >= range.firstGroup &&
      hitGroup < range.firstGroup + range.groupCount && hitIndex >= range.firstIndex && hitIndex <= range.lastIndex) {
    position.index = hitIndex;
    position.group = hitGroup;
  }
}
