/*
 * Checks the grid's geometry through a RecordingGrid (hit tests, scrolling, hidden and resized
 * columns, sums of widths) and then the Axis helpers that map item sizes to client positions and
 * break items into pages. The expected values fit 100-pixel columns, 20-pixel rows, and a header
 * row and column in a 400 by 300 client.
 */
#include <gtest/gtest.h>

#include "platform/grid/GridGeometry.h"
#include "platform/grid/tests/GridTestSupport.h"

using corvant::grid::Axis;
using corvant::grid::testing::RecordingGrid;

TEST(GridGeometryTest, HitTestsAtAFixedSize) {
  RecordingGrid grid(100, 5);
  grid.GetParam()->EnableTrackColWidth(434);  // borders may be grabbed in the cells too
  struct Case {
    CPoint pt;
    int hit;
    ROWCOL row;
    ROWCOL col;
  };
  // Column borders fall at multiples of 100; points one pixel either side of 200 both grab the
  // right border of column 1.
  std::vector<Case> cases = {
      {{150, 30}, GX_CELLHIT, 1, 1},    {{250, 50}, GX_CELLHIT, 2, 2},    {{150, 10}, GX_HEADERHIT, 0, 1},
      {{50, 30}, GX_HEADERHIT, 1, 0},   {{199, 10}, GX_VERTLINE, 0, 1},   {{201, 10}, GX_VERTLINE, 0, 1},
      {{199, 30}, GX_VERTLINE, 1, 1},   {{399, 299}, GX_VERTLINE, 14, 3}, {{500, 30}, GX_NOHIT, 0, 0},
      {{150, 299}, GX_CELLHIT, 14, 1},
  };
  for (const Case& c : cases) {
    ROWCOL row = 0, col = 0;
    EXPECT_EQ(grid.HitTest(c.pt, &row, &col), c.hit) << c.pt.x << "," << c.pt.y;
    if (c.hit != GX_NOHIT) {
      EXPECT_EQ(row, c.row) << c.pt.x << "," << c.pt.y;
      EXPECT_EQ(col, c.col) << c.pt.x << "," << c.pt.y;
    }
  }
  // Without tracking in the cells, a border is grabbed only in the headers.
  grid.GetParam()->EnableTrackColWidth(GX_TRACK_INDIVIDUAL);
  ROWCOL row = 0, col = 0;
  EXPECT_EQ(grid.HitTest(CPoint(199, 30), &row, &col), GX_CELLHIT);
}

TEST(GridGeometryTest, ScrollingShowsLaterRowsWithoutMovingTheFrozenOnes) {
  RecordingGrid grid(100000, 10);
  EXPECT_EQ(grid.GetLastVisibleRow(), 14u);
  grid.OnGridVScroll(SB_THUMBTRACK, 50000);
  // Thumb position 50000 counts from the first row under the frozen header, so row 50001 is on top
  // and row 50002 is the second client row, at y 40 to 60.
  EXPECT_EQ(grid.GetTopRow(), 50001u);
  EXPECT_EQ(grid.GetClientRow(0), 0u);
  EXPECT_EQ(grid.GetClientRow(50001), 1u);
  EXPECT_EQ(grid.GetClientRow(5), GX_INVALID);
  EXPECT_EQ(grid.CalcRectFromRowCol(50002, 1), CRect(100, 40, 200, 60));
  grid.OnGridVScroll(SB_PAGEDOWN, 0);
  // A page is the 14 rows under the header, so a page down goes from 50001 to 50015.
  EXPECT_EQ(grid.GetTopRow(), 50015u);
  grid.OnGridVScroll(SB_PAGEUP, 0);
  EXPECT_EQ(grid.GetTopRow(), 50001u);
  grid.OnGridVScroll(SB_BOTTOM, 0);
  EXPECT_EQ(grid.GetTopRow(), 100000u);
  EXPECT_EQ(grid.GetScrollRowRange(), 99999u);
  ASSERT_TRUE(grid.ScrollCellInView(10, 8));
  // Showing 10,8 puts row 10 on top and, with room for three 100-pixel columns beside the header,
  // column 6 leftmost.
  EXPECT_EQ(grid.GetTopRow(), 10u);
  EXPECT_EQ(grid.GetLeftCol(), 6u);
}

