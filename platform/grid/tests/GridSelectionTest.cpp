#include <gtest/gtest.h>

#include "platform/grid/tests/GridTestSupport.h"
#include "platform/win32/InputState.h"

using corvant::grid::testing::RecordingGrid;
using corvant::platform::ScopedFixedInputState;

namespace {

std::vector<ROWCOL> Rows(RecordingGrid& grid, BOOL fullOnly, BOOL withCurrent) {
  return grid.GetSelectedRowList(fullOnly, withCurrent);
}

}  // namespace

TEST(GridSelectionTest, SelectedRowsWithAndWithoutTheCurrentCell) {
  RecordingGrid grid(10, 3);
  grid.SetCurrentCell(7, 2);
  grid.SelectRange(CGXRange().SetRows(2, 3));
  grid.SelectRange(CGXRange(5, 1, 5, 3));  // all the columns: a full row
  grid.SelectRange(CGXRange(9, 1, 9, 2));  // part of a row
  EXPECT_EQ(Rows(grid, TRUE, FALSE), (std::vector<ROWCOL>{2, 3, 5}));
  EXPECT_EQ(Rows(grid, FALSE, FALSE), (std::vector<ROWCOL>{2, 3, 5, 9}));
  EXPECT_EQ(Rows(grid, FALSE, TRUE), (std::vector<ROWCOL>{2, 3, 5, 9}));
  CRowColArray starts, ends;
  EXPECT_EQ(grid.GetSelectedRows(starts, ends, FALSE, TRUE), 3u);
  EXPECT_EQ(starts[0], 2u);
  EXPECT_EQ(ends[0], 3u);
  grid.ClearSelection();
  EXPECT_EQ(Rows(grid, FALSE, TRUE), (std::vector<ROWCOL>{7}));  // the current cell stands in
  EXPECT_EQ(Rows(grid, TRUE, TRUE), (std::vector<ROWCOL>{7}));
  EXPECT_TRUE(Rows(grid, TRUE, FALSE).empty());
  EXPECT_EQ(grid.events.back(), "selection none");
}

TEST(GridSelectionTest, ClicksSelectCellsRowsAndColumns) {
  RecordingGrid grid(10, 3);
  grid.Click(2, 1);
  EXPECT_TRUE(grid.IsCurrentCell(2, 1));
  EXPECT_EQ(grid.events.back(), "click 2,1");
  grid.Click(4, 3, MK_LBUTTON | MK_SHIFT);
  EXPECT_TRUE(grid.GetParam()->GetRangeList()->GetTail() == CGXRange(2, 1, 4, 3));
  grid.Click(6, 0);  // the row header
  EXPECT_EQ(Rows(grid, TRUE, FALSE), (std::vector<ROWCOL>{6}));
  grid.Click(8, 0, MK_LBUTTON | MK_CONTROL);
  EXPECT_EQ(Rows(grid, TRUE, FALSE), (std::vector<ROWCOL>{6, 8}));
  grid.Click(0, 2);  // the column header
  CRowColArray starts, ends;
  EXPECT_EQ(grid.GetSelectedCols(starts, ends, TRUE, FALSE), 1u);
  EXPECT_EQ(starts[0], 2u);
  EXPECT_EQ(grid.events.back(), "click 0,2");
}

TEST(GridSelectionTest, DraggingExtendsTheSelectionAndAskesTheHitHook) {
  RecordingGrid grid(10, 3);
  grid.DoLButtonDown(MK_LBUTTON, grid.Centre(1, 1));
  grid.DoMouseMove(MK_LBUTTON, grid.Centre(3, 2));
  EXPECT_EQ(grid.events.back(), "selection dragging");
  grid.DoLButtonUp(MK_LBUTTON, grid.Centre(3, 2));
  EXPECT_TRUE(grid.GetParam()->GetRangeList()->GetTail() == CGXRange(1, 1, 3, 2));
  EXPECT_NE(grid.events.back(), "click 1,1");  // a drag is no click
}

