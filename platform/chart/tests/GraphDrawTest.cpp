/*
 * Draws charts into a recording context and checks the recorded operations. It covers lines and
 * polygon markers on an indexed line chart and the dot drawing used for dense data. It also covers
 * the plot frame and axis labels, the order in which components draw, and layout on the print
 * rectangle. CountOps counts the recorded operations of one kind.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/chart/SRGraphBackground.h"
#include "platform/chart/tests/ChartTestSupport.h"
#include "platform/mfc/RecordingDC.h"

namespace {

using corvant::chart::testing::ChartWithDisplay;
using corvant::mfc::DrawOp;
using Kind = corvant::mfc::DrawOp::Kind;

int CountOps(const CRecordingDC& dc, Kind kind) {
  return static_cast<int>(
      std::count_if(dc.Ops().begin(), dc.Ops().end(), [&](const DrawOp& op) { return op.kind == kind; }));
}

class IndexedDrawing : public ::testing::Test {
 protected:
  // Five items with values 0 to 4 in group 0, item 2 hidden, and green square markers and lines.
  IndexedDrawing() : fixture(SRG_KIND_INDEXED_LINE) {
    SRGraph& chart = fixture.chart;
    for (int run = 0; run < 5; ++run) chart.SetValue(run, 0, run);
    chart.GetSafeData(2, 0)->SetHidden(true);
    SRGraphStyle& style = chart.GetSafeGroup(0)->GetStyle();
    style.SetMarkerStyle(SRG_MARKER_POLYGON);
    style.SetMarkerName("VTSQUARE");
    style.SetMarkerColor(RGB(0, 205, 0));
    style.SetLineColor(RGB(0, 205, 0));
  }
  ChartWithDisplay<> fixture;
  CRecordingDC dc;
};

TEST_F(IndexedDrawing, ShownItemsAreJoinedAndMarkedHiddenOnesSkipped) {
  fixture.chart.Draw(&dc, CRect(0, 0, 600, 400));
  std::vector<const DrawOp*> lines;
  std::vector<const DrawOp*> markers;
  for (const DrawOp& op : dc.Ops()) {
    // Matching the green pen keeps the frame and axis lines out of the data lines.
    if (op.kind == Kind::Polyline && op.state.pen.color == RGB(0, 205, 0)) lines.push_back(&op);
    if (op.kind == Kind::Polygon) markers.push_back(&op);
  }
  // Items 0, 1, 3 and 4 are shown: three lines (1 to 3 across the hidden
  // one) and four square markers.
  EXPECT_EQ(lines.size(), 3u);
  ASSERT_EQ(markers.size(), 4u);
  // The square marker has five points, its first repeated at the end.
  EXPECT_EQ(markers[0]->points.size(), 5u);
  EXPECT_EQ(markers[0]->state.brush.color, RGB(0, 205, 0));
  const SRGraphDisplay& display = *fixture.display;
  const CPoint third(display.GetMapX().ToDevice(3), display.GetMapY().ToDevice(3.0));
  EXPECT_EQ(lines[1]->points.back(), third);
  // The line from item 1 ends at item 3, whose marker starts 3 pixels left of and 3 pixels above
  // the item's point.
  EXPECT_EQ(markers[2]->points.front(), third + CSize(-3, -3));
}

TEST_F(IndexedDrawing, MarkerSizesScaleThePolygon) {
  SRGraphStyle& style = fixture.chart.GetSafeGroup(0)->GetStyle();
  style.SetMarkerWidth(2.0);
  style.SetMarkerHeight(2.0);
  fixture.chart.Draw(&dc, CRect(0, 0, 600, 400));
  for (const DrawOp& op : dc.Ops()) {
    if (op.kind != Kind::Polygon) continue;
    const auto [left, right] = std::minmax_element(op.points.begin(), op.points.end(),
                                                   [](const CPoint& a, const CPoint& b) { return a.x < b.x; });
    // At width 2 every marker spans 12 pixels across.
    EXPECT_EQ(right->x - left->x, 12);
  }
}

TEST_F(IndexedDrawing, AnItemWithAStyleOfItsOwnGetsItsOwnMarkerInItsPlace) {
  // The copy keeps the group's square marker, and the change to dark grey marks item 3 apart.
  SRGraphStyle own = fixture.chart.GetSafeGroup(0)->GetStyle();
  own.SetMarkerColor(RGB(9, 9, 9));
  fixture.chart.GetSafeData(3, 0)->SetStyle(own);
  // Item 3 has already taken its copy, so only item 4 gets the unknown marker name.
  own.SetMarkerName("NOSUCHMARKER");
  fixture.chart.GetSafeData(4, 0)->SetStyle(own);
  fixture.chart.Draw(&dc, CRect(0, 0, 600, 400));
  std::vector<COLORREF> fills;
  for (const DrawOp& op : dc.Ops())
    if (op.kind == Kind::Polygon) fills.push_back(op.state.brush.color);
  // Item 4's marker does not load; the others keep their order.
  EXPECT_EQ(fills, (std::vector<COLORREF>{RGB(0, 205, 0), RGB(0, 205, 0), RGB(9, 9, 9)}));
}

// Items too close together for their markers show as dots of the marker's
// colour: lines and outlined markers between them would only fill the plot.
// Items far enough apart keep their lines and markers.
TEST(DenseIndexedDrawing, ItemsCloserThanTwoPixelsAreDrawnAsDotsWithoutLinesOrMarkers) {
  struct Case {
    int items;
    bool dots;
  };
  // 3000 items on a 600-pixel area fall closer than two pixels apart, while 50 items do not.
  for (const Case& c : {Case{3000, true}, Case{50, false}}) {
    SCOPED_TRACE(c.items);
    ChartWithDisplay<> fixture(SRG_KIND_INDEXED_LINE);
    for (int run = 0; run < c.items; ++run) fixture.chart.SetValue(run, 0, run % 7);
    // With item 5 hidden, items - 1 items are shown.
    fixture.chart.GetSafeData(5, 0)->SetHidden(true);
    SRGraphStyle& style = fixture.chart.GetSafeGroup(0)->GetStyle();
    style.SetStyleBits(SRG_DRAW_LINE);
    style.SetMarkerStyle(SRG_MARKER_POLYGON);
    style.SetMarkerName("VTSQUARE");
    style.SetMarkerColor(RGB(200, 0, 0));
    style.SetLineColor(RGB(200, 0, 0));
    CRecordingDC dc;
    fixture.chart.Draw(&dc, CRect(0, 0, 600, 400));
    int dots = 0;
    // Dots are recorded as rectangle fills in the marker colour.
    for (const DrawOp& op : dc.Ops()) dots += op.kind == Kind::FillRect && op.fill.color == RGB(200, 0, 0);
    EXPECT_EQ(CountOps(dc, Kind::Polygon), c.dots ? 0 : c.items - 1);
    EXPECT_EQ(dots, c.dots ? c.items - 1 : 0) << "one dot for each shown item";
    const SRGraphDisplay& display = *fixture.display;
    const int lastItem = c.items - 1;
    const CPoint at(display.GetMapX().ToDevice(lastItem), display.GetMapY().ToDevice(lastItem % 7));
    int index = -1;
    int group = -1;
    // The hit test at the last item's point still finds the item even when it is drawn as a dot.
    EXPECT_TRUE(fixture.chart.HitTestData(at, &index, &group)) << "hit tests still find the items";
    EXPECT_EQ(group, 0);
  }
}

TEST_F(IndexedDrawing, TheBaseDisplayFramesThePlotAndWritesItsNumbers) {
  fixture.display->SetFormatY("%g%%");
  fixture.chart.Draw(&dc, CRect(0, 0, 600, 400));
  const CRect& plot = fixture.display->GetDisplayRect();
  const auto frame = std::find_if(dc.Ops().begin(), dc.Ops().end(), [](const DrawOp& op) {
    // The frame is the one polyline of five points, a closed rectangle.
    return op.kind == Kind::Polyline && op.points.size() == 5;
  });
  ASSERT_NE(frame, dc.Ops().end());
  EXPECT_EQ(frame->points.front(), plot.TopLeft());
  EXPECT_EQ(frame->points[2], plot.BottomRight());
  const std::vector<std::string> texts = dc.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "4%"), texts.end());
  // The Y axis writes 4 through the format as "4%", and the index axis writes its 4 plainly.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "4"), texts.end());
}

TEST(GraphDrawing, ComponentsDrawInOrderAndLabelsWriteTheirText) {
  corvant::mfc::ScopedFixedTextMetrics metrics(6, 12);
  SRGraph chart;
  auto background = std::make_unique<SRGraphBackground>();
  background->SetFillColor(RGB(255, 251, 240));
  chart.AddComponent(std::move(background));
  auto title = std::make_unique<SRGraphLabel>();
  title->SetMeasurement(SRG_MEASURE_PERCENT);
  title->SetAnchor(50, 7);
  title->SetText("Error Graph");
  title->SetTextColor(RGB(1, 2, 3));
  chart.AddComponent(std::move(title));

  CRecordingDC dc;
  chart.Draw(&dc, CRect(0, 0, 300, 200));
  ASSERT_FALSE(dc.Ops().empty());
  // The background component was added first, so its fill over the whole area is the first
  // operation.
  EXPECT_EQ(dc.Ops().front().kind, Kind::FillRect);
  EXPECT_EQ(dc.Ops().front().rect, CRect(0, 0, 300, 200));
  EXPECT_EQ(dc.Ops().front().fill.color, RGB(255, 251, 240));
  EXPECT_EQ(dc.Texts(), std::vector<std::string>{"Error Graph"});
  // The title was added last, so its text is the last operation and carries the label's colour.
  EXPECT_EQ(dc.Ops().back().state.textColor, RGB(1, 2, 3));
}

TEST(GraphDrawing, WhilePrintingTheChartFillsThePrintRectangle) {
  ChartWithDisplay<> fixture(SRG_KIND_INDEXED_LINE);
  fixture.chart.SetPrintRect(CRect(100, 200, 4100, 3200));
  fixture.chart.SetPrintFlag(true);
  CRecordingDC dc(corvant::mfc::PrinterCaps(600), TRUE);
  // While the print flag is set, the layout ignores the passed client rectangle and uses the print
  // rectangle.
  fixture.chart.Draw(&dc, CRect(0, 0, 600, 400));
  EXPECT_EQ(fixture.display->GetDeviceRect(), CRect(100, 200, 4100, 3200));
  EXPECT_EQ(fixture.display->GetLogFont().lfHeight, -67);  // 8 points at 600 pixels an inch

  // With the flag cleared, the next draw lays out on the passed rectangle again.
  fixture.chart.SetPrintFlag(false);
  CRecordingDC screen;
  fixture.chart.Draw(&screen, CRect(0, 0, 600, 400));
  EXPECT_EQ(fixture.display->GetDeviceRect(), CRect(0, 0, 600, 400));
  EXPECT_EQ(fixture.display->GetLogFont().lfHeight, -11);
}

TEST(GraphDrawing, AnEmptyDisplayDrawsItsFrameOnly) {
  ChartWithDisplay<> fixture(SRG_KIND_XY_SCATTER);
  CRecordingDC dc;
  fixture.chart.Draw(&dc, CRect(0, 0, 600, 400));
  // With no data the display draws only its frame polyline and writes no numbers.
  EXPECT_EQ(CountOps(dc, Kind::Polyline), 1);
  EXPECT_EQ(CountOps(dc, Kind::Text), 0);
}

}  // namespace
