/*
 * Exercises the grid core's model through RecordingGrid, a test grid built from a row and column
 * count, whose Value and Column helpers read cell text back. The tests cover header rows and the
 * current cell, row and column insertion, removal and moves, and the order in which cell, row,
 * column, table, base and standard styles compose. They also cover read-only locking, how a stored
 * cell style merges into a target in each modify type, covered cells, and sharing of stored
 * styles. ModelGrid, a subclass, mirrors column moves in its own vector through the StoreMoveCols
 * hook, so later tests can check that moves made by undo, redo and mouse drags all pass through
 * that hook.
 */
#include <gtest/gtest.h>

#include "platform/grid/tests/GridTestSupport.h"

using corvant::grid::testing::RecordingGrid;

TEST(GridModelTest, CountsAndHeadersNumberTheDataRows) {
  RecordingGrid grid(5, 3);
  EXPECT_EQ(grid.GetRowCount(), 5u);
  EXPECT_EQ(grid.GetColCount(), 3u);
  EXPECT_EQ(grid.GetHeaderRows(), 0u);
  // The second argument counts header rows, which must lie among the frozen rows: asking for one
  // header row with no frozen row fails at the end of this test.
  ASSERT_TRUE(grid.SetFrozenRows(1, 1));
  EXPECT_EQ(grid.GetHeaderRows(), 1u);
  // Row 1 is now a header: it takes the column-header style and cannot be current.
  EXPECT_EQ(grid.LookupStyleRowCol(1, 1).GetControl(), GX_IDS_CTRL_HEADER);
  // A header row cannot hold the current cell, while the first data row below it can.
  EXPECT_FALSE(grid.SetCurrentCell(1, 1));
  EXPECT_TRUE(grid.SetCurrentCell(2, 1));
  EXPECT_FALSE(grid.SetFrozenRows(0, 1));  // headers must be frozen
}

TEST(GridModelTest, InsertRemoveAndMoveKeepCellsWithTheirRows) {
  RecordingGrid grid(4, 2);
  for (ROWCOL row = 1; row <= 4; ++row) grid.SetValueRange(CGXRange(row, 1), std::to_string(row).c_str());
  // InsertRows takes a start row and a count: two blank rows go in before row 2, so the old rows 2
  // to 4 become rows 4 to 6.
  ASSERT_TRUE(grid.InsertRows(2, 2));
  EXPECT_EQ(grid.Column(1), (std::vector<std::string>{"1", "", "", "2", "3", "4"}));
  // RemoveRows takes an inclusive first and last row, here the two blank rows just inserted.
  ASSERT_TRUE(grid.RemoveRows(2, 3));
  EXPECT_EQ(grid.Column(1), (std::vector<std::string>{"1", "2", "3", "4"}));
  // MoveRows(1, 2, 3) lifts rows 1 and 2 out and places the block so that it starts at row 3: the
  // rest, {3, 4}, close up and the block follows them.
  ASSERT_TRUE(grid.MoveRows(1, 2, 3));
  EXPECT_EQ(grid.Column(1), (std::vector<std::string>{"3", "4", "1", "2"}));
  // Row 0 is the column header row and cannot be removed; a last row past the row count of 4 is
  // refused too.
  EXPECT_FALSE(grid.RemoveRows(0, 1));
  EXPECT_FALSE(grid.RemoveRows(3, 9));
  // Shrinking the row count drops rows 3 and 4 together with their values.
  ASSERT_TRUE(grid.SetRowCount(2));
  EXPECT_EQ(grid.Column(1), (std::vector<std::string>{"3", "4"}));
  ASSERT_TRUE(grid.SetRowCount(3));
  EXPECT_EQ(grid.Value(3, 1), "");  // a row that comes back is blank
}

TEST(GridModelTest, MoveColsPlacesTheBlockAtTheDestination) {
  RecordingGrid grid(1, 6);
  for (ROWCOL col = 1; col <= 6; ++col) grid.SetValueRange(CGXRange(1, col), std::to_string(10 + col).c_str());
  // Renders row 1 as one string, each value followed by a space, so a whole arrangement is checked
  // in one comparison.
  auto row = [&] {
    std::string text;
    for (ROWCOL col = 1; col <= 6; ++col) text += grid.Value(1, col) + " ";
    return text;
  };
  // Columns 2 and 3 (12, 13) are taken out, leaving 11 14 15 16, and put back so that their first
  // column becomes column 5.
  ASSERT_TRUE(grid.MoveCols(2, 3, 5));
  EXPECT_EQ(row(), "11 14 15 16 12 13 ");
  // Moving the block back to start at column 2 restores the first order, so a move and its reverse
  // cancel.
  ASSERT_TRUE(grid.MoveCols(5, 6, 2));
  EXPECT_EQ(row(), "11 12 13 14 15 16 ");
  EXPECT_FALSE(grid.MoveCols(2, 3, 6));  // the block would run past the last column
}

