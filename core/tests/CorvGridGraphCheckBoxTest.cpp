/*
 * Checks how the graph check box draws in a cell. It draws a small axes icon with ticks in the
 * user-attribute colours, and the trace's marker polygon when the box is ticked and carries a
 * marker with points. It puts the label beside the box in the text colour when the cell is wide
 * enough, and leaves the context's colours as it found them. The fixture's style holds the
 * background, foreground and trace colours, and a chart's trace properties supply the marker
 * symbols. Tests call DrawGraphBox for geometry and Draw for the whole cell, then read the
 * recording context's operations by kind.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/cells/CellControlIds.h"
#include "core/cells/CorvGridGraphCheckBox.h"
#include "core/chart/TevraTraceProperty.h"
#include "platform/chart/SRGraph.h"
#include "platform/grid/tests/GridTestSupport.h"
#include "platform/mfc/RecordingDC.h"
#include "platform/mfc/TextMetrics.h"

using corvant::grid::testing::RecordingGrid;
using corvant::mfc::DrawOp;

namespace {

// Three distinct colours, so each operation's colour shows which setting it came from.
const COLORREF kBackground = RGB(255, 255, 224);
const COLORREF kForeground = RGB(64, 64, 64);
const COLORREF kTrace = RGB(0, 205, 0);

// Keeps the recording order, which the axes test relies on to find the two axes first.
std::vector<const DrawOp*> OpsOfKind(const CRecordingDC& dc, DrawOp::Kind kind) {
  std::vector<const DrawOp*> found;
  for (const DrawOp& op : dc.Ops()) {
    if (op.kind == kind) found.push_back(&op);
  }
  return found;
}

class GraphCheckBoxTest : public ::testing::Test {
 protected:
  GraphCheckBoxTest() {
    style_.SetUserAttribute(IDS_UA_GRAPH_BKCOLOR, static_cast<long>(kBackground))
        .SetUserAttribute(IDS_UA_GRAPH_FGCOLOR, static_cast<long>(kForeground))
        .SetTextColor(kTrace);
  }

  RecordingGrid grid_{2, 2};
  // grid_ is declared before box_, so it already exists when box_ is built with its address;
  // likewise chart_ comes before traces_.
  CCorvGridGraphCheckBox box_{&grid_, TRUE, IDB_GRAPHBOX, IDB_GRAPHBOX};
  CGXStyle style_;
  SRGraph chart_;
  CTevraTraceProperty traces_{&chart_};
};

// Ticks are 2-pixel stubs spaced 4 apart. Those on the vertical axis sit at y 24, 28, 32 and 36
// and run from x 14 to 16. Those on the horizontal axis sit at x 18, 22, 26 and 30 and rise from y
// 36 to 34. Two axes plus eight ticks make the 10 polylines.
TEST_F(GraphCheckBoxTest, ASixteenPixelBoxHasFourTicksOnEachAxis) {
  CRecordingDC dc;
  // The box lands at (12, 22)-(28, 38): l = 14, t = 24, r = 26, b = 36.
  box_.DrawGraphBox(&dc, CRect(10, 20, 60, 40), 0, 0, "", style_);
  auto fills = OpsOfKind(dc, DrawOp::Kind::FillRect);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0]->rect, CRect(12, 22, 28, 38));
  EXPECT_EQ(fills[0]->fill.color, kBackground);

  std::vector<std::vector<CPoint>> lines;
  for (const DrawOp* op : OpsOfKind(dc, DrawOp::Kind::Polyline)) {
    EXPECT_EQ(op->state.pen.color, kForeground);
    EXPECT_EQ(op->state.pen.width, 1);
    lines.push_back(op->points);
  }
  // lines[0] is the left vertical axis and lines[1] the bottom axis. The rest are ticks, sorted by
  // whether both ends share a y.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], (std::vector<CPoint>{{14, 24}, {14, 36}}));
  EXPECT_EQ(lines[1], (std::vector<CPoint>{{14, 36}, {26, 36}}));
  std::set<int> yTicks;
  std::set<int> xTicks;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::vector<CPoint>& tick = lines[i];
    ASSERT_EQ(tick.size(), 2u);
    if (tick[0].y == tick[1].y) {
      EXPECT_EQ(tick[0].x, 14);
      EXPECT_EQ(tick[1].x, 16);
      yTicks.insert(tick[0].y);
    } else {
      EXPECT_EQ(tick[0].x, tick[1].x);
      EXPECT_EQ(tick[0].y, 36);
      EXPECT_EQ(tick[1].y, 34);
      xTicks.insert(tick[0].x);
    }
  }
  EXPECT_EQ(yTicks, (std::set<int>{24, 28, 32, 36}));
  EXPECT_EQ(xTicks, (std::set<int>{18, 22, 26, 30})) << "the last tick falls right of the axis' end";
  EXPECT_EQ(lines.size(), 10u);
  EXPECT_TRUE(OpsOfKind(dc, DrawOp::Kind::Polygon).empty());
}

// Symbol 1 is a square of 5 points, the last repeating the first as the expected polygon shows.
// Adding an unknown name gives a symbol with no points.
TEST_F(GraphCheckBoxTest, TheMarkerAppearsOnlyInATickedBoxThatCarriesOne) {
  STraceSymbol* square = traces_.GetSymbol(1);
  ASSERT_EQ(square->GetPointCount(), 5);
  STraceSymbol* empty = traces_.AddSymbol("NOSUCHMARKER");
  struct Case {
    const char* what;
    int state;
    STraceSymbol* marker;
    bool drawn;
  };
  // The marker needs the checked bit (disabled may be set alongside), item data on the style, and
  // a symbol with points; undecided does not count as ticked.
  const Case cases[] = {
      {"ticked with a marker", GX_CHECK_CHECKED, square, true},
      {"ticked and disabled with a marker", GX_CHECK_CHECKED | GX_CHECK_DISABLED, square, true},
      {"not ticked", 0, square, false},
      {"undecided", GX_CHECK_UNDECIDED, square, false},
      {"ticked without item data", GX_CHECK_CHECKED, nullptr, false},
      {"ticked with a marker that has no points", GX_CHECK_CHECKED, empty, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGXStyle style = style_;
    if (c.marker) style.SetItemDataPtr(c.marker);
    CRecordingDC dc;
    box_.DrawGraphBox(&dc, CRect(10, 20, 60, 40), c.state, 0, "", style);
    auto polygons = OpsOfKind(dc, DrawOp::Kind::Polygon);
    ASSERT_EQ(polygons.size(), c.drawn ? 1u : 0u);
    EXPECT_EQ(OpsOfKind(dc, DrawOp::Kind::Polyline).size(), 10u) << "axes and ticks in every case";
    // With l = 14, t = 24 and h = 12 (r - l), the centre formula below gives 14 + 6 + 2 = 22 and
    // 24 + 6 - 2 = 28. The square spans 3 pixels each way from that centre.
    if (!c.drawn) continue;
    // Centred at (l + h / 2 + 2, t + h / 2 - 2) = (22, 28).
    EXPECT_EQ(polygons[0]->points, (std::vector<CPoint>{{19, 25}, {19, 31}, {25, 31}, {25, 25}, {19, 25}}));
    EXPECT_EQ(polygons[0]->state.pen.color, kTrace);
  }
}

// The null-context call passes only if it returns without drawing. The second cell has zero width
// (left and right both 10), and must also leave the context empty.
TEST_F(GraphCheckBoxTest, NothingIsDrawnWithoutAContextOrOnAnEmptyCell) {
  box_.DrawGraphBox(nullptr, CRect(10, 20, 60, 40), GX_CHECK_CHECKED, 0, "", style_);
  CRecordingDC dc;
  box_.DrawGraphBox(&dc, CRect(10, 20, 10, 40), GX_CHECK_CHECKED, 0, "", style_);
  EXPECT_TRUE(dc.Ops().empty());
}

// The label starts at x 26, the text area's left edge 2 plus 24. A 28-wide cell has its text area
// ending at 26, leaves no room and shows no label; a 29-wide cell leaves one pixel and shows it.
TEST_F(GraphCheckBoxTest, TheLabelStandsRightOfTheBoxWhenTheCellIsWideEnough) {
  corvant::mfc::ScopedFixedTextMetrics metrics(7, 14);
  style_.SetValue("1").SetChoiceList("Trace");
  // The cell's text area is 2 pixels narrower on each side than the cell.
  struct Case {
    int cellWidth;
    bool label;
  };
  for (const Case& c : {Case{28, false}, Case{29, true}, Case{120, true}}) {
    SCOPED_TRACE(c.cellWidth);
    CRecordingDC dc;
    box_.Draw(&dc, CRect(0, 0, c.cellWidth, 20), 1, 1, style_, nullptr);
    auto texts = OpsOfKind(dc, DrawOp::Kind::Text);
    ASSERT_EQ(texts.size(), c.label ? 1u : 0u);
    if (c.label) {
      EXPECT_EQ(texts[0]->text, "Trace");
      EXPECT_EQ(texts[0]->origin.x, 2 + 24);
      EXPECT_EQ(texts[0]->state.textColor, kTrace);
      EXPECT_EQ(texts[0]->state.bkMode, TRANSPARENT);
    }
  }
}

// A ticked cell draws the marker in place of the bitmap picture and prints no value text. After
// ClearOps the same context is reused, and the "0" cell draws no marker.
TEST_F(GraphCheckBoxTest, DrawingTicksTheMarkerOfACheckedCellAndNotItsPicture) {
  style_.SetValue("1").SetItemDataPtr(traces_.GetSymbol(0));
  CRecordingDC dc;
  box_.Draw(&dc, CRect(0, 0, 60, 20), 1, 1, style_, nullptr);
  EXPECT_EQ(OpsOfKind(dc, DrawOp::Kind::Polygon).size(), 1u);
  EXPECT_TRUE(OpsOfKind(dc, DrawOp::Kind::Image).empty());
  EXPECT_TRUE(OpsOfKind(dc, DrawOp::Kind::Text).empty()) << "the value is not printed";

  dc.ClearOps();
  style_.SetValue("0");
  box_.Draw(&dc, CRect(0, 0, 60, 20), 1, 1, style_, nullptr);
  EXPECT_TRUE(OpsOfKind(dc, DrawOp::Kind::Polygon).empty());
}

// What is drawn after the cell on the same context (a printed page's title
// and footer) keeps its own colours, not the trace's.
TEST_F(GraphCheckBoxTest, DrawingLeavesTheContextsColoursAsItFoundThem) {
  style_.SetValue("1").SetItemDataPtr(traces_.GetSymbol(0)).SetChoiceList("trace");
  CRecordingDC dc;
  dc.SetTextColor(RGB(0, 0, 0));
  dc.SetBkColor(RGB(255, 255, 255));
  dc.SetBkMode(OPAQUE);
  box_.Draw(&dc, CRect(0, 0, 60, 20), 1, 1, style_, nullptr);
  ASSERT_FALSE(OpsOfKind(dc, DrawOp::Kind::Text).empty()) << "the label is drawn in the trace's colour";
  EXPECT_EQ(OpsOfKind(dc, DrawOp::Kind::Text)[0]->state.textColor, kTrace);
  EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255));
  EXPECT_EQ(dc.GetBkMode(), OPAQUE);
}

}  // namespace