TEST(GridGeometryTest, HiddenColumnsTakeNoSpaceAndRefuseResizing) {
  RecordingGrid grid(5, 4);
  grid.HideCols(2, 2);
  EXPECT_EQ(grid.GetColWidth(2), 0);
  EXPECT_EQ(grid.CalcRectFromRowCol(1, 3), CRect(200, 20, 300, 40));
  EXPECT_FALSE(grid.OnTrackColWidth(2));
  EXPECT_FALSE(grid.TrackColWidth(2, 60));
  EXPECT_TRUE(grid.TrackColWidth(3, 60));
  EXPECT_EQ(grid.GetColWidth(3), 60);
  // A drag on the border of column 1 resizes it.
  grid.DoLButtonDown(MK_LBUTTON, CPoint(199, 10));
  grid.DoMouseMove(MK_LBUTTON, CPoint(229, 10));
  grid.DoLButtonUp(MK_LBUTTON, CPoint(229, 10));
  // Dragging the border from 199 to 229 adds 30 to the 100-pixel column, giving 130.
  EXPECT_EQ(grid.GetColWidth(1), 130);
  EXPECT_EQ(grid.GetParam()->GetLastUndoName(), "Change Column Widths");
}

// What the columns need counts the ones scrolled out of view, not the
// hidden ones, and stops at the last column.
TEST(GridGeometryTest, TheColumnsWidthsCountScrolledColumnsButNotHiddenOnes) {
  RecordingGrid grid(5, 10);
  grid.SetColWidth(4, 4, 150);
  grid.HideCols(2, 2);
  grid.SetLeftCol(6);
  // Columns 0 to 10 are eleven; without hidden column 2 that is ten at 100, plus column 4's extra
  // 50. The range 9 to 20 stops at column 10, and a reversed range sums to 0.
  EXPECT_EQ(grid.CalcSumOfColWidths(0, 10), 100 * 10 + 50);
  EXPECT_EQ(grid.CalcSumOfColWidths(1, 4), 100 + 100 + 150);
  EXPECT_EQ(grid.CalcSumOfColWidths(9, 20), 200);
  EXPECT_EQ(grid.CalcSumOfColWidths(3, 2), 0);
}

TEST(GridGeometryTest, ClientIndexNeverMeasuresTheItemItself) {
  // A size function that asks for the client index of the item it measures,
  // as a stretched last column does, must not recurse.
  Axis axis;
  axis.last = 5;
  axis.first = 1;
  axis.length = 300;
  int calls = 0;
  axis.size = [&](ROWCOL i) {
    ++calls;
    // Item 5's size asks for its own client index, so ClientIndex must find that index without
    // calling size on item 5; the index is 5, making the last span 50.
    if (i == 5) return static_cast<int>(corvant::grid::ClientIndex(axis, 5)) * 10;
    return 50;
  };
  EXPECT_EQ(corvant::grid::ClientIndex(axis, 4), 4u);
  EXPECT_EQ(corvant::grid::ClientIndex(axis, 5), 5u);
  std::vector<corvant::grid::Span> spans = corvant::grid::VisibleSpans(axis);
  ASSERT_EQ(spans.size(), 6u);
  EXPECT_EQ(spans.back().size, 50);
  EXPECT_EQ(corvant::grid::SumOfClientSizes(axis, 1, 2), 100);
}

TEST(GridGeometryTest, PagesBreakBeforeTheItemThatDoesNotFit) {
  auto size = [](ROWCOL i) { return i == 4 ? 0 : (i == 6 ? 500 : 100); };
  // With a limit of 250, items 1 and 2 fill a page at 200; item 3, the empty item 4 and item 5
  // make the next; item 6, at 500, stands alone; items 7 and 8 make the last.
  auto pages = corvant::grid::PageRuns(size, 1, 8, 250);
  std::vector<std::pair<ROWCOL, ROWCOL>> expected = {{1, 2}, {3, 5}, {6, 6}, {7, 8}};
  EXPECT_EQ(pages, expected);
  EXPECT_TRUE(corvant::grid::PageRuns(size, 3, 2, 250).empty());
}
