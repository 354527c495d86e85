/*
 * Tests the grid's undo and redo through RecordingGrid: the names commands record, what undoing
 * removals, moves, transactions and style changes restores, and how EnableUndo and a new command
 * change the lists. The RecordingGrid constructor empties the undo list, so the first entry is the
 * test's own command. The "undone r,c" entries in events come from OnCellUndone, and the move test
 * uses them to see where a block lies after each run.
 */
#include <gtest/gtest.h>

#include "platform/grid/tests/GridTestSupport.h"

using corvant::grid::testing::RecordingGrid;

namespace {

std::string LastUndo(RecordingGrid& grid) { return grid.GetParam()->GetLastUndoName().str(); }
std::string LastRedo(RecordingGrid& grid) { return grid.GetParam()->GetLastRedoName().str(); }

}  // namespace

TEST(GridUndoTest, CommandsCarryTheStringTableNamesBothWays) {
  struct Case {
    const char* name;
    std::function<void(RecordingGrid&)> act;
  };
  std::vector<Case> cases = {
      {"Removing rows ...", [](RecordingGrid& g) { g.RemoveRows(2, 2); }},
      {"Removing columns ...", [](RecordingGrid& g) { g.RemoveCols(1, 1); }},
      {"Move Rows", [](RecordingGrid& g) { g.MoveRows(1, 1, 3); }},
      {"Move Columns", [](RecordingGrid& g) { g.MoveCols(1, 1, 2); }},
      {"Insert Rows", [](RecordingGrid& g) { g.InsertRows(1, 2); }},
      {"Insert Columns", [](RecordingGrid& g) { g.InsertCols(1, 1); }},
      {"Change Cells", [](RecordingGrid& g) { g.SetValueRange(CGXRange(1, 1), "v"); }},
  };
  // Every case gets a fresh 3 x 2 grid. Row 2 gets a value so removals and moves carry content,
  // and the list is then emptied so only the case's action is on it. Undo moves the name from the
  // undo list to the redo list, and Redo moves it back.
  for (const Case& c : cases) {
    RecordingGrid grid(3, 2);
    grid.SetValueRange(CGXRange(2, 1), "row2");
    grid.GetParam()->EmptyUndoList();
    c.act(grid);
    EXPECT_EQ(LastUndo(grid), c.name);
    ASSERT_TRUE(grid.Undo());
    EXPECT_EQ(LastUndo(grid), "");
    EXPECT_EQ(LastRedo(grid), c.name);
    ASSERT_TRUE(grid.Redo());
    EXPECT_EQ(LastUndo(grid), c.name);
  }
}

TEST(GridUndoTest, UndoingARemovalBringsTheRowBackWithItsCellsAndStyles) {
  RecordingGrid grid(4, 2);
  for (ROWCOL row = 1; row <= 4; ++row) grid.SetValueRange(CGXRange(row, 1), std::to_string(row).c_str());
  grid.SetStyleRange(CGXRange(3, 2), CGXStyle().SetReadOnly(TRUE).SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, "tip"));
  // Removing row 3 leaves 1, 2, 4, and removing row 1 then leaves 2, 4. The two Undo calls restore
  // them in reverse order, with row 3's read-only flag and tip text.
  grid.RemoveRows(3, 3);
  grid.RemoveRows(1, 1);
  EXPECT_EQ(grid.Column(1), (std::vector<std::string>{"2", "4"}));
  ASSERT_TRUE(grid.Undo());
  ASSERT_TRUE(grid.Undo());
  EXPECT_EQ(grid.Column(1), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_TRUE(grid.LookupStyleRowCol(3, 2).GetReadOnly());
  EXPECT_EQ(grid.LookupStyleRowCol(3, 2).GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT), "tip");
  // Each undo reports the cell it concerned.
  EXPECT_NE(std::find(grid.events.begin(), grid.events.end(), "undone 3,0"), grid.events.end());
}

TEST(GridUndoTest, ANewCommandEmptiesTheRedoListAndUndoOffRecordsNothing) {
  RecordingGrid grid(3, 1);
  grid.SetValueRange(CGXRange(1, 1), "a");
  // Undoing the "a" change puts it on the redo list, and the "b" change that follows empties that
  // list.
  grid.Undo();
  EXPECT_TRUE(grid.CanRedo());
  grid.SetValueRange(CGXRange(2, 1), "b");
  EXPECT_FALSE(grid.CanRedo());
  grid.GetParam()->EnableUndo(FALSE);
  grid.InsertRows(1, 5);
  grid.RemoveRows(1, 2);
  grid.GetParam()->EnableUndo(TRUE);
  EXPECT_EQ(LastUndo(grid), "Change Cells");
  // With undo off, the insert and the removal record nothing. The undone "a" change is not on the
  // undo list either, so the one entry is the "b" change.
  EXPECT_EQ(grid.GetParam()->GetUndoList().size(), 1u);
}

