/*
 * Checks how a graph view turns data values into device pixels, and the queries that rest on the
 * same scales. Each test builds a view of one chart kind through the GraphViewTest fixture and
 * fills values with the Mapping helpers. It then draws once, so the display lays out its plot
 * rectangle and scales. Last, it compares DataToDevicePoint, GetDataRange, GetGridSpacing,
 * IsPointInPlotArea or DrawOriginAxes with values worked out again from Plot() and the display's
 * scales.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "core/tests/GraphViewFixture.h"

namespace {

using corvant::core::testing::CTestGraphView;
using corvant::core::testing::GraphViewTest;

// Casts toward zero like the view does, so writing value + 0.5 before the call gives the half-up
// rounding the expectations need for non-negative pixels.
int Trunc(double value) { return static_cast<int>(value); }

class Mapping : public GraphViewTest {
 protected:
  // Items 0 .. count - 1 of group 0 with the value index * step.
  void FillIndexed(int count, double step) {
    // Group 0 only, so indexed kinds see count items whose X is the index itself.
    for (int i = 0; i < count; ++i) Chart().SetValue(i, 0, i * step);
  }
  // Pairs (x, y) in groups 0 and 1.
  void FillPairs(std::initializer_list<std::pair<double, double>> points) {
    // One counter for both groups puts each pair's x and y under the same item index.
    int i = 0;
    for (const auto& [x, y] : points) {
      Chart().SetValue(i, 0, x);
      Chart().SetValue(i++, 1, y);
    }
  }
  CPoint Map(double x, double y) {
    // The -999 start makes an unwritten output stand out if the call fails, and the streamed
    // coordinates name the failing input.
    CPoint out(-999, -999);
    EXPECT_TRUE(m_pView->DataToDevicePoint(x, y, &out)) << x << ", " << y;
    return out;
  }
  // Reports only the success flag, for inputs that are meant to be refused.
  bool Maps(double x, double y = 0.0) {
    CPoint out;
    return m_pView->DataToDevicePoint(x, y, &out);
  }
  // The rounding of the Y axis on every kind.
  int ExpectedY(double y) {
    // Device Y grows downward, so the scaled value is taken from the bottom edge. For example,
    // with a minimum of 0, a span of 1000, a height of 300 and a bottom of 350, y = 250 gives 350
    // - 75 + 0.5 = 275.5, truncated to 275.
    const double span = Display().GetMaxScaleY();
    return Trunc(Plot().bottom - (y - Display().GetMinScaleY()) * (Plot().Height() / span) + 0.5);
  }
};

TEST_F(Mapping, IndexedItemsSpanThePlotFromEdgeToEdge) {
  // Eight pixels a character: the Y numbers up to "1000" and the view's width
  // leave a plot 500 pixels wide from x = 100.
  m_metrics.emplace(8, 12);
  MakeView(SRG_KIND_INDEXED_LINE, CSize(612, 400));
  FillIndexed(11, 100.0);
  Draw();
  ASSERT_EQ(Plot().left, 100);
  ASSERT_EQ(Plot().Width(), 500);

  // Eleven indexes over 500 pixels give 50 pixels an index, so index 5 lands at 100 + 250 = 350.
  EXPECT_EQ(Map(5, 0).x, 350);
  EXPECT_EQ(Map(0, 0).x, 100);
  EXPECT_EQ(Map(10, 0).x, 600);
  // Fractional indexes map too: 2.5 gives 125 + 100 + 0.5 = 225.5, truncated to 225.
  EXPECT_EQ(Map(2.5, 0).x, Trunc(50 * 2.5 + 100 + 0.5));
  // Y values outside the scale, such as -300 and 5000, still map. Only the rounding is compared,
  // both with the formula and with the display's own Y map.
  for (const double y : {0.0, 250.0, 1000.0, -300.0, 5000.0}) {
    EXPECT_EQ(Map(3, y).y, ExpectedY(y)) << y;
    EXPECT_EQ(Map(3, y).y, Display().GetMapY().ToDevice(y)) << y;
  }
  EXPECT_EQ(Map(0, Display().GetMinScaleY()).y, Plot().bottom);

  // Indexes beyond 0..10, and values that are not finite, are refused. The mapping checks X
  // against the shown indexes, unlike Y.
  for (const double x : {-0.5, 10.5, static_cast<double>(FLT_MIN), DBL_MAX, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(Maps(x)) << x;
  }
  EXPECT_FALSE(Maps(3, std::numeric_limits<double>::quiet_NaN()));
  // A null output pointer is refused as a failure.
  EXPECT_FALSE(m_pView->DataToDevicePoint(3, 0, nullptr));
}

TEST_F(Mapping, AZoomedIndexedDisplayMapsTheIndexesShown) {
  MakeView(SRG_KIND_INDEXED_LINE);
  FillIndexed(11, 10.0);
  // The scope shows indexes 3 to 7. The -1 entries leave the groups unrestricted, as the selection
  // tests also show, so only those five indexes span the plot.
  Display().SetScope({3, 7, -1, -1});
  Draw();
  EXPECT_EQ(Map(3, 0).x, Plot().left);
  EXPECT_EQ(Map(7, 0).x, Plot().right);
  EXPECT_FALSE(Maps(2));
  EXPECT_FALSE(Maps(8));
}

TEST_F(Mapping, ADisplayWithOnePointMapsNothing) {
  MakeView(SRG_KIND_INDEXED_LINE);
  FillIndexed(1, 10.0);
  Display().SetRangeY(0, 100);
  Draw();
  // With one item there is no distance between indexes to scale by, so even index 0 fails.
  for (const double x : {-1.0, 0.0, 0.5, 1.0}) EXPECT_FALSE(Maps(x)) << x;
}

TEST_F(Mapping, BarsAreCentredInTheirColumns) {
  MakeView(SRG_KIND_BAR_CENTRED);
  FillIndexed(10, 10.0);
  Display().SetRangeY(0, 100);
  Draw();
  // Each item owns a column one tenth of the plot wide. Its rounded left edge plus half a column
  // (and 0.5 for rounding) is the bar's centre. For example, a 400-pixel plot gives 40-pixel
  // columns and an offset of 20.5.
  const double column = Plot().Width() / 10.0;
  const double offset = column * 0.5 + 0.5;
  EXPECT_EQ(Map(0, 50).x, Trunc(offset + Trunc(Plot().left + 0.5)));
  EXPECT_EQ(Map(4, 50).x, Trunc(offset + Trunc(column * 4 + Plot().left + 0.5)));
  // Index 10, one column past the last item, still maps; 10.5 and -0.5 below do not.
  EXPECT_EQ(Map(10, 50).x, Trunc(offset + Trunc(column * 10 + Plot().left + 0.5)));
  EXPECT_EQ(Map(4, 50).y, ExpectedY(50));
  EXPECT_FALSE(Maps(10.5));
  EXPECT_FALSE(Maps(-0.5));
}

TEST_F(Mapping, XYValuesFollowTheDisplaysScales) {
  MakeView(SRG_KIND_XY_SCATTER);
  FillPairs({{0, 0}, {4, 30}, {10, 100}});
  Draw();
  const CScale& xs = Display().GetZoomStateX();
  const CScale& ys = Display().GetZoomStateY();
  // Scatter charts map through the zoom state, so its corners fall on the plot's corners, with Y
  // inverted.
  EXPECT_EQ(Map(xs.GetMin(), ys.GetMin()), CPoint(Plot().left, Plot().bottom));
  EXPECT_EQ(Map(xs.GetMax(), ys.GetMax()), CPoint(Plot().right, Plot().top));
  EXPECT_EQ(Map(4, 30).x, Trunc(Plot().Width() / xs.Range() * (4 - xs.GetMin()) + Plot().left + 0.5));
  // Where the display draws the item, give or take the half pixel that the
  // mapping rounds and the drawing cuts.
  EXPECT_NEAR(Map(4, 30).x, Display().GetMapX().ToDevice(4), 1);
  EXPECT_NEAR(Map(4, 30).y, Display().GetMapY().ToDevice(30), 1);
  // Values beyond the scales still map, outside the plot.
  EXPECT_GT(Map(20, 0).x, Plot().right);
}

// On a log axis the scales from 1 to 1000 cover three decades. So 10 lies one third across and 100
// two thirds up.
TEST_F(Mapping, LogarithmicScalesMapTheLogarithms) {
  MakeView(SRG_KIND_XY_SCATTER);
  Display().SetAxisStyle(Display().GetAxisStyle() | SRG_AXIS_LOG);
  FillPairs({{1, 1}, {50, 20}, {1000, 1000}});
  Draw();
  ASSERT_EQ(Display().GetZoomStateX(), CScale(1, 1000));
  ASSERT_EQ(Display().GetZoomStateY(), CScale(1, 1000));
  const CPoint decade = Map(10, 100);
  EXPECT_EQ(decade.x, Trunc(Plot().left + Plot().Width() / 3.0 + 0.5));
  EXPECT_EQ(decade.y, Trunc(Plot().bottom - Plot().Height() * 2.0 / 3.0 + 0.5));
  EXPECT_NEAR(Map(50, 20).x, Display().GetMapX().ToDevice(50), 1);
  EXPECT_NEAR(Map(50, 20).y, Display().GetMapY().ToDevice(20), 1);
}

TEST_F(Mapping, NothingMapsWithoutADisplayOrAScale) {
  CTestGraphView bare;
  CPoint out;
  // A view with no display refuses, and so does a scatter display with no data and hence no scale.
  EXPECT_FALSE(bare.DataToDevicePoint(0, 0, &out));
  MakeView(SRG_KIND_XY_SCATTER);
  Draw();
  EXPECT_FALSE(Maps(0));
}

TEST_F(Mapping, TheDataRangeIsTheShownIndexesAndTheWholeYScale) {
  MakeView(SRG_KIND_INDEXED_LINE);
  for (int i = 0; i < 11; ++i) Chart().SetValue(i, 0, 50.0 + i * 10.0);
  Draw();
  double xLo = -1;
  double xHi = -1;
  double yLo = -1;
  double yHi = -1;
  m_pView->GetDataRange(&xLo, &xHi, &yLo, &yHi);
  EXPECT_EQ(xLo, 0);
  EXPECT_EQ(xHi, 10);
  // The values run from 50 to 150. A positive minimum shows the Y range comes from the scale, not
  // from a zero default.
  ASSERT_GT(Display().GetMinScaleY(), 0);
  EXPECT_EQ(yLo, Display().GetZoomStateY().GetMin());
  EXPECT_EQ(yHi, Display().GetZoomStateY().GetMax());

  // Narrowing the scope narrows the reported X range to the shown indexes.
  Display().SetScope({3, 7, -1, -1});
  Draw();
  m_pView->GetDataRange(&xLo, &xHi, &yLo, &yHi);
  EXPECT_EQ(xLo, 3);
  EXPECT_EQ(xHi, 7);
}

TEST_F(Mapping, OtherKindsLeaveTheRangeAlone) {
  MakeView(SRG_KIND_BAR_CENTRED);
  FillIndexed(4, 1.0);
  Display().SetRangeX(0, 4);
  Display().SetRangeY(0, 10);
  Draw();
  ASSERT_FALSE(Display().GetptrXLabels()->empty());
  double range[4] = {7, 8, 9, 10};
  m_pView->GetDataRange(&range[0], &range[1], &range[2], &range[3]);
  // 7 + 8 + 9 + 10 = 34, so none of the four outputs was written for a bar kind.
  EXPECT_EQ(range[0] + range[1] + range[2] + range[3], 34);
  double spacing[2] = {5, 6};
  m_pView->GetGridSpacing(&spacing[0], &spacing[1]);
  // The range it divides starts at 0 and stays so.
  EXPECT_EQ(spacing[0], 0);
  EXPECT_EQ(spacing[1], 0);
}

TEST_F(Mapping, GridSpacingDividesTheRangeByTheAxisNumbers) {
  MakeView(SRG_KIND_XY_SCATTER);
  FillPairs({{0, 0}, {10, 100}});
  Draw();
  double dx = 0;
  double dy = 0;
  m_pView->GetGridSpacing(&dx, &dy);
  // Spacing is each zoom range divided by the count of that axis's labels.
  EXPECT_DOUBLE_EQ(dx, Display().GetZoomStateX().Range() / Display().GetptrXLabels()->size());
  EXPECT_DOUBLE_EQ(dy, Display().GetZoomStateY().Range() / Display().GetptrYLabels()->size());

  // No axis numbers without data: the outputs stay.
  Chart().ClearData();
  Draw();
  dx = dy = -1;
  m_pView->GetGridSpacing(&dx, &dy);
  EXPECT_EQ(dx, -1);
  EXPECT_EQ(dy, -1);
}

TEST_F(Mapping, ThePlotAreaIsInsideTheRangeHorizontallyAndWithinItVertically) {
  MakeView(SRG_KIND_INDEXED_LINE);
  FillIndexed(11, 10.0);
  Draw();
  // The outer pixels come from mapping the first and last indexes and the Y scale's ends, so the
  // cases test the plot edges exactly.
  const int left = Map(0, 0).x;
  const int right = Map(10, 0).x;
  const int top = Map(0, Display().GetZoomStateY().GetMax()).y;
  const int bottom = Map(0, Display().GetZoomStateY().GetMin()).y;
  const int middle = (top + bottom) / 2;
  struct Case {
    CPoint pt;
    bool inside;
  };
  // Left and right columns are excluded while the top and bottom rows are included, and anything
  // beyond them is outside.
  const Case cases[] = {
      {CPoint(left, middle), false},       {CPoint(left + 1, middle), true}, {CPoint(right - 1, middle), true},
      {CPoint(right, middle), false},      {CPoint(left + 5, top), true},    {CPoint(left + 5, top - 1), false},
      {CPoint(left + 5, bottom), true},    {CPoint(left + 5, bottom + 1), false},
  };
  for (const Case& c : cases) EXPECT_EQ(m_pView->IsPointInPlotArea(c.pt), c.inside) << c.pt.x << ", " << c.pt.y;

  Chart().ClearData();
  FillIndexed(1, 10.0);
  Draw();
  // Once only one item remains, nothing maps, so no point counts as inside.
  EXPECT_FALSE(m_pView->IsPointInPlotArea(Plot().CenterPoint()));
}

TEST_F(Mapping, OriginAxesCrossAtZeroWithArrowHeads) {
  MakeView(SRG_KIND_XY_SCATTER);
  FillPairs({{-5, -10}, {5, 10}});
  Draw();
  const CPoint origin = Map(0, 0);
  CRecordingDC dc;
  CPen* before = dc.GetCurrentPen();
  m_pView->DrawOriginAxes(&dc);
  EXPECT_EQ(dc.GetCurrentPen(), before);
  const CRect& plot = Plot();
  // There are five polylines: the X axis, its closed right arrow head (8 pixels deep, 3 each
  // side), the Y axis, and closed heads at its top and bottom. Each uses a 2-pixel pen in the text
  // colour, and the DC's pen is restored afterwards.
  const std::vector<std::vector<CPoint>> expected = {
      {CPoint(plot.left, origin.y), CPoint(plot.right, origin.y)},
      {CPoint(plot.right - 8, origin.y - 3), CPoint(plot.right - 8, origin.y + 3), CPoint(plot.right, origin.y),
       CPoint(plot.right - 8, origin.y - 3)},
      {CPoint(origin.x, plot.top), CPoint(origin.x, plot.bottom)},
      {CPoint(origin.x - 3, plot.top + 8), CPoint(origin.x + 3, plot.top + 8), CPoint(origin.x, plot.top),
       CPoint(origin.x - 3, plot.top + 8)},
      {CPoint(origin.x - 3, plot.bottom - 8), CPoint(origin.x + 3, plot.bottom - 8), CPoint(origin.x, plot.bottom),
       CPoint(origin.x - 3, plot.bottom - 8)},
  };
  ASSERT_EQ(dc.Ops().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(dc.Ops()[i].points, expected[i]) << i;
    EXPECT_EQ(dc.Ops()[i].state.pen.width, 2);
    EXPECT_EQ(dc.Ops()[i].state.pen.color, m_pView->GetTextColor());
  }
}

TEST_F(Mapping, NoOriginAxesWhereZeroDoesNotMap) {
  MakeView(SRG_KIND_INDEXED_LINE);
  for (int i = 1; i < 5; ++i) Chart().SetValue(i, 0, i);
  // Starting the scope at index 1 keeps X = 0 from mapping, so nothing is drawn. A null DC is also
  // tolerated.
  Display().SetScope({1, -1, -1, -1});
  Draw();
  CRecordingDC dc;
  m_pView->DrawOriginAxes(&dc);
  m_pView->DrawOriginAxes(nullptr);
  EXPECT_TRUE(dc.Ops().empty());
}

}  // namespace
