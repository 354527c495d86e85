/*
 * Overrides two drawing stages of the chart library's display. DrawClassicAxis fills the plot and
 * draws the tick marks, the dotted grid lines and the frame, then puts back the brush and pen it
 * selected. DrawScatterData takes the prepared range group pair by group pair, X values then Y
 * values. It maps each pair of values to a device point, records that point on the chart and joins
 * the points as bars or as lines.
 */
#include "core/chart/TevraGraphDisplay.h"

#include <algorithm>
#include <utility>

#include "platform/chart/SRGraph.h"

namespace {

// The first group of the display's range below this draws bars, from it on lines.
constexpr int kFirstLineGroup = 4;

}  // namespace

void CTevraGraphDisplay::DrawClassicAxis(CDC* dc) {
  const CRect& plot = GetDisplayRect();
  const DWORD axis = GetAxisStyle();
  CGdiObject* oldBrush = nullptr;
  if (axis & SRG_AXIS_FILL) {
    CBrush interior(GetInteriorColor());
    oldBrush = dc->SelectObject(&interior);
    // With no pen, the extra pixel on the right and bottom lets the fill cover the plot's last
    // column and row.
    CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
    dc->Rectangle(plot.left, plot.top, plot.right + 1, plot.bottom + 1);
    dc->SelectObject(oldPen);
    // The interior brush is destroyed at the end of this block, so it is swapped out here;
    // oldBrush still holds the brush selected before the call.
    dc->SelectStockObject(NULL_BRUSH);
  } else {
    oldBrush = dc->SelectStockObject(NULL_BRUSH);
  }

  const SRGTickList* yTicks = GetptrYTicks();
  const SRGTickList* xTicks = GetptrXTicks();
  for (const auto& [ticks, hidden] : {std::pair{yTicks, (axis & SRG_AXIS_NO_YTICKS) != 0},
                                      std::pair{xTicks, (axis & SRG_AXIS_NO_XTICKS) != 0}}) {
    // A tick list without points draws nothing and is skipped.
    if (hidden || ticks->points.empty()) continue;
    SRGTickMarks marks;
    marks.SetptrTickPositionList(ticks);
    marks.SetMajorTickSize(static_cast<int>(GetTickSize()));
    marks.SetMajorTickColor(GetLineColor());
    marks.Draw(dc);
  }

  // A dotted pen one pixel wide in the grid colour. Horizontal lines sit at the y positions of the
  // y ticks, and vertical lines at the x positions of the x ticks.
  CPen* oldPen = dc->SelectObject(GetPen(dc, PS_DOT, 1, GetGridColor()));
  if (!(axis & SRG_AXIS_NO_HGRID)) {
    for (const CPoint& tick : yTicks->points) {
      dc->MoveTo(plot.left, tick.y);
      dc->LineTo(plot.right, tick.y);
    }
  }
  if (!(axis & SRG_AXIS_NO_VGRID)) {
    for (const CPoint& tick : xTicks->points) {
      dc->MoveTo(tick.x, plot.bottom);
      dc->LineTo(tick.x, plot.top);
    }
  }
  dc->SelectObject(oldPen);
  // The frame is drawn after the grid lines, so it lies over their ends.
  DrawFrame(dc);
  dc->SelectObject(oldBrush);
}

void CTevraGraphDisplay::DrawScatterData(CDC* dc) {
  const CScale& xScale = GetZoomStateX();
  const CScale& yScale = GetZoomStateY();
  // Scales that are all 0 mean nothing has been scaled yet.
  if (xScale.GetMin() == 0.0 && xScale.GetMax() == 0.0 && yScale.GetMin() == 0.0 && yScale.GetMax() == 0.0) return;
  const SRGAxisMap& mapX = GetMapX();
  const SRGAxisMap& mapY = GetMapY();
  SRGraph* chart = GetParent();
  if (!mapX.IsValid() || !mapY.IsValid() || !SRGIsScatterKind(GetChartKind()) || !chart) return;

  const SRGPreparedRange& range = GetPrepared();
  // Bars or lines are chosen once for the whole display, from its first group.
  const bool bars = range.firstGroup < kFirstLineGroup;
  CPoint remembered(0, 0);
  // The groups are taken in pairs. Example: firstGroup 4 and groupCount 4 give the pairs (4, 5)
  // and (6, 7).
  for (int i = 0; i < range.groupCount; i += 2) {
    const int xGroup = range.firstGroup + i;
    const int yGroup = xGroup + 1;
    // The count is limited by the X group's data after firstIndex and by the length of the range.
    // Example: 10 values and a range of 2 to 5 give min(8, 4) = 4.
    const int n = std::min(chart->GetDataCount(xGroup) - std::max(range.firstIndex, 0),
                           range.lastIndex - range.firstIndex + 1);
    bool firstOfLine = true;
    for (int j = 0; j < n; ++j) {
      const int index = range.firstIndex + j;
      const SRGraphData* a = chart->GetData(index, xGroup);
      const SRGraphData* b = chart->GetData(index, yGroup);
      // A pair with a missing or null value is skipped, but j still advances; in line mode the
      // line joins the points on either side of it.
      if (!a || a->IsNull() || !b || b->IsNull()) continue;
      const CPoint at(mapX.ToDevice(a->GetValue()), mapY.ToDevice(b->GetValue()));
      chart->RecordPosition(index, xGroup, at);
      const SRGraphStyle& style = chart->GetItemStyle(index, xGroup);
      if (bars) {
        // Bars: an even j only remembers its point, and the next odd j draws a bar from that point
        // to its own.
        if (j % 2 == 1) DrawBar(dc, remembered, at, style);
      } else if (!firstOfLine) {
        DrawStyledLine(dc, remembered, at, style);
      }
      firstOfLine = false;
      // Lines: every point drawn becomes the start of the next segment.
      if (!bars || j % 2 == 0) remembered = at;
    }
  }
}
