/*
 * Tests a chart display's classic axis and XY scatter drawing by recording its calls on a
 * recording context and matching them by kind and pen. ClassicAxis lays out an indexed line chart
 * and checks the tick marks, dotted grid lines, frame and fill against the axis style bits.
 * ScatterData puts X and Y values in neighbouring groups, sets the display's scope and lays the
 * chart out. It then checks the bars, polylines and hit-test positions that result. Layout has to
 * run before drawing, or nothing is drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/chart/TevraGraphDisplay.h"
#include "platform/chart/tests/ChartTestSupport.h"
#include "platform/mfc/RecordingDC.h"

namespace {

using corvant::chart::testing::ChartWithDisplay;
using corvant::mfc::DrawOp;
using Kind = corvant::mfc::DrawOp::Kind;

// Filters the recorded ops by both kind and pen style, keeping them in record order.
std::vector<const DrawOp*> Ops(const CRecordingDC& dc, Kind kind, int penStyle) {
  std::vector<const DrawOp*> found;
  for (const DrawOp& op : dc.Ops()) {
    if (op.kind == kind && op.state.pen.style == penStyle) found.push_back(&op);
  }
  return found;
}

class ClassicAxis : public ::testing::Test {
 protected:
  // Eleven runs of y = run², so both axes get several ticks. The grid colour differs from black,
  // so grid lines can be told apart by their pen.
  ClassicAxis() : fixture(SRG_KIND_INDEXED_LINE) {
    for (int run = 0; run <= 10; ++run) fixture.chart.SetValue(run, 0, run * run);
    display.SetLineColor(RGB(0, 0, 0));
    display.SetGridColor(RGB(1, 2, 3));
    display.SetFrameWidth(2);
    fixture.Layout();
  }
  std::size_t GridLines() const { return Ops(dc, Kind::Polyline, PS_DOT).size(); }
  // Tick marks are the solid two-point lines of width 1. The frame has width 2 and five points, so
  // it never counts as a tick.
  std::size_t TickMarks() const {
    const auto solid = Ops(dc, Kind::Polyline, PS_SOLID);
    return static_cast<std::size_t>(std::count_if(solid.begin(), solid.end(), [](const DrawOp* op) {
      return op->points.size() == 2 && op->state.pen.width == 1;
    }));
  }

  ChartWithDisplay<CTevraGraphDisplay> fixture;
  CTevraGraphDisplay& display = *fixture.display;
  CRecordingDC dc;
};

TEST_F(ClassicAxis, DrawsTicksDottedGridLinesAtTheTicksAndTheFrame) {
  display.DrawClassicAxis(&dc);
  const CRect& plot = display.GetDisplayRect();
  const std::size_t yTicks = display.GetptrYTicks()->points.size();
  const std::size_t xTicks = display.GetptrXTicks()->points.size();
  ASSERT_GT(yTicks, 1u);
  ASSERT_GT(xTicks, 1u);
  // There is one tick mark per tick on each axis and one dotted grid line at each tick. The
  // horizontal lines at the Y ticks come first, then the vertical lines at the X ticks.
  EXPECT_EQ(TickMarks(), yTicks + xTicks);

  const auto grid = Ops(dc, Kind::Polyline, PS_DOT);
  ASSERT_EQ(grid.size(), yTicks + xTicks);
  const int tickY = display.GetptrYTicks()->points[1].y;
  EXPECT_EQ(grid[1]->points, (std::vector<CPoint>{CPoint(plot.left, tickY), CPoint(plot.right, tickY)}));
  const int tickX = display.GetptrXTicks()->points[0].x;
  EXPECT_EQ(grid[yTicks]->points, (std::vector<CPoint>{CPoint(tickX, plot.bottom), CPoint(tickX, plot.top)}));
  EXPECT_EQ(grid[0]->state.pen.color, RGB(1, 2, 3));

  // The frame is drawn last as a closed five-point polyline of the frame width. The context is
  // left with the stock black pen and white brush.
  const DrawOp& frame = dc.Ops().back();
  EXPECT_EQ(frame.points, (std::vector<CPoint>{plot.TopLeft(), CPoint(plot.right, plot.top), plot.BottomRight(),
                                               CPoint(plot.left, plot.bottom), plot.TopLeft()}));
  EXPECT_EQ(frame.state.pen, (corvant::mfc::PenSpec{PS_SOLID, 2, RGB(0, 0, 0)}));
  EXPECT_EQ(dc.GetCurrentPen(), GetStockGdiObject(BLACK_PEN));
  EXPECT_EQ(dc.GetCurrentBrush(), GetStockGdiObject(WHITE_BRUSH));
}

TEST_F(ClassicAxis, TheGridBitsRemoveAllGridLinesButKeepTicksAndFrame) {
  // The two no-grid bits remove every dotted line, while the ticks and frame stay.
  display.SetAxisStyle(SRG_AXIS_NO_HGRID | SRG_AXIS_NO_VGRID);
  display.DrawClassicAxis(&dc);
  EXPECT_EQ(GridLines(), 0u);
  EXPECT_EQ(TickMarks(), display.GetptrYTicks()->points.size() + display.GetptrXTicks()->points.size());
  EXPECT_EQ(dc.Ops().back().points.size(), 5u);
}

TEST_F(ClassicAxis, TheTickBitsRemoveTheirTicksOnly) {
  display.SetAxisStyle(SRG_AXIS_NO_YTICKS);
  display.DrawClassicAxis(&dc);
  EXPECT_EQ(TickMarks(), display.GetptrXTicks()->points.size());
  dc.ClearOps();
  // Each tick bit removes only its own ticks. With NO_HGRID set, the vertical grid lines at the X
  // ticks still draw.
  display.SetAxisStyle(SRG_AXIS_NO_YTICKS | SRG_AXIS_NO_XTICKS | SRG_AXIS_NO_HGRID);
  display.DrawClassicAxis(&dc);
  EXPECT_EQ(TickMarks(), 0u);
  EXPECT_EQ(GridLines(), display.GetptrXTicks()->points.size());
}

TEST_F(ClassicAxis, TheFillBitFillsThePlotWithoutAnOutline) {
  display.SetAxisStyle(SRG_AXIS_FILL);
  display.SetInteriorColor(RGB(200, 220, 240));
  display.DrawClassicAxis(&dc);
  const DrawOp& fill = dc.Ops().front();
  ASSERT_EQ(fill.kind, Kind::Rectangle);
  const CRect& plot = display.GetDisplayRect();
  // The fill is drawn first with a null pen, one pixel wider and taller than the plot, because
  // GDI's Rectangle leaves the right and bottom edge unfilled when no pen is drawn.
  EXPECT_EQ(fill.rect, CRect(plot.left, plot.top, plot.right + 1, plot.bottom + 1));
  EXPECT_EQ(fill.state.pen.style, PS_NULL);
  EXPECT_EQ(fill.state.brush.color, RGB(200, 220, 240));
  EXPECT_EQ(dc.GetCurrentBrush(), GetStockGdiObject(WHITE_BRUSH));
}

class ScatterData : public ::testing::Test {
 protected:
  ScatterData() : fixture(SRG_KIND_XY_SCATTER) {}
  // Puts (x, y) pairs at indexes 0, 1, ... of the group pair from xGroup.
  void Pairs(int xGroup, const std::vector<std::pair<double, double>>& points) {
    // X values go to xGroup and Y values to the next group, at the same index.
    for (std::size_t i = 0; i < points.size(); ++i) {
      fixture.chart.SetValue(static_cast<int>(i), xGroup, points[i].first);
      fixture.chart.SetValue(static_cast<int>(i), xGroup + 1, points[i].second);
    }
  }
  CPoint At(double x, double y) const { return CPoint(display.GetMapX().ToDevice(x), display.GetMapY().ToDevice(y)); }
  void Draw(int firstGroup, int lastGroup) {
    // Only the group range is set here; Layout then prepares the scales that drawing and hit
    // testing need.
    display.SetScope({-1, -1, firstGroup, lastGroup});
    fixture.Layout();
    display.DrawScatterData(&dc);
  }
  std::vector<const DrawOp*> Bars() const { return Ops(dc, Kind::Rectangle, PS_SOLID); }
  std::vector<const DrawOp*> Lines() const { return Ops(dc, Kind::Polyline, PS_SOLID); }

  ChartWithDisplay<CTevraGraphDisplay> fixture;
  CTevraGraphDisplay& display = *fixture.display;
  CRecordingDC dc;
};

TEST_F(ScatterData, NothingIsDrawnBeforeTheScalesArePrepared) {
  Pairs(0, {{1, 2}, {3, 4}});
  // Without Layout the scales are unset, so nothing draws and hit testing finds no point.
  display.DrawScatterData(&dc);
  EXPECT_TRUE(dc.Ops().empty());
  int index = 0;
  int group = 0;
  EXPECT_FALSE(fixture.chart.HitTestData(CPoint(0, 0), &index, &group));
}

TEST_F(ScatterData, BarsSpanEachTwoPointsOfEveryPairOfGroups) {
  Pairs(0, {{0, 3}, {1, 0}, {1, 5}, {2, 0}});
  Pairs(2, {{0, 30}, {1, 0}});
  // Groups 0–1 hold four points and make two bars; groups 2–3 hold two points and make one bar.
  // Each bar spans two consecutive points, normalised and widened by one pixel, and no lines are
  // drawn.
  Draw(0, 3);
  const auto bars = Bars();
  ASSERT_EQ(bars.size(), 3u);
  CRect first(At(0, 3), At(1, 0));
  first.NormalizeRect();
  EXPECT_EQ(bars[0]->rect, CRect(first.left, first.top, first.right + 1, first.bottom + 1));
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ScatterData, AnOddItemIsPlacedButDrawsNoBar) {
  Pairs(0, {{0, 3}, {1, 0}, {1, 5}});
  // The third point has no partner, so it draws no bar, but it is still placed where hit testing
  // finds it.
  Draw(0, 1);
  EXPECT_EQ(Bars().size(), 1u);
  int index = -1;
  int group = -1;
  ASSERT_TRUE(fixture.chart.HitTestData(At(1, 5), &index, &group));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(group, 0);  // recorded at its X group
}

TEST_F(ScatterData, AnEmptyItemIsSkippedWithoutShiftingThePairs) {
  Pairs(0, {{0, 3}, {1, 0}, {1, 5}, {2, 0}});
  fixture.chart.GetSafeData(2, 1)->SetNull();
  Draw(0, 1);
  // Item 2 is skipped, so item 3 (odd) closes a bar with item 0 (the last
  // one remembered on an even step).
  const auto bars = Bars();
  ASSERT_EQ(bars.size(), 2u);
  // The second bar runs from item 0's x to item 3's x, plus one pixel on the right.
  EXPECT_EQ(bars[1]->rect.left, At(0, 3).x);
  EXPECT_EQ(bars[1]->rect.right, At(2, 0).x + 1);
}

TEST_F(ScatterData, FromGroupFourEachPairDrawsItsOwnPolyline) {
  Pairs(4, {{0, 0}, {1, 2}, {2, 3}});
  Pairs(6, {{0, 10}, {1, 20}, {2, 30}});
  // From group 4 onward, each consecutive pair of points is its own two-point polyline, so two
  // group pairs of three points each give four lines.
  Draw(4, 7);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]->points, (std::vector<CPoint>{At(0, 0), At(1, 2)}));
  EXPECT_EQ(lines[1]->points, (std::vector<CPoint>{At(1, 2), At(2, 3)}));
  EXPECT_EQ(lines[2]->points.front(), At(0, 10));  // not joined to the first pair's end
  EXPECT_TRUE(Bars().empty());
}

TEST_F(ScatterData, ALogarithmicScaleFromZeroStartsAtAThousandthAndStaysStored) {
  Pairs(4, {{0.001, 1}, {10, 100}});
  display.SetAxisStyle(SRG_AXIS_LOG);
  // On a log X scale, a zoom that starts at 0 draws from 0.001, while the stored zoom state and
  // scale keep 0. From 10^-3 to 10^2 is five decades, so 0.001 sits at the left edge and 10, four
  // decades up, sits at 4/5 of the width.
  display.SetZoomScaleX(CScale(0, 100));
  Draw(4, 5);
  EXPECT_EQ(display.GetZoomStateX(), CScale(0, 100));
  EXPECT_EQ(display.GetZoomScaleX(), CScale(0, 100));
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  const CRect& plot = display.GetDisplayRect();
  EXPECT_EQ(lines[0]->points[0].x, plot.left);
  EXPECT_EQ(lines[0]->points[1].x, plot.left + static_cast<int>(4.0 * plot.Width() / 5.0));
}

TEST_F(ScatterData, OnlyTheXYKindsDrawData) {
  Pairs(4, {{0, 0}, {1, 2}});
  // With the style set to this value nothing draws; the XY log kind draws its one segment.
  display.SetGraphStyle(0x200000);
  Draw(4, 5);
  EXPECT_TRUE(dc.Ops().empty());
  display.SetGraphStyle(SRG_KIND_XY_LOGX);
  Draw(4, 5);
  EXPECT_EQ(Lines().size(), 1u);
}

}  // namespace