TEST(GridModelTest, StylesComposeCellRowColumnTableBaseStandard) {
  RecordingGrid grid(3, 3);
  // Each layer sets a different text color, so the color a cell shows names the layer it came
  // from: 9 for the table, 2 for column 2, 1 for row 2.
  grid.SetStyleRange(CGXRange().SetTable(), CGXStyle().SetTextColor(RGB(0, 0, 9)).SetHorizontalAlignment(DT_RIGHT));
  grid.SetStyleRange(CGXRange().SetCols(2), CGXStyle().SetTextColor(RGB(0, 0, 2)).SetReadOnly(TRUE));
  grid.SetStyleRange(CGXRange().SetRows(2), CGXStyle().SetTextColor(RGB(0, 0, 1)));
  grid.SetStyleRange(CGXRange(2, 2), CGXStyle().SetValue("cell"));
  // RegisterStyle adds a named style to the grid's styles map and returns the id that SetBaseStyle
  // refers to.
  WORD base = grid.GetStylesMap()->RegisterStyle("Money", CGXStyle().SetPlaces(2).SetTextColor(RGB(5, 5, 5)));
  grid.SetStyleRange(CGXRange(3, 3), CGXStyle().SetBaseStyle(base));

  EXPECT_EQ(grid.LookupStyleRowCol(2, 2).GetTextColor(), RGB(0, 0, 1));  // row beats column
  // Each attribute comes from the first layer that sets it: row 2 sets only the color, so
  // read-only falls through to column 2.
  EXPECT_TRUE(grid.LookupStyleRowCol(2, 2).GetReadOnly());               // column fills the rest
  EXPECT_EQ(grid.LookupStyleRowCol(3, 2).GetTextColor(), RGB(0, 0, 2));  // column beats table
  EXPECT_EQ(grid.LookupStyleRowCol(3, 1).GetTextColor(), RGB(0, 0, 9));
  EXPECT_EQ(grid.LookupStyleRowCol(3, 1).GetHorizontalAlignment(), DT_RIGHT);
  // The cell names Money as its base style, yet the table's color wins; Money still supplies the
  // places, which no layer above sets.
  EXPECT_EQ(grid.LookupStyleRowCol(3, 3).GetTextColor(), RGB(0, 0, 9));  // the table comes before base styles
  EXPECT_EQ(grid.LookupStyleRowCol(3, 3).GetPlaces(), 2u);
  EXPECT_EQ(grid.LookupStyleRowCol(1, 1).GetControl(), GX_IDS_CTRL_EDIT);  // from the standard style
  // Header cells take the header styles, not the row, column or table styles.
  EXPECT_EQ(grid.LookupStyleRowCol(0, 2).GetControl(), GX_IDS_CTRL_HEADER);
  // Row 0 ignores column 2's read-only attribute, since its composed style comes from the header
  // styles.
  EXPECT_FALSE(grid.LookupStyleRowCol(0, 2).GetReadOnly());
  // Changing the style RowHeaderStyle gives reaches the row headers in column 0 but leaves the
  // column headers in row 0 alone.
  grid.RowHeaderStyle().SetControl(26806);
  EXPECT_EQ(grid.LookupStyleRowCol(2, 0).GetControl(), 26806);
  EXPECT_EQ(grid.LookupStyleRowCol(0, 2).GetControl(), GX_IDS_CTRL_HEADER);
}