TEST(GridUndoTest, ATransactionUndoesAsOneCommand) {
  RecordingGrid grid(3, 3);
  // Everything between BeginTrans and CommitTrans becomes one entry, named after the id given to
  // BeginTrans.
  grid.BeginTrans(GX_IDS_CMD_PASTE);
  grid.SetValueRange(CGXRange(1, 1), "a");
  grid.InsertRows(1, 1);
  grid.SetValueRange(CGXRange(1, 2), "b");
  grid.CommitTrans();
  EXPECT_EQ(grid.GetParam()->GetUndoList().size(), 1u);
  EXPECT_EQ(LastUndo(grid), "Paste");
  grid.Undo();
  EXPECT_EQ(grid.GetRowCount(), 3u);
  EXPECT_EQ(grid.Value(1, 1), "");
  grid.Redo();
  // On redo the row inserted at 1 has pushed "a" down to row 2, while "b" was set after the insert
  // and stays at (1, 2).
  EXPECT_EQ(grid.Value(2, 1), "a");
  EXPECT_EQ(grid.Value(1, 2), "b");

  grid.BeginTrans(GX_IDS_CMD_CHANGECELLS);
  grid.SetValueRange(CGXRange(3, 3), "gone");
  // Rollback drops the changes since BeginTrans and records no entry, so "Paste" is still the
  // newest.
  grid.Rollback();
  EXPECT_EQ(grid.Value(3, 3), "");
  EXPECT_EQ(LastUndo(grid), "Paste");
}

TEST(GridUndoTest, StylesSizesCoveringsAndHiddenColumnsUndo) {
  RecordingGrid grid(3, 3);
  grid.SetStyleRange(CGXRange().SetCols(2), CGXStyle().SetReadOnly(TRUE));
  grid.SetColWidth(1, 1, 40);
  grid.HideCols(3, 3);
  grid.SetCoveredCellsRowCol(1, 1, 1, 2);
  CGXRange range;
  // The four commands come off in reverse order: the covering, the hidden column, the width, then
  // the column style.
  grid.Undo();
  EXPECT_EQ(grid.GetCoveredCellsRowCol(1, 2, range), nullptr);
  grid.Undo();
  EXPECT_FALSE(grid.IsColHidden(3));
  grid.Undo();
  EXPECT_EQ(grid.GetColWidth(1), 100);
  // After the width change is undone, the column-2 SetStyleRange is the newest entry.
  EXPECT_EQ(LastUndo(grid), "Change Styles");
  grid.Undo();
  EXPECT_FALSE(grid.LookupStyleRowCol(1, 2).GetReadOnly());
}

// Every run of a move, first undo or later, reports where the moved block
// lies once it has run.
TEST(GridUndoTest, AMoveReportsWhereTheBlockLandsEachTimeItRuns) {
  RecordingGrid grid(4, 4);
  ASSERT_TRUE(grid.MoveRows(1, 1, 3));
  ASSERT_TRUE(grid.MoveCols(2, 2, 4));
  grid.events.clear();
  // Each round undoes the column move and then the row move, and redoes them in the opposite
  // order, so every round adds four "undone" events.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(grid.Undo());
    ASSERT_TRUE(grid.Undo());
    ASSERT_TRUE(grid.Redo());
    ASSERT_TRUE(grid.Redo());
  }
  std::vector<std::string> undone;
  for (const std::string& event : grid.events) {
    // rfind with position 0 matches only at the start, so this keeps the events beginning with
    // "undone".
    if (event.rfind("undone", 0) == 0) undone.push_back(event);
  }
  // Undoing the column move reports column 2 and undoing the row move reports row 1, where the
  // blocks started. Redoing reports row 3 and column 4, where they land.
  const std::vector<std::string> round = {"undone 0,2", "undone 1,0", "undone 3,0", "undone 0,4"};
  std::vector<std::string> expected = round;
  expected.insert(expected.end(), round.begin(), round.end());
  EXPECT_EQ(undone, expected);
}