TEST(GridSelectionTest, ListBoxModeSelectsWholeRows) {
  RecordingGrid grid(10, 3);
  grid.GetParam()->SetSpecialMode(GX_MODELBOX_SS);
  grid.Click(3, 2);
  EXPECT_TRUE(grid.IsCurrentCell(3, 2));
  EXPECT_EQ(Rows(grid, TRUE, FALSE), (std::vector<ROWCOL>{3}));
  grid.Click(5, 1, MK_LBUTTON | MK_CONTROL);
  EXPECT_EQ(Rows(grid, TRUE, FALSE), (std::vector<ROWCOL>{5}));  // a single-selection list
  grid.GetParam()->SetSpecialMode(GX_MODELBOX_MS);
  grid.Click(7, 1, MK_LBUTTON | MK_CONTROL);
  EXPECT_EQ(Rows(grid, TRUE, FALSE), (std::vector<ROWCOL>{5, 7}));
  grid.Click(9, 1, MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(Rows(grid, TRUE, FALSE), (std::vector<ROWCOL>{7, 8, 9}));

  ScopedFixedInputState keys;
  grid.GetParam()->SetSpecialMode(GX_MODELBOX_SS);
  grid.ProcessKeys(nullptr, WM_KEYDOWN, VK_UP);
  EXPECT_TRUE(grid.IsCurrentCell(8, 1));
  EXPECT_EQ(Rows(grid, TRUE, FALSE), (std::vector<ROWCOL>{8}));
}

// A click on a row's header in list-box mode picks the row: its header
// becomes current, so that the keys act on the row, while a cell the keys
// or a click made current only shows its row whole.
TEST(GridSelectionTest, AHeaderClickInListBoxModeMakesTheRowsHeaderCurrent) {
  RecordingGrid grid(10, 3);
  grid.GetParam()->SetSpecialMode(GX_MODELBOX_SS);
  grid.SetValueRange(CGXRange(4, 1, 4, 3), "kept");
  grid.Click(4, 0);
  EXPECT_TRUE(grid.IsCurrentCell(4, 0));
  EXPECT_EQ(Rows(grid, TRUE, FALSE), (std::vector<ROWCOL>{4}));

  ScopedFixedInputState keys;
  // The header holds nothing to clear: Delete leaves the row to its owner.
  grid.ProcessKeys(nullptr, WM_KEYDOWN, VK_DELETE);
  for (ROWCOL col = 1; col <= 3; ++col) EXPECT_EQ(grid.GetValueRowCol(4, col), "kept") << col;
  grid.ProcessKeys(nullptr, WM_KEYDOWN, VK_LEFT);
  EXPECT_TRUE(grid.IsCurrentCell(4, 0)) << "nothing lies left of the header";
  grid.ProcessKeys(nullptr, WM_KEYDOWN, VK_RIGHT);
  EXPECT_TRUE(grid.IsCurrentCell(4, 1));
  EXPECT_EQ(Rows(grid, TRUE, FALSE), (std::vector<ROWCOL>{4}));
  grid.ProcessKeys(nullptr, WM_KEYDOWN, VK_DELETE);
  EXPECT_EQ(grid.GetValueRowCol(4, 1), "") << "the current cell alone is cleared";
  EXPECT_EQ(grid.GetValueRowCol(4, 2), "kept");

  // A right-click on a header picks its row as a left click does, the
  // current row's among them.
  grid.DoRButtonDown(MK_RBUTTON, grid.Centre(4, 0));
  EXPECT_TRUE(grid.IsCurrentCell(4, 0));
  grid.DoRButtonDown(MK_RBUTTON, grid.Centre(6, 0));
  EXPECT_TRUE(grid.IsCurrentCell(6, 0));
  EXPECT_EQ(Rows(grid, TRUE, FALSE), (std::vector<ROWCOL>{6}));
}

// Shift+Down from a row picked by its header picks the next row whole too,
// as a Shift-click on its header would, not the two header cells alone nor
// the cells from one clicked before.
TEST(GridSelectionTest, ShiftAndAKeyFromARowPickedByItsHeaderPickWholeRows) {
  RecordingGrid grid(10, 3);
  // A cell clicked first, out of list-box mode as the analysis grids click
  // cells, leaves nothing the keys extend from.
  grid.Click(4, 2);
  grid.GetParam()->SetSpecialMode(GX_MODELBOX_SS);
  grid.Click(4, 0);
  ASSERT_TRUE(grid.IsCurrentCell(4, 0));
  // Shift and a key leave list-box mode, as the analysis grids do.
  grid.GetParam()->SetSpecialMode(0);
  ScopedFixedInputState keys;
  keys.SetKeyDown(VK_SHIFT, true);
  grid.ProcessKeys(nullptr, WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(Rows(grid, TRUE, FALSE), (std::vector<ROWCOL>{4, 5}));
  grid.ProcessKeys(nullptr, WM_KEYDOWN, VK_UP);
  grid.ProcessKeys(nullptr, WM_KEYDOWN, VK_UP);
  EXPECT_EQ(Rows(grid, TRUE, FALSE), (std::vector<ROWCOL>{3, 4}));
}

TEST(GridSelectionTest, KeysMoveTheCurrentCellAndShiftExtends) {
  RecordingGrid grid(30, 5);
  ScopedFixedInputState keys;
  grid.SetCurrentCell(1, 1);
  grid.ProcessKeys(nullptr, WM_KEYDOWN, VK_DOWN);
  grid.ProcessKeys(nullptr, WM_KEYDOWN, VK_RIGHT);
  EXPECT_TRUE(grid.IsCurrentCell(2, 2));
  keys.SetKeyDown(VK_SHIFT, true);
  grid.ProcessKeys(nullptr, WM_KEYDOWN, VK_DOWN);
  EXPECT_TRUE(grid.GetParam()->GetRangeList()->GetTail() == CGXRange(2, 2, 3, 2));
  keys.SetKeyDown(VK_SHIFT, false);
  keys.SetKeyDown(VK_CONTROL, true);
  grid.ProcessKeys(nullptr, WM_KEYDOWN, VK_END);
  EXPECT_TRUE(grid.IsCurrentCell(30, 2));
  EXPECT_GT(grid.GetTopRow(), 1u);  // scrolled to show it
  keys.SetKeyDown(VK_CONTROL, false);
  grid.HideRows(29, 29);
  grid.ProcessKeys(nullptr, WM_KEYDOWN, VK_UP);
  EXPECT_TRUE(grid.IsCurrentCell(28, 2));  // hidden rows are skipped
  grid.ProcessKeys(nullptr, WM_KEYDOWN, VK_TAB);
  EXPECT_TRUE(grid.IsCurrentCell(28, 3));
}

namespace {

class HitGrid : public RecordingGrid {
 public:
  HitGrid() : RecordingGrid(5, 3) {}
  BOOL OnLButtonHitRowCol(ROWCOL nHitRow, ROWCOL nHitCol, ROWCOL nDragRow, ROWCOL nDragCol, CPoint point, UINT flags,
                          WORD nHitState) override {
    hits.push_back({nHitState, point});
    return RecordingGrid::OnLButtonHitRowCol(nHitRow, nHitCol, nDragRow, nDragCol, point, flags, nHitState);
  }
  std::vector<std::pair<WORD, CPoint>> hits;
};

}  // namespace

TEST(GridSelectionTest, EachPhaseOfADragGetsThePointerPosition) {
  HitGrid grid;
  CPoint down = grid.Centre(2, 1) + CPoint(3, 4);
  CPoint over = grid.Centre(3, 2);
  grid.DoLButtonDown(MK_LBUTTON, down);
  grid.DoMouseMove(MK_LBUTTON, over);
  grid.DoLButtonUp(0, over);
  ASSERT_EQ(grid.hits.size(), 3u);
  EXPECT_EQ(grid.hits[0], std::make_pair(WORD{GX_HITSTART}, down));
  EXPECT_EQ(grid.hits[1], std::make_pair(WORD{GX_HITMOVE}, over));
  EXPECT_EQ(grid.hits[2], std::make_pair(WORD{GX_HITEND}, over));
}