TEST(GridModelTest, ReadOnlyCellsRefuseChangesWhileLocked) {
  RecordingGrid grid(2, 2);
  // Setting the value and read-only together succeeds, since the cell is not yet read-only; from
  // then on its value refuses changes.
  grid.SetStyleRange(CGXRange(1, 1), CGXStyle().SetValue("keep").SetReadOnly(TRUE));
  EXPECT_FALSE(grid.SetValueRange(CGXRange(1, 1), "new"));
  EXPECT_EQ(grid.Value(1, 1), "keep");
  // A range that holds both kinds changes only the editable cells.
  EXPECT_TRUE(grid.SetValueRange(CGXRange(1, 1, 1, 2), "x"));
  EXPECT_EQ(grid.Value(1, 1), "keep");
  EXPECT_EQ(grid.Value(1, 2), "x");
  // Read-only locking starts on; turning it off lets a style change clear the attribute, and
  // turning it back on returns FALSE, the unlocked state it replaces.
  EXPECT_TRUE(grid.GetParam()->SetLockReadOnly(FALSE));  // returns the previous state
  EXPECT_TRUE(grid.SetStyleRange(CGXRange(1, 1), CGXStyle().SetValue("new").SetReadOnly(FALSE)));
  EXPECT_FALSE(grid.GetParam()->SetLockReadOnly(TRUE));
  EXPECT_TRUE(grid.SetValueRange(CGXRange(1, 1), "again"));

  // SetReadOnly makes the whole grid refuse values, even in cell (2,2), whose style is not
  // read-only; it too returns the previous state.
  EXPECT_FALSE(grid.SetReadOnly(TRUE));
  EXPECT_FALSE(grid.SetValueRange(CGXRange(2, 2), "y"));
  EXPECT_TRUE(grid.SetReadOnly(FALSE));
}

// The quick read-only test must agree with the composed style wherever the
// attribute comes from: a layer, or a base style named by any layer.
TEST(GridModelTest, ReadOnlyComesFromEveryLayerAndTheBaseStylesTheyName) {
  RecordingGrid grid(4, 4);
  CGXStylesMap* map = grid.GetStylesMap();
  // Chained holds no read-only attribute of its own and reaches Locked only through its base
  // style.
  WORD locked = map->RegisterStyle("Locked", CGXStyle().SetReadOnly(TRUE));
  WORD open = map->RegisterStyle("Open", CGXStyle().SetReadOnly(FALSE));
  WORD chained = map->RegisterStyle("Chained", CGXStyle().SetBaseStyle(locked));
  grid.SetStyleRange(CGXRange(2, 2), CGXStyle().SetReadOnly(FALSE));
  grid.SetStyleRange(CGXRange().SetRows(2), CGXStyle().SetBaseStyle(locked));
  grid.SetStyleRange(CGXRange().SetCols(3), CGXStyle().SetBaseStyle(open));
  grid.SetStyleRange(CGXRange().SetCols(4), CGXStyle().SetBaseStyle(chained));
  grid.SetStyleRange(CGXRange(3, 1), CGXStyle().SetBaseStyle(locked));

  EXPECT_TRUE(grid.IsReadOnlyStyleRowCol(2, 1));   // the row's base style
  // Cell (2,3) has no style of its own; row 2 names Locked and column 3 names Open, and the row's
  // base decides.
  EXPECT_TRUE(grid.IsReadOnlyStyleRowCol(2, 3));   // the row's base comes before the column's
  EXPECT_FALSE(grid.IsReadOnlyStyleRowCol(2, 2));  // the cell's own attribute first
  EXPECT_TRUE(grid.IsReadOnlyStyleRowCol(1, 4));   // through a chain of base styles
  EXPECT_FALSE(grid.IsReadOnlyStyleRowCol(1, 3));
  // The loops start at 0 so that header cells are compared as well.
  for (ROWCOL row = 0; row <= grid.GetRowCount(); ++row) {
    for (ROWCOL col = 0; col <= grid.GetColCount(); ++col) {
      EXPECT_EQ(grid.IsReadOnlyStyleRowCol(row, col), grid.LookupStyleRowCol(row, col).GetReadOnly())
          << row << "," << col;
    }
  }
  // A read-only attribute reached only through a base style still refuses the write and leaves the
  // cell empty.
  EXPECT_FALSE(grid.SetValueRange(CGXRange(2, 1), "refused"));
  EXPECT_EQ(grid.Value(2, 1), "");
}

