/*
 * Draws a display in layers: the fill, the frame, the axis numbers, then the data, so each later
 * layer sits on top. Indexed kinds draw each group by joining its shown items with lines and
 * stamping markers over them, or switch to plain dots when index columns crowd closer than
 * kDenseSpacing. Every plotted point goes to the chart for hit tests.
 */
#include "platform/chart/SRGraphDisplay.h"

#include <cstdlib>

#include "platform/chart/SRGraph.h"

void SRGraphDisplay::Draw(CDC* dc) {
  SRGraphComponent::Draw(dc);
  DrawClassicAxis(dc);
  DrawAxisLabels(dc);
  // Kinds with X values go to DrawScatterData, which subclasses override.
  if (SRGIsIndexedKind(GetChartKind())) {
    DrawIndexedData(dc);
  } else {
    DrawScatterData(dc);
  }
}

void SRGraphDisplay::DrawClassicAxis(CDC* dc) {
  CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
  DrawFrame(dc);
  dc->SelectObject(oldBrush);
}

void SRGraphDisplay::DrawScatterData(CDC*) {}

void SRGraphDisplay::DrawFrame(CDC* dc) {
  const CRect& plot = GetDisplayRect();
  const POINT outline[] = {{plot.left, plot.top},
                           {plot.right, plot.top},
                           {plot.right, plot.bottom},
                           {plot.left, plot.bottom},
                           {plot.left, plot.top}};
  CPen* oldPen = dc->SelectObject(GetPen(dc, PS_SOLID, GetFrameWidth(), GetLineColor()));
  dc->Polyline(outline, 5);
  dc->SelectObject(oldPen);
}

void SRGraphDisplay::DrawAxisLabels(CDC* dc) {
  CFont* oldFont = dc->SelectObject(GetFont());
  const COLORREF oldColor = dc->SetTextColor(GetTextColor());
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  // Y labels come first, then X, each written at its box's top-left over the fill, since the
  // background mode is transparent.
  for (const auto* labels : {GetptrYLabels(), GetptrXLabels()}) {
    for (const SRGAxisLabel& label : *labels) dc->TextOut(label.box.left, label.box.top, label.text);
  }
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldColor);
  dc->SelectObject(oldFont);
}

void SRGraphDisplay::DrawIndexedData(CDC* dc) {
  SRGraph* chart = GetParent();
  if (!chart || !GetMapX().IsValid() || !GetMapY().IsValid()) return;
  const SRGPreparedRange& range = GetPrepared();
  // Column spacing is measured between the first two indices: 1000 indices over 500 pixels put
  // neighbours 0 or 1 pixel apart, under 2, so dots are drawn instead.
  if (range.lastIndex > range.firstIndex &&
      std::abs(GetMapX().ToDevice(range.firstIndex + 1) - GetMapX().ToDevice(range.firstIndex)) < kDenseSpacing) {
    DrawDenseIndexedData(dc);
    return;
  }
  struct Drawn {
    CPoint at;
    const SRGraphStyle* style;
  };
  std::vector<Drawn> drawn;
  std::vector<CPoint> centres;
  for (int g = range.firstGroup; g < range.firstGroup + range.groupCount; ++g) {
    // Reset for each group so no line joins one group to the next.
    drawn.clear();
    for (int i = range.firstIndex; i <= range.lastIndex; ++i) {
      const SRGraphData* item = chart->GetData(i, g);
      // Empty and hidden items are skipped, so the line runs on from the previous shown item
      // across the gap.
      if (!item || !item->IsShown()) continue;
      const Drawn point{CPoint(GetMapX().ToDevice(i), GetMapY().ToDevice(item->GetValue())), &chart->GetItemStyle(i, g)};
      chart->RecordPosition(i, g, point.at);
      // Each segment takes the style of the item it ends at.
      if (!drawn.empty()) DrawStyledLine(dc, drawn.back().at, point.at, *point.style);
      drawn.push_back(point);
    }
    // Markers go over the lines, each run of items of one style together.
    for (std::size_t start = 0; start < drawn.size();) {
      const SRGraphStyle* style = drawn[start].style;
      centres.clear();
      // Runs are cut where the style pointer changes; items using their group's style all share
      // one pointer.
      for (; start < drawn.size() && drawn[start].style == style; ++start) centres.push_back(drawn[start].at);
      DrawMarkers(dc, centres, *style);
    }
  }
}

void SRGraphDisplay::DrawDenseIndexedData(CDC* dc) {
  SRGraph* chart = GetParent();
  const SRGPreparedRange& range = GetPrepared();
  for (int g = range.firstGroup; g < range.firstGroup + range.groupCount; ++g) {
    for (int i = range.firstIndex; i <= range.lastIndex; ++i) {
      const SRGraphData* item = chart->GetData(i, g);
      if (!item || !item->IsShown()) continue;
      const CPoint at(GetMapX().ToDevice(i), GetMapY().ToDevice(item->GetValue()));
      chart->RecordPosition(i, g, at);
      // With kDenseDot 2 the square spans at - 1 to at on each axis, in the item's marker colour.
      dc->FillSolidRect(at.x - kDenseDot / 2, at.y - kDenseDot / 2, kDenseDot, kDenseDot,
                        chart->GetItemStyle(i, g).GetMarkerColor());
    }
  }
}
