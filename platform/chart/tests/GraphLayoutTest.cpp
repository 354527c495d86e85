/*
 * Tests chart layout. It checks how components placed in percent or in pixels get device
 * rectangles, how labels are centred and turned, and how font heights follow the resolution. It
 * also checks how indexed and scatter displays choose their prepared range, scales, axis maps,
 * ticks and axis labels. ScopedFixedTextMetrics fixes text sizes so text boxes can be predicted.
 * Each fixture fills a ChartWithDisplay with data, and each test then calls Layout or Draw and
 * reads the results back through the getters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/chart/SRGraphBackground.h"
#include "platform/chart/tests/ChartTestSupport.h"
#include "platform/mfc/RecordingDC.h"

namespace {

using corvant::chart::testing::ChartWithDisplay;
using corvant::chart::testing::kCharWidth;
using corvant::chart::testing::kLineHeight;
using corvant::mfc::DrawOp;

TEST(GraphLayout, ComponentsInPercentOfTheAreaAndTheWholeArea) {
  corvant::mfc::ScopedFixedTextMetrics metrics(kCharWidth, kLineHeight);
  SRGraph chart;
  chart.AddComponent(std::make_unique<SRGraphBackground>());
  auto display = std::make_unique<SRGraphDisplay>();
  display->SetMeasurement(SRG_MEASURE_PERCENT);
  display->SetRect({10, 15, 100, 90});
  chart.AddComponent(std::move(display));
  auto pixels = std::make_unique<SRGraphDisplay>();
  pixels->SetRect({5, 6, 70, 80});
  chart.AddComponent(std::move(pixels));

  // In a 500 x 400 area the percent display becomes 10% of 500 = 50, 15% of 400 = 60, 100% of 500
  // = 500 and 90% of 400 = 360. The pixel display keeps its rectangle as given, and the background
  // takes the whole area.
  chart.Layout(CRect(0, 0, 500, 400));
  EXPECT_EQ(chart.GetComponent(0, SRG_COMPONENT_BACKGROUND)->GetDeviceRect(), CRect(0, 0, 500, 400));
  EXPECT_EQ(chart.GetDisplay(0)->GetDeviceRect(), CRect(50, 60, 500, 360));
  EXPECT_EQ(chart.GetDisplay(1)->GetDeviceRect(), CRect(5, 6, 70, 80));
  // Display indexes count only displays, so the background is not one of them; an index past the
  // last display gives nullptr.
  EXPECT_EQ(chart.GetDisplay(2), nullptr);
  EXPECT_EQ(chart.GetComponentCount(SRG_COMPONENT_DISPLAY), 2);

  // Percents are measured from the area's own origin: 100 + 10% of 200 = 120, 0 + 15% of 100 = 15,
  // and the right edge is 100 + 200 = 300.
  chart.Layout(CRect(100, 0, 300, 100));
  EXPECT_EQ(chart.GetDisplay(0)->GetDeviceRect(), CRect(120, 15, 300, 90));
}

TEST(GraphLayout, LabelsAreNumberedInTheOrderAddedAndCentredOnTheirAnchor) {
  corvant::mfc::ScopedFixedTextMetrics metrics(kCharWidth, kLineHeight);
  SRGraph chart;
  for (const char* text : {"Error Graph", "Run Number", "Error"}) {
    auto label = std::make_unique<SRGraphLabel>();
    label->SetMeasurement(SRG_MEASURE_PERCENT);
    label->SetText(text);
    chart.AddComponent(std::move(label));
  }
  // Labels are numbered 0 to 2 in the order they were added, so anchors can be set after adding.
  // Anchor (50, 7) in a 400 x 200 area is (200, 14).
  chart.GetLabel(0)->SetAnchor(50, 7);
  chart.GetLabel(2)->SetAnchor(5, 52);
  chart.GetLabel(2)->SetVertical(true);
  // Under the fixed metrics, 11 characters give a width of 66, so each character is 6 wide here.
  // That makes "Error" 30 long once it is turned.
  chart.Layout(CRect(0, 0, 400, 200));

  EXPECT_EQ(chart.GetLabel(1)->GetText(), CString("Run Number"));
  EXPECT_EQ(chart.GetLabel(3), nullptr);
  // "Error Graph" is 66 x 12 around (200, 14).
  EXPECT_EQ(chart.GetLabel(0)->GetTextRect(), CRect(167, 8, 233, 20));
  // Vertical text swaps the box: 12 wide, 30 high, around (20, 104).
  EXPECT_EQ(chart.GetLabel(2)->GetTextRect(), CRect(14, 89, 26, 119));
}

// A vertical label is text turned a quarter counter-clockwise, written from
// the bottom of its box upwards in the label's font: text, not a picture of
// it, so that a print preview that shrinks the printer's page keeps every
// letter of it.
TEST(GraphLayout, AVerticalLabelIsTextTurnedAQuarterFromTheBottomOfItsBox) {
  corvant::mfc::ScopedFixedTextMetrics metrics(kCharWidth, kLineHeight);
  SRGraphLabel label;
  label.SetText("Error");
  label.SetVertical(true);
  label.SetAnchor(50, 50);
  // The second argument is the resolution that font sizes are scaled by.
  label.Layout(CRect(0, 0, 400, 400), 600);
  const CRect box = label.GetTextRect();
  CRecordingDC dc;
  label.Draw(&dc);
  std::vector<const DrawOp*> texts;
  for (const DrawOp& op : dc.Ops()) {
    // Every recorded operation is checked, not only the text ones, so a bitmap of the text fails
    // the test.
    EXPECT_NE(op.kind, DrawOp::Kind::Image) << "no picture of the text";
    if (op.kind == DrawOp::Kind::Text) texts.push_back(&op);
  }
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "Error");
  // lfEscapement is in tenths of a degree, so 900 turns the baseline 90 degrees counter-clockwise.
  EXPECT_EQ(texts[0]->state.font.lfEscapement, 900);
  EXPECT_EQ(texts[0]->state.font.lfHeight, label.GetLogFont().lfHeight);
  // The text runs upwards, so it starts at the bottom-left corner of its box.
  EXPECT_EQ(texts[0]->origin, CPoint(box.left, box.bottom));
}

TEST(GraphLayout, FontSizesFollowTheResolution) {
  SRGraphLabel label;
  label.SetFontSize(10);
  label.Layout(CRect(0, 0, 100, 100), 96);
  // 10 points at 96 dots per inch is 10 * 96 / 72 = 13.33, rounded to 13; a negative lfHeight asks
  // for that character height.
  EXPECT_EQ(label.GetLogFont().lfHeight, -13);
  label.Layout(CRect(0, 0, 100, 100), 600);
  // At 600 dots per inch, 10 * 600 / 72 = 83.33 gives 83.
  EXPECT_EQ(label.GetLogFont().lfHeight, -83);
  label.SetFontSize(5);
  label.UpdateFont();
  // UpdateFont reuses the resolution of the last Layout, 600: 5 * 600 / 72 = 41.67 rounds to 42,
  // so the height is rounded to the nearest unit and not cut off.
  EXPECT_EQ(label.GetLogFont().lfHeight, -42);
}

class IndexedLayout : public ::testing::Test {
 protected:
  IndexedLayout() : fixture(SRG_KIND_INDEXED_LINE) {
    // Runs 0 to 10 of group 1 hold 50 to 150. Group 0 is given no values, yet it still counts
    // among the groups.
    for (int run = 0; run <= 10; ++run) fixture.chart.SetValue(run, 1, 50.0 + run * 10.0);
  }
  ChartWithDisplay<> fixture;
  SRGraph& chart = fixture.chart;
  SRGraphDisplay& display = *fixture.display;
};

TEST_F(IndexedLayout, PreparesEveryIndexAndGroupWhileTheScopeIsOpen) {
  fixture.Layout();
  const SRGPreparedRange& range = display.GetPrepared();
  EXPECT_EQ(range.firstIndex, 0);
  EXPECT_EQ(range.lastIndex, 10);
  EXPECT_EQ(range.pointCount, 11);
  EXPECT_EQ(range.firstGroup, 0);
  EXPECT_EQ(range.groupCount, 2);

  // The scope is first index, last index, first group, last group.
  display.SetScope({3, 6, 1, 5});
  fixture.Layout();
  EXPECT_EQ(display.GetPrepared().firstIndex, 3);
  EXPECT_EQ(display.GetPrepared().pointCount, 4);
  EXPECT_EQ(display.GetPrepared().firstGroup, 1);
  // Groups 1 to 5 are asked for, but the chart ends at group 1, so one group is prepared. Indexes
  // 3 to 6 make 4 points.
  EXPECT_EQ(display.GetPrepared().groupCount, 1);  // only groups the chart has
}

// A last index past the data is cut back to the last index of the longest group that is shown.
TEST_F(IndexedLayout, AClosedScopeEndsAtTheLongestShownGroup) {
  const struct {
    SRGScope scope;
    int lastIndex;
    int pointCount;
  } cases[] = {
      {{0, 1000, -1, -1}, 10, 11},
      {{2, std::numeric_limits<int>::max(), -1, -1}, 10, 9},
      {{0, 5, 0, 0}, -1, 0},  // group 0 holds nothing
      {{1, 4, -1, -1}, 4, 4},
  };
  for (const auto& c : cases) {
    display.SetScope(c.scope);
    CRecordingDC dc;
    // Draw prepares the range as well, not only Layout.
    chart.Draw(&dc, CRect(0, 0, 600, 400));
    EXPECT_EQ(display.GetPrepared().lastIndex, c.lastIndex) << c.scope.lastIndex;
    EXPECT_EQ(display.GetPrepared().pointCount, c.pointCount) << c.scope.lastIndex;
  }
}

TEST_F(IndexedLayout, TheMaximumYScaleIsASpanAboveTheOrigin) {
  fixture.Layout();
  // Values 50 to 150, widened to whole steps of 20.
  EXPECT_DOUBLE_EQ(display.GetMinScaleY(), 40.0);
  // GetMaxScaleY is the span above the minimum, not the top: 40 + 120 = 160, the top of the zoom
  // state.
  EXPECT_DOUBLE_EQ(display.GetMaxScaleY(), 120.0);
  EXPECT_EQ(display.GetZoomStateY(), CScale(40.0, 160.0));

  const CRect& plot = display.GetDisplayRect();
  const SRGAxisMap& y = display.GetMapY();
  EXPECT_EQ(y.ToDevice(display.GetMinScaleY()), plot.bottom);
  // The minimum maps to the plot bottom and the minimum plus the span to the plot top, so larger
  // values lie higher.
  EXPECT_EQ(y.ToDevice(display.GetMinScaleY() + display.GetMaxScaleY()), plot.top);
}

TEST_F(IndexedLayout, HiddenAndEmptyItemsDoNotStretchTheScale) {
  // Index 11 gets 1e6 but is hidden, and index 12 is set to null. Neither may widen the Y scale.
  chart.SetValue(11, 1, 1e6);
  chart.GetSafeData(11, 1)->SetHidden(true);
  chart.GetSafeData(12, 1)->SetNull();
  fixture.Layout();
  EXPECT_EQ(display.GetZoomStateY(), CScale(40.0, 160.0));
  EXPECT_EQ(display.GetPrepared().lastIndex, 12);  // they still occupy their indexes
}

// Index 0 lies on the plot's left edge and the last prepared index on its right edge.
TEST_F(IndexedLayout, IndexesSpreadEvenlyAcrossThePlot) {
  fixture.Layout();
  const CRect& plot = display.GetDisplayRect();
  const SRGAxisMap& x = display.GetMapX();
  EXPECT_EQ(x.ToDevice(0), plot.left);
  EXPECT_EQ(x.ToDevice(10), plot.right);
  // x = trunc(left + i * width / 10 + 0.5)
  EXPECT_EQ(x.ToDevice(5), static_cast<int>(plot.left + 5 * plot.Width() / 10.0 + 0.5));
}

TEST_F(IndexedLayout, TheAxisNumbersLeaveRoomAndTicksLieOnThePlotEdges) {
  fixture.Layout();
  const CRect& plot = display.GetDisplayRect();
  const CRect& whole = display.GetDeviceRect();
  EXPECT_TRUE(whole.PtInRect(plot.TopLeft()));
  // Room of more than one line height is left under the plot for the X numbers.
  EXPECT_LT(plot.bottom, whole.bottom - kLineHeight);

  const auto& yLabels = *display.GetptrYLabels();
  // There is one Y label for each Y tick. The last label is the top of the scale, 160.
  ASSERT_EQ(yLabels.size(), display.GetptrYTicks()->points.size());
  ASSERT_FALSE(yLabels.empty());
  EXPECT_EQ(yLabels.back().text, CString("160"));
  for (std::size_t i = 0; i < yLabels.size(); ++i) {
    const CPoint tick = display.GetptrYTicks()->points[i];
    EXPECT_EQ(tick.x, plot.left);
    EXPECT_GE(tick.y, plot.top);
    EXPECT_LE(tick.y, plot.bottom);
    // Each Y number ends at least one tick length left of the plot, yet stays inside the display.
    EXPECT_LE(yLabels[i].box.right, plot.left - static_cast<int>(display.GetTickSize()));
    EXPECT_GE(yLabels[i].box.left, whole.left);
    if (i > 0) {
      // Ticks go upwards on screen as their values rise.
      EXPECT_LT(tick.y, display.GetptrYTicks()->points[i - 1].y);
    }
  }
  for (const CPoint& tick : display.GetptrXTicks()->points) {
    EXPECT_EQ(tick.y, plot.bottom);
    EXPECT_GE(tick.x, plot.left);
    EXPECT_LE(tick.x, plot.right);
  }
}

TEST_F(IndexedLayout, TheIndexAxisIsNumberedWithTheFirstGroupsLabels) {
  // Group 0 holds the index labels. An empty annotation falls back to the index number, so index 0
  // reads "0" and index 10 reads "N".
  for (int run = 0; run <= 10; ++run) chart.GetSafeData(run, 0)->SetAnnotation(run == 10 ? "N" : "");
  // The Y format is a printf pattern: 40 is written "40%".
  display.SetFormatY("%g%%");
  fixture.Layout();
  const auto& xLabels = *display.GetptrXLabels();
  ASSERT_FALSE(xLabels.empty());
  EXPECT_EQ(xLabels.front().text, CString("0"));
  EXPECT_EQ(xLabels.back().value, 10.0);
  EXPECT_EQ(xLabels.back().text, CString("N"));
  EXPECT_EQ(display.GetptrYLabels()->front().text, CString("40%"));
}

TEST_F(IndexedLayout, OnePointOrNoneCannotBePlacedAlongX) {
  // A scope of only index 4 gives one point. One point spans nothing along X, so the X map is
  // invalid and there are no X ticks or labels.
  display.SetScope({4, 4, -1, -1});
  fixture.Layout();
  EXPECT_EQ(display.GetPrepared().pointCount, 1);
  EXPECT_FALSE(display.GetMapX().IsValid());
  EXPECT_TRUE(display.GetptrXTicks()->points.empty());
  EXPECT_TRUE(display.GetptrXLabels()->empty());

  // With no data and the default, open scope, nothing is prepared and the Y scale is empty.
  chart.ClearData();
  display.SetScope({});
  fixture.Layout();
  EXPECT_EQ(display.GetPrepared().pointCount, 0);
  EXPECT_TRUE(display.GetZoomStateY().IsEmpty());
  EXPECT_TRUE(display.GetptrYTicks()->points.empty());
}

TEST_F(IndexedLayout, ATinyAreaKeepsAnEmptyPlotInsideTheDisplay) {
  // A 20 x 10 area leaves no room for axis numbers, but the plot's width and height must still not
  // be negative.
  fixture.Layout(CRect(0, 0, 20, 10));
  const CRect& plot = display.GetDisplayRect();
  EXPECT_GE(plot.Width(), 0);
  EXPECT_GE(plot.Height(), 0);
}

class ScatterLayout : public ::testing::Test {
 protected:
  ScatterLayout() : fixture(SRG_KIND_XY_SCATTER) {
    const double xs[] = {1, 2, 3, 4, 9.5};
    const double ys[] = {5, 0, 12, 0, 37};
    // Group 0 gives the X values and group 1 the Y values. X runs from 1 to 9.5 and Y from 0 to
    // 37.
    for (int i = 0; i < 5; ++i) {
      fixture.chart.SetValue(i, 0, xs[i]);
      fixture.chart.SetValue(i, 1, ys[i]);
    }
  }
  ChartWithDisplay<> fixture;
  SRGraphDisplay& display = *fixture.display;
};

TEST_F(ScatterLayout, ScalesComeFromTheZoomThenTheLimitsThenTheData) {
  fixture.Layout();
  // From the data alone, X 1 to 9.5 widens to 0 to 10 and Y 0 to 37 widens to 0 to 40.
  EXPECT_EQ(display.GetZoomStateX(), CScale(0, 10));
  EXPECT_EQ(display.GetZoomStateY(), CScale(0, 40));

  // A range with extent is used as it stands, with no widening to whole steps.
  display.SetRangeX(-5, 20);
  fixture.Layout();
  EXPECT_EQ(display.GetZoomStateX(), CScale(-5, 20));

  // CScale::total takes its ends in either order; here 3.5 and 2.25 become 2.25 to 3.5, and the
  // zoom overrides the range of -5 to 20.
  display.SetZoomScaleX(CScale::total(3.5, 2.25));
  fixture.Layout();
  EXPECT_EQ(display.GetZoomStateX(), CScale(2.25, 3.5));
  for (const SRGAxisLabel& label : *display.GetptrXLabels()) {
    EXPECT_GE(label.value, 2.25);
    EXPECT_LE(label.value, 3.5);
  }

  display.SetZoomScaleX(CScale());
  // An empty zoom and a range with no extent both fall through to the data scale, 0 to 10.
  display.SetRangeX(7, 7);  // no extent: not a limit
  fixture.Layout();
  EXPECT_EQ(display.GetZoomStateX(), CScale(0, 10));
}

TEST_F(ScatterLayout, ValuesMapWithoutRoundingOntoTheZoomStates) {
  fixture.Layout();
  const CRect& plot = display.GetDisplayRect();
  EXPECT_EQ(display.GetMapX().ToDevice(0), plot.left);
  EXPECT_EQ(display.GetMapX().ToDevice(10), plot.right);
  EXPECT_EQ(display.GetMapY().ToDevice(0), plot.bottom);
  EXPECT_EQ(display.GetMapY().ToDevice(40), plot.top);
  // Unlike the index axis, which adds 0.5 before truncating, a value maps by plain truncation: 2.5
  // of 10 becomes left + width / 4, cut to a whole pixel.
  EXPECT_EQ(display.GetMapX().ToDevice(2.5), static_cast<int>(2.5 * plot.Width() / 10.0 + plot.left));
}

TEST_F(ScatterLayout, TheLogBitMakesBothAxesLogarithmic) {
  display.SetAxisStyle(SRG_AXIS_LOG);
  // Point 5 adds X 2000 and Y 0.5, so X data runs from 1 to 2000 and the positive Y data from 0.5
  // to 37.
  fixture.chart.SetValue(5, 0, 2000.0);
  fixture.chart.SetValue(5, 1, 0.5);
  fixture.Layout();
  // Zeros cannot lie on a logarithmic axis and take no part in its scale.
  EXPECT_EQ(display.GetZoomStateX(), CScale(1, 10000));
  // 1 to 2000 widens to the whole decades 1 to 10000, and 0.5 to 37 widens to 0.1 to 100.
  EXPECT_EQ(display.GetZoomStateY(), CScale(0.1, 100));
  const SRGAxisMap& x = display.GetMapX();
  // Each decade takes the same width, within a pixel.
  EXPECT_NEAR(x.ToDevice(100) - x.ToDevice(10), x.ToDevice(10) - x.ToDevice(1), 1);
  for (const SRGAxisLabel& label : *display.GetptrXLabels()) {
    // Each X label lies on a power of ten.
    EXPECT_DOUBLE_EQ(std::log10(label.value), std::round(std::log10(label.value)));
  }
}

TEST(ScatterLogFlags, KindsWithAnXFlagOfTheirOwnSeparateTheAxes) {
  SRGraphDisplay display;
  display.SetGraphStyle(SRG_KIND_XY_LOGX);
  // For SRG_KIND_XY_LOGX, X is logarithmic only through SRG_STYLE2_LOGX, and SRG_AXIS_LOG sets
  // only Y.
  EXPECT_FALSE(display.IsLogX());
  EXPECT_FALSE(display.IsLogY());
  display.SetSecondStyle(SRG_STYLE2_LOGX);
  EXPECT_TRUE(display.IsLogX());
  EXPECT_FALSE(display.IsLogY());
  display.SetSecondStyle(0);
  display.SetAxisStyle(SRG_AXIS_LOG);
  EXPECT_FALSE(display.IsLogX());
  EXPECT_TRUE(display.IsLogY());
  // For the plain scatter kind, the SRG_AXIS_LOG already set now makes both axes logarithmic.
  display.SetGraphStyle(SRG_KIND_XY_SCATTER);
  EXPECT_TRUE(display.IsLogX());
  EXPECT_TRUE(display.IsLogY());
}

}  // namespace
