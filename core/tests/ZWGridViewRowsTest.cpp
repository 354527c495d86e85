/*
 * Tests the grid view's row model, where data rows come first, then an optional instructions row,
 * then fifteen spare rows. Three predicates sort a row into one of these kinds by looking up the
 * style of each of its cells. Each test builds a grid with MakeGrid and checks counts and row
 * kinds after rows are added, deleted, undone, redone or cleared. The tests also check that the
 * undo, read-only-lock and update-lock switches are left as the caller set them, and that edits
 * set the modified flag of an attached CDocument.
 */
#include <gtest/gtest.h>

#include "core/tests/GridViewTestSupport.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/FrameworkIds.h"

namespace corvant::core::testing {
namespace {

// MakeGrid gets this text to show an instructions row, and IsInstructionsRow compares the first
// cell's value with it.
const char kRowsInstructions[] = "Click here to add a row";

// Whether a row has the spare rows' look: read-only, shaded, blank, static.
bool IsSpareRow(TestGridView& view, ROWCOL row) {
  // Only columns 1 to GetColCount are checked, so the row header in column 0 is ignored; a grid
  // with no columns would count every row as spare.
  for (ROWCOL col = 1; col <= view.GetColCount(); ++col) {
    const CGXStyle& style = view.LookupStyleRowCol(row, col);
    // A single difference in any column rules the row out: writable, another interior pattern, a
    // control other than static, a bottom border that is not dotted, or any value.
    if (!style.GetReadOnly() || style.GetInterior().GetPattern() != 26 || style.GetControl() != GX_IDS_CTRL_STATIC ||
        style.GetBorders(gxBorderBottom).GetStyle() != PS_DOT || !style.GetValue().IsEmpty()) {
      return false;
    }
  }
  return true;
}

// Whether a row is a plain framed data row the user can edit.
bool IsDataRow(TestGridView& view, ROWCOL row) {
  for (ROWCOL col = 1; col <= view.GetColCount(); ++col) {
    const CGXStyle& style = view.LookupStyleRowCol(row, col);
    // A tooltip user attribute rules a row out, which keeps the instructions row, tooltip
    // "Instructions", from passing as data.
    if (style.GetReadOnly() || !style.GetEnabled() || style.GetControl() != GX_IDS_CTRL_EDIT ||
        style.GetInterior().GetColor() != RGB(255, 255, 255) || style.GetBorders(gxBorderRight).GetStyle() != PS_SOLID ||
        style.GetIncludeUserAttribute(GX_IDS_UA_TOOLTIPTEXT)) {
      return false;
    }
  }
  return true;
}

// The instructions row is one covered cell from column 1 to the last column that holds the
// instructions text and its look; column 2 is checked on its own for read-only, since column 1's
// style says nothing about it.
bool IsInstructionsRow(TestGridView& view, ROWCOL row) {
  CGXRange covering;
  const CGXStyle& style = view.LookupStyleRowCol(row, 1);
  // The covering must exist before its bounds count; left 1 and right equal to the column count
  // mean the cell spans the whole row.
  return view.GetCoveredCellsRowCol(row, 1, covering) && covering.left == 1 && covering.right == view.GetColCount() &&
         style.GetValue() == kRowsInstructions && !style.GetEnabled() && style.GetWrapText() &&
         style.GetControl() == GX_IDS_CTRL_STATIC && style.GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT) == "Instructions" &&
         style.GetInterior().GetColor() == RGB(255, 251, 240) && style.GetHorizontalAlignment() == DT_CENTER &&
         view.LookupStyleRowCol(row, 2).GetReadOnly();
}

// Row count is data + (instructions ? 1 : 0) + 15, so 5 data rows with instructions give 5 + 1 +
// 15 = 21, with the instructions in row 6.
TEST(GridViewRows, TheRowModelStacksDataInstructionsAndSpareRows) {
  struct Case {
    int data;
    const char* instructions;
    int rowCount;
    int instructionsRow;  // 0: none
  };
  const Case cases[] = {
      {0, kRowsInstructions, 16, 1}, {0, nullptr, 15, 0}, {5, kRowsInstructions, 21, 6}, {5, nullptr, 20, 0}};
  for (const Case& c : cases) {
    auto view = MakeGrid(c.data, c.instructions);
    EXPECT_EQ(view->RowCount(), c.rowCount);
    // RowCount() as int and GetRowCount() as ROWCOL must agree.
    EXPECT_EQ(view->GetRowCount(), static_cast<ROWCOL>(c.rowCount));
    EXPECT_EQ(view->DataRows(), c.data);
    for (ROWCOL row = 1; row <= static_cast<ROWCOL>(c.data); ++row) EXPECT_TRUE(IsDataRow(*view, row)) << row;
    if (c.instructionsRow) {
      EXPECT_EQ(view->InstructionsRow(), c.instructionsRow);
      EXPECT_TRUE(IsInstructionsRow(*view, static_cast<ROWCOL>(c.instructionsRow)));
    }
    // For 5 data rows with instructions, firstSpare = 5 + 1 + 1 = 7, and 21 - 7 + 1 = 15 spare
    // rows.
    const ROWCOL firstSpare = static_cast<ROWCOL>(c.data + 1 + (c.instructionsRow ? 1 : 0));
    EXPECT_EQ(view->GetRowCount() - firstSpare + 1, 15u);
    for (ROWCOL row = firstSpare; row <= view->GetRowCount(); ++row) EXPECT_TRUE(IsSpareRow(*view, row)) << row;
  }
}

// AddRows(0) is expected to return 5 and leave 21 rows; AddRows(3) returns 6, the row where the
// new rows start.
TEST(GridViewRows, AddingRowsTurnsSpareRowsIntoPlainDataRowsWithUndoOff) {
  auto view = MakeGrid(5, kRowsInstructions);
  EXPECT_EQ(view->AddRows(0), 5);
  EXPECT_EQ(view->GetRowCount(), 21u);

  EXPECT_EQ(view->AddRows(3), 6);
  EXPECT_EQ(view->DataRows(), 8);
  // 8 data rows + the instructions row + 15 spare rows = 24.
  EXPECT_EQ(view->RowCount(), 24);
  EXPECT_EQ(view->GetRowCount(), 24u);
  for (ROWCOL row = 6; row <= 8; ++row) EXPECT_TRUE(IsDataRow(*view, row)) << row;
  // The instructions row moves down below the new data rows, from 6 to 9.
  EXPECT_EQ(view->InstructionsRow(), 9);
  EXPECT_TRUE(IsInstructionsRow(*view, 9));
  EXPECT_TRUE(IsSpareRow(*view, 10));
  EXPECT_TRUE(IsSpareRow(*view, 24));
  // The former instructions row is no covering any more, and its data stayed.
  CGXRange covering;
  EXPECT_FALSE(view->GetCoveredCellsRowCol(6, 2, covering));
  EXPECT_EQ(view->DataColumn(1), (std::vector<std::string>{"r1", "r2", "r3", "r4", "r5", "", "", ""}));
  // Nothing to undo, and every switch is back as it was.
  EXPECT_FALSE(view->CanUndo());
  EXPECT_TRUE(view->GetParam()->IsEnableUndo());
  EXPECT_TRUE(view->GetParam()->IsLockReadOnly());
  EXPECT_FALSE(view->IsLockUpdate());
  // A new data row takes typing like any other.
  EXPECT_TRUE(view->SetCurrentCell(7, 2));
  EXPECT_TRUE(view->StartEditing("x"));
  EXPECT_TRUE(view->TransferCurrentCell());
  EXPECT_EQ(view->GetValueRowCol(7, 2), "x");
}

// Here the caller has turned undo off, the read-only lock off and the update lock on, and AddRows
// must leave those states as they were, not reset them to defaults.
TEST(GridViewRows, AddingRowsKeepsTheSwitchesOfTheCaller) {
  auto view = MakeGrid(2);
  view->GetParam()->EnableUndo(FALSE);
  view->GetParam()->SetLockReadOnly(FALSE);
  view->LockUpdate(TRUE);
  view->AddRows(2);
  EXPECT_FALSE(view->GetParam()->IsEnableUndo());
  EXPECT_FALSE(view->GetParam()->IsLockReadOnly());
  EXPECT_TRUE(view->IsLockUpdate());
}

TEST(GridViewRows, TheInstructionsRowIsFoundByItsTextOrByItsSpanAndCleared) {
  auto view = MakeGrid(2, kRowsInstructions);
  // With FALSE the covering goes and row 3 looks like a data row, yet HasInstructions stays true;
  // with TRUE further down, HasInstructions becomes false.
  view->ClearInstructionsRow(FALSE);
  CGXRange covering;
  EXPECT_FALSE(view->GetCoveredCellsRowCol(3, 1, covering));
  EXPECT_TRUE(IsDataRow(*view, 3));
  EXPECT_FALSE(view->CanUndo());
  EXPECT_TRUE(view->HasInstructions());

  // By its span, whatever its text says.
  view->SetRowCount(0);
  ASSERT_TRUE(IsInstructionsRow(*view, 3));
  view->SetInstructionsBySpan(true);
  // The read-only lock is dropped only while writing the other text into the read-only
  // instructions cell.
  view->GetParam()->SetLockReadOnly(FALSE);
  view->SetValueRange(CGXRange(3, 1), "changed by a view");
  view->GetParam()->SetLockReadOnly(TRUE);
  view->ClearInstructionsRow(TRUE);
  EXPECT_FALSE(view->GetCoveredCellsRowCol(3, 1, covering));
  EXPECT_FALSE(view->HasInstructions());
  view->SetRowCount(0);
  // 17 rows = 2 data rows + 15 spare rows, with no instructions row left.
  EXPECT_EQ(view->GetRowCount(), 17u);
  EXPECT_TRUE(IsSpareRow(*view, 3));
}

// The rows of column 1 with the data-row count, as the user sees them.
std::vector<std::string> RowTexts(TestGridView& view) { return view.DataColumn(1); }

// With 6 data rows the instructions row is 7 and spares start at 8; of the selected rows 2, 4, 5,
// 8 and 9 only rows 2, 4 and 5 go, leaving 3 + 1 + 15 = 19 rows.
TEST(GridViewRows, DeletingRemovesTheSelectedDataRowsOnlyEachUndoable) {
  auto view = MakeGrid(6, kRowsInstructions);
  view->SelectRange(CGXRange().SetRows(2));
  view->SelectRange(CGXRange().SetRows(4, 5));
  view->SelectRange(CGXRange().SetRows(8, 9));  // the instructions row and a spare row
  ASSERT_TRUE(view->CanDeleteSelectedRows());
  view->Command(ID_EDIT_CLEAR);
  EXPECT_EQ(view->DataRows(), 3);
  EXPECT_EQ(view->RowCount(), 19);
  EXPECT_EQ(view->GetRowCount(), 19u);
  EXPECT_EQ(RowTexts(*view), (std::vector<std::string>{"r1", "r3", "r6"}));
  EXPECT_TRUE(IsInstructionsRow(*view, 4));
  EXPECT_TRUE(IsSpareRow(*view, 5));

  // One undo brings one row back, and the count follows.
  for (int undone = 1; undone <= 3; ++undone) {
    EXPECT_EQ(view->GetParam()->GetLastUndoName(), "Removing rows ...");
    view->Command(ID_EDIT_UNDO);
    EXPECT_EQ(view->DataRows(), 3 + undone);
  }
  EXPECT_EQ(RowTexts(*view), (std::vector<std::string>{"r1", "r2", "r3", "r4", "r5", "r6"}));
  EXPECT_TRUE(IsInstructionsRow(*view, 7));
  // Two redos repeat the first two removals, which takes away r2 and r4.
  view->Command(ID_EDIT_REDO);
  view->Command(ID_EDIT_REDO);
  EXPECT_EQ(view->DataRows(), 4);
  EXPECT_EQ(RowTexts(*view), (std::vector<std::string>{"r1", "r3", "r5", "r6"}));
  // An undo of another command leaves the count alone.
  view->SetValueRange(CGXRange(1, 2), "v");
  view->Command(ID_EDIT_UNDO);
  EXPECT_EQ(view->DataRows(), 4);
}

// With 3 data rows and no instructions, rows 5 and 6 are spare, so no data row is selected and
// deleting rows is not offered.
TEST(GridViewRows, WithoutSelectedDataRowsDeleteClearsTheSelectedCells) {
  auto view = MakeGrid(3);
  view->SelectRange(CGXRange().SetRows(5, 6));  // spare rows only
  view->SetCurrentCell(2, 1);
  EXPECT_FALSE(view->CanDeleteSelectedRows());
  view->SelectRange(CGXRange(1, 1, 2, 1));
  // Only the selected cells (1,1) and (2,1) are cleared, so r3 stays.
  view->Command(ID_EDIT_CLEAR);
  EXPECT_EQ(view->DataRows(), 3);
  EXPECT_EQ(RowTexts(*view), (std::vector<std::string>{"", "", "r3"}));

  // In whole-row mode a current cell after the header columns shows its row
  // whole without picking it: no row goes, the current cell alone is
  // cleared. A row picked by its header goes.
  view->ShowArrowRowHeader(TRUE);
  view->EnableRowSelection(TRUE);
  view->Click(3, 1);
  view->EnableRowSelection(TRUE);
  view->SelectRange(CGXRange().SetRows(1, 3));
  EXPECT_FALSE(view->CanDeleteSelectedRows());
  // The clicked cell (3,1) is the current cell, so r3 is cleared as well and all three values are
  // empty.
  view->Command(ID_EDIT_CLEAR);
  EXPECT_EQ(view->DataRows(), 3);
  EXPECT_EQ(RowTexts(*view), (std::vector<std::string>{"", "", ""}));
  view->SetValueRange(CGXRange(2, 1), "r2");
  // Column 0 is the row header, so this click picks row 1 as a whole row.
  view->Click(1, 0);
  EXPECT_TRUE(view->CanDeleteSelectedRows());
  view->Command(ID_EDIT_CLEAR);
  // Row 1 goes; what was row 3, already empty, is now row 2.
  EXPECT_EQ(view->DataRows(), 2);
  EXPECT_EQ(RowTexts(*view), (std::vector<std::string>{"r2", ""}));

  // A read-only grid changes not at all.
  view->SetValueRange(CGXRange(1, 1), "kept");
  // A read-only grid offers no row deletion, and the clear command leaves both value and count
  // alone.
  view->SetReadOnly(TRUE);
  view->SelectRange(CGXRange().SetRows(1));
  EXPECT_FALSE(view->CanDeleteSelectedRows());
  view->Command(ID_EDIT_CLEAR);
  EXPECT_EQ(view->GetValueRowCol(1, 1), "kept");
  EXPECT_EQ(view->DataRows(), 2);
}

// StartEditing alone sets the document's modified flag, before the value is transferred; a row
// deletion sets it again, and the view's SetModified(FALSE) clears it.
TEST(GridViewRows, EditsMarkTheDocumentModified) {
  auto view = MakeGrid(2);
  CDocument document;
  // Turned off so that removing the last view does not close and delete this document, which lives
  // on the stack.
  document.m_bAutoDelete = FALSE;
  document.AddView(view.get());
  view->SetCurrentCell(1, 2);
  view->StartEditing("a");
  EXPECT_TRUE(document.IsModified());
  view->TransferCurrentCell();
  document.SetModifiedFlag(FALSE);
  view->SelectRange(CGXRange().SetRows(1));
  view->Command(ID_EDIT_CLEAR);
  EXPECT_TRUE(document.IsModified());
  view->SetModified(FALSE);
  EXPECT_FALSE(document.IsModified());
  // The view is detached before the document goes out of scope.
  document.RemoveView(view.get());
}

}  // namespace
}  // namespace corvant::core::testing