// A cell's stored style and its value (kept apart) merge as one style.
TEST(GridModelTest, AStoredCellMergesWithItsValueInEveryModifyType) {
  RecordingGrid grid(1, 2);
  grid.SetStyleRange(CGXRange(1, 1), CGXStyle().SetValue("cell").SetTextColor(RGB(1, 1, 1)));
  // The target holds a value, color 2 and read-only, while the stored cell holds a value and color
  // 1 but no read-only, so each case shows what its modify type does with attributes found on one
  // side only.
  const CGXStyle before = CGXStyle().SetValue("mine").SetTextColor(RGB(2, 2, 2)).SetReadOnly(TRUE);
  struct Case {
    GXModifyType mt;
    BOOL hasValue;
    const char* value;
    COLORREF color;
    BOOL readOnly;
  };
  // gxCopy replaces the target with the stored cell, dropping read-only; gxOverride writes the
  // stored attributes over the target and keeps read-only; gxApplyNew fills only what the target
  // lacks, so nothing changes; gxExclude removes the value and color the cell sets and keeps
  // read-only.
  const Case cases[] = {{gxCopy, TRUE, "cell", RGB(1, 1, 1), FALSE},
                        {gxOverride, TRUE, "cell", RGB(1, 1, 1), TRUE},
                        {gxApplyNew, TRUE, "mine", RGB(2, 2, 2), TRUE},
                        {gxExclude, FALSE, "", RGB(0, 0, 0), TRUE}};
  for (const Case& c : cases) {
    // Labels any failure with the modify type's number.
    SCOPED_TRACE(static_cast<int>(c.mt));
    CGXStyle style = before;
    EXPECT_TRUE(grid.GetStyleRowCol(1, 1, style, c.mt));
    EXPECT_EQ(style.GetIncludeValue(), c.hasValue);
    EXPECT_EQ(style.GetValue(), c.value);
    EXPECT_EQ(style.GetTextColor(), c.color);
    EXPECT_EQ(style.GetReadOnly(), c.readOnly);
  }
  CGXStyle empty = before;
  // Cell (1,2) has no stored style: the call returns FALSE and gxCopy still leaves the target
  // empty.
  EXPECT_FALSE(grid.GetStyleRowCol(1, 2, empty, gxCopy));
  EXPECT_TRUE(empty.IsEmpty());
}

TEST(GridModelTest, SwitchesReturnTheirPreviousState) {
  RecordingGrid grid(1, 1);
  // Updates start unlocked, undo starts enabled and the special mode starts at 0; each call
  // returns the value it replaces.
  EXPECT_FALSE(grid.LockUpdate(TRUE));
  EXPECT_TRUE(grid.LockUpdate(FALSE));
  EXPECT_TRUE(grid.GetParam()->EnableUndo(FALSE));
  EXPECT_FALSE(grid.GetParam()->EnableUndo(TRUE));
  EXPECT_EQ(grid.GetParam()->SetSpecialMode(GX_MODELBOX_SS), 0);
  EXPECT_EQ(grid.GetParam()->SetSpecialMode(0), GX_MODELBOX_SS);
}

TEST(GridModelTest, CoveredCellsActAsTheirTopLeftCell) {
  RecordingGrid grid(4, 4);
  // Covers row 2 from column 1 to 4, so every cell of that row belongs to one block whose top-left
  // cell is (2,1).
  ASSERT_TRUE(grid.SetCoveredCellsRowCol(2, 1, 2, 4));
  CGXRange range;
  ASSERT_NE(grid.GetCoveredCellsRowCol(2, 3, range), nullptr);
  EXPECT_EQ(range, CGXRange(2, 1, 2, 4));
  EXPECT_EQ(grid.GetCoveredCellsRowCol(3, 3, range), nullptr);
  // The rectangle of an inner cell is that of the whole block, starting at column 1's left edge
  // rather than column 3's.
  EXPECT_EQ(grid.CalcRectFromRowCol(2, 3), CRect(100, 40, 400, 60));  // columns 1..3 shown, 4 beyond the edge
  ROWCOL row = 0, col = 0;
  // A point inside the block, over column 3, hits the block's top-left cell.
  EXPECT_EQ(grid.HitTest(CPoint(350, 50), &row, &col), GX_CELLHIT);
  EXPECT_EQ(row, 2u);
  EXPECT_EQ(col, 1u);
  // Making an inner cell current moves the current cell to the block's top-left, so the column
  // reads back as 1.
  ASSERT_TRUE(grid.SetCurrentCell(2, 3));
  grid.GetCurrentCell(row, col);
  EXPECT_EQ(col, 1u);
  // Inserting a row above moves the covering with its cells; one cell uncovers.
  grid.InsertRows(1, 1);
  EXPECT_NE(grid.GetCoveredCellsRowCol(3, 2, range), nullptr);
  // The block now lies in row 3; covering just (3,1) replaces it, so (3,2) no longer belongs to a
  // block.
  ASSERT_TRUE(grid.SetCoveredCellsRowCol(3, 1, 3, 1));
  EXPECT_EQ(grid.GetCoveredCellsRowCol(3, 2, range), nullptr);
}

