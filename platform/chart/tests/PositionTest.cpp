/*
 * Tests how a chart turns a device point into a position: the display under it, the nearest index,
 * the group of a drawn item under it and, for scatter charts, the X and Y values. The
 * IndexedPositions fixture lays out two groups that cross at run 5 and leaves drawing to Draw,
 * because item hit tests use the positions recorded while drawing. Scatter cases build their own
 * fixture, with data or without.
 */
#include <gtest/gtest.h>

#include "platform/chart/tests/ChartTestSupport.h"
#include "platform/mfc/RecordingDC.h"

namespace {

using corvant::chart::testing::ChartWithDisplay;

class IndexedPositions : public ::testing::Test {
 protected:
  IndexedPositions() : fixture(SRG_KIND_INDEXED_LINE, {10, 15, 100, 90}) {
    for (int run = 0; run <= 10; ++run) {
      fixture.chart.SetValue(run, 1, run * 10.0);
      // Group 1 rises from 0 to 100 and group 2 falls from 100 to 0, so they meet at run 5 with
      // the value 50.
      fixture.chart.SetValue(run, 2, 100.0 - run * 10.0);
    }
    fixture.Layout();
  }
  // Gives the device point of an item from the current axis maps.
  CPoint At(int index, int group) const {
    return CPoint(display.GetMapX().ToDevice(index), display.GetMapY().ToDevice(fixture.chart.GetValue(index, group)));
  }
  // Drawing records where the items went, which the hit tests use.
  void Draw() {
    CRecordingDC dc;
    fixture.chart.Draw(&dc, CRect(0, 0, 600, 400));
  }

  ChartWithDisplay<> fixture;
  SRGraphDisplay& display = *fixture.display;
};

TEST_F(IndexedPositions, OutsideEveryDisplayIsElsewhere) {
  // A point outside every display gives display -1 and no index.
  const SRGraphPosition position = fixture.chart.GetPosition(CPoint(5, 5));
  EXPECT_FALSE(position.IsOnDisplay());
  EXPECT_EQ(position.display, -1);
  EXPECT_FALSE(position.index.has_value());
}

TEST_F(IndexedPositions, OnTheDisplayThePositionCarriesTheNearestIndex) {
  const int y = display.GetDisplayRect().CenterPoint().y;
  const int x7 = display.GetMapX().ToDevice(7);
  const int x8 = display.GetMapX().ToDevice(8);
  // The point lies a third of the way from index 7 to index 8, so 7 is nearest.
  SRGraphPosition position = fixture.chart.GetPosition(CPoint(x7 + (x8 - x7) / 3, y));
  ASSERT_TRUE(position.IsOnDisplay());
  EXPECT_EQ(position.display, 0);
  EXPECT_EQ(position.index, 7);
  EXPECT_FALSE(position.group.has_value());
  // No item is under the point and the chart is indexed, so there is no group and no X value.
  EXPECT_FALSE(position.x.has_value());
  EXPECT_TRUE(SRGIsRectangleSelection(position.selectionShape));

  // Left of the plot, on the axis numbers, the first index is nearest.
  position = fixture.chart.GetPosition(CPoint(display.GetDeviceRect().left + 1, y));
  // Left of the plot, the nearest index is clamped to the first one.
  EXPECT_EQ(position.index, 0);
}

TEST_F(IndexedPositions, OnADrawnItemThePositionCarriesItsGroup) {
  // Before any drawing, no item positions are known, so no group is found.
  EXPECT_FALSE(fixture.chart.GetPosition(At(3, 2)).group.has_value());  // nothing drawn yet
  Draw();
  // A few pixels off the item still hit it.
  SRGraphPosition position = fixture.chart.GetPosition(At(3, 2) + CSize(2, -3));
  EXPECT_EQ(position.index, 3);
  EXPECT_EQ(position.group, 2);
  // One pixel beyond the hit radius no longer hits.
  position = fixture.chart.GetPosition(At(3, 2) + CSize(0, SRGraph::kHitRadius + 1));
  EXPECT_FALSE(position.group.has_value());
}

TEST_F(IndexedPositions, HiddenItemsCannotBeHit) {
  fixture.chart.GetSafeData(3, 2)->SetHidden(true);
  Draw();
  int index = -1;
  int group = -1;
  // The hidden item at (3, 2) is not hit, while its neighbour (4, 2) is hit and fills both
  // outputs.
  EXPECT_FALSE(fixture.chart.HitTestData(At(3, 2), &index, &group));
  EXPECT_TRUE(fixture.chart.HitTestData(At(4, 2), &index, &group));
  EXPECT_EQ(index, 4);
  EXPECT_EQ(group, 2);
}

TEST_F(IndexedPositions, TheNearestOfTwoCloseItemsIsHit) {
  // Both groups meet at run 5 (value 50): the one drawn first is hit.
  Draw();
  int index = -1;
  int group = -1;
  ASSERT_TRUE(fixture.chart.HitTestData(At(5, 1), &index, &group));
  EXPECT_EQ(group, 1);
}

TEST_F(IndexedPositions, EvaluatingForADisplayWorksAnywhere) {
  // Evaluating for display 0 counts a far-off point as on that display and clamps it to the last
  // index, 10. Display 1 does not exist, so no position is on it.
  const SRGraphPosition position = fixture.chart.EvaluatePosition(CPoint(10000, 5), 0);
  EXPECT_TRUE(position.IsOnDisplay());
  EXPECT_EQ(position.index, 10);
  EXPECT_FALSE(fixture.chart.EvaluatePosition(CPoint(0, 0), 1).IsOnDisplay());
}

TEST(ScatterPositions, ThePositionCarriesTheValuesUnderThePoint) {
  ChartWithDisplay<> fixture(SRG_KIND_XY_SCATTER);
  fixture.chart.SetValue(0, 0, 0.0);
  fixture.chart.SetValue(0, 1, 0.0);
  fixture.chart.SetValue(1, 0, 10.0);
  fixture.chart.SetValue(1, 1, 40.0);
  // The two points set the scales to 0 to 10 on X and 0 to 40 on Y.
  fixture.Layout();
  const SRGraphDisplay& display = *fixture.display;
  const CPoint at(display.GetMapX().ToDevice(2.5), display.GetMapY().ToDevice(30.0));
  const SRGraphPosition position = fixture.chart.GetPosition(at);
  ASSERT_TRUE(position.x && position.y);
  // A scatter position carries values and no index.
  EXPECT_FALSE(position.index.has_value());
  const double xPerPixel = 10.0 / display.GetDisplayRect().Width();
  const double yPerPixel = 40.0 / display.GetDisplayRect().Height();
  // Values read back from a pixel may be off by up to one pixel's worth of value.
  EXPECT_NEAR(*position.x, 2.5, xPerPixel);
  EXPECT_NEAR(*position.y, 30.0, yPerPixel);
}

TEST(ScatterPositions, ADisplayWithoutScalesGivesNoValues) {
  ChartWithDisplay<> fixture(SRG_KIND_XY_SCATTER);
  // With no data there are no scales, so the point is on the display but gives no values.
  fixture.Layout();
  const SRGraphPosition position = fixture.chart.GetPosition(CPoint(300, 200));
  EXPECT_TRUE(position.IsOnDisplay());
  EXPECT_FALSE(position.x.has_value());
}

}  // namespace