TEST(GridModelTest, StylesAreSharedBetweenCellsStyledAlike) {
  RecordingGrid grid(10000, 10);
  grid.GetParam()->EnableUndo(FALSE);
  CGXStyle framed;
  framed.SetInterior(RGB(255, 255, 255)).SetBorders(gxBorderRight, CGXPen(PS_SOLID, 1, 0));
  // Styles all 100000 cells, 10000 rows by 10 columns, alike.
  ASSERT_TRUE(grid.SetStyleRange(CGXRange(1, 1, 10000, 10), framed));
  grid.SetStyleRange(CGXRange(5, 1, 5, 10), CGXStyle().SetReadOnly(TRUE));
  // At most three stored styles stay live in the pool, so cells styled alike share an entry rather
  // than holding a copy each.
  EXPECT_LE(grid.GetParam()->GetData()->Pool().LiveCount(), 3u);
  EXPECT_TRUE(grid.LookupStyleRowCol(5, 3).GetReadOnly());
  // Adding read-only to row 5 keeps the border those cells already had; both attributes show in
  // the merged style.
  EXPECT_TRUE(grid.LookupStyleRowCol(5, 3).GetIncludeBorders(gxBorderRight));
  EXPECT_FALSE(grid.LookupStyleRowCol(6, 3).GetReadOnly());
}

namespace {

// Keeps a model of its columns in step with the grid's moves, as views do.
class ModelGrid : public RecordingGrid {
 public:
  // Three rows by six columns; ids holds one entry per column, 0 to 6, so a column number indexes
  // it directly.
  ModelGrid() : RecordingGrid(3, 6) {}
  // Calls the base hook first and mirrors the move only when the grid took it. For MoveCols(1, 2,
  // 4) the block {11, 12} is cut out, leaving {10, 13, 14, 15, 16}, and put in at index 4, giving
  // {10, 13, 14, 15, 11, 12, 16}.
  BOOL StoreMoveCols(ROWCOL nFromCol, ROWCOL nToCol, ROWCOL nDestCol, BOOL bProcessed) override {
    if (!CGXGridCore::StoreMoveCols(nFromCol, nToCol, nDestCol, bProcessed)) return FALSE;
    std::vector<int> block(ids.begin() + nFromCol, ids.begin() + nToCol + 1);
    ids.erase(ids.begin() + nFromCol, ids.begin() + nToCol + 1);
    ids.insert(ids.begin() + nDestCol, block.begin(), block.end());
    return TRUE;
  }
  // Refuses a drag whose target column is refusedCol and allows any other.
  BOOL OnSelDragMove(ROWCOL, ROWCOL, ROWCOL, ROWCOL nDragCol) override { return nDragCol != refusedCol; }
  std::vector<int> ids = {10, 11, 12, 13, 14, 15, 16};
  // Starts at 0, the row header column, so no data column is refused until a test sets it.
  ROWCOL refusedCol = 0;
};

}  // namespace

TEST(GridModelTest, ColumnMovesReachTheStoreHookAlsoWhenUndone) {
  ModelGrid grid;
  ASSERT_TRUE(grid.MoveCols(1, 2, 4));
  EXPECT_EQ(grid.ids, (std::vector<int>{10, 13, 14, 15, 11, 12, 16}));
  // Undo and redo restore ids as well, so both go through StoreMoveCols rather than around it.
  grid.Undo();
  EXPECT_EQ(grid.ids, (std::vector<int>{10, 11, 12, 13, 14, 15, 16}));
  grid.Redo();
  EXPECT_EQ(grid.ids, (std::vector<int>{10, 13, 14, 15, 11, 12, 16}));
}

TEST(GridModelTest, DraggingSelectedColumnsMovesThemWhereTheHooksAllow) {
  ModelGrid grid;
  grid.GetParam()->EnableMoveCols(TRUE);
  grid.Click(0, 1);  // selects column 1
  grid.refusedCol = 3;
  // Dragging column 1's header over column 3 is refused by OnSelDragMove, so ids stay as they
  // were.
  grid.DoLButtonDown(MK_LBUTTON, grid.Centre(0, 1));
  grid.DoMouseMove(MK_LBUTTON, grid.Centre(0, 3));
  grid.DoLButtonUp(MK_LBUTTON, grid.Centre(0, 3));
  EXPECT_EQ(grid.ids, (std::vector<int>{10, 11, 12, 13, 14, 15, 16}));  // refused
  // Over column 2 the drag is allowed: column 1 lands after column 2, and the move goes on the
  // undo list under its name.
  grid.DoLButtonDown(MK_LBUTTON, grid.Centre(0, 1));
  grid.DoMouseMove(MK_LBUTTON, grid.Centre(0, 2));
  grid.DoLButtonUp(MK_LBUTTON, grid.Centre(0, 2));
  EXPECT_EQ(grid.ids, (std::vector<int>{10, 12, 11, 13, 14, 15, 16}));
  EXPECT_EQ(grid.GetParam()->GetLastUndoName(), "Move Columns");
}
