/*
 * Checks the clipboard text form of a grid, and copy, paste and cut between RecordingGrid
 * instances, covering read-only cells, undo names and cells whose control is not registered.
 */
#include <gtest/gtest.h>

#include "platform/grid/GridClipboard.h"
#include "platform/grid/GridDrawing.h"
#include "platform/grid/tests/GridTestSupport.h"

using corvant::grid::testing::RecordingGrid;

TEST(GridClipboardTest, TextRoundTripsEveryCell) {
  // Cells holding a tab, a quote or a line break come back unchanged after formatting and parsing,
  // and rows may differ in length.
  corvant::grid::TextTable table = {{"a", "b\tc", "\"quoted\""}, {"line\nbreak", "", "x\r\ny"}, {"", ""}};
  std::string text = corvant::grid::FormatClipboardText(table);
  EXPECT_EQ(text.substr(0, 6), "a\t\"b\tc");
  EXPECT_EQ(corvant::grid::ParseClipboardText(text), table);
  // A bare newline also ends a row, the last row needs no terminator, and empty text parses to no
  // rows.
  EXPECT_EQ(corvant::grid::ParseClipboardText("1\t2\n3"), (corvant::grid::TextTable{{"1", "2"}, {"3"}}));
  EXPECT_TRUE(corvant::grid::ParseClipboardText("").empty());
}

TEST(GridClipboardTest, CopyAndPasteMoveValuesBetweenGridsAndSkipReadOnlyCells) {
  RecordingGrid source(3, 3);
  source.SetValueRange(CGXRange(1, 1), "1.5");
  source.SetValueRange(CGXRange(1, 2), "tab\there");
  source.SetValueRange(CGXRange(2, 1), "x");
  source.SetCurrentCell(1, 1);
  source.SelectRange(CGXRange(1, 1, 2, 2));
  ASSERT_TRUE(source.Copy());
  // Each row ends with CR LF, and the cell holding a tab is quoted.
  EXPECT_EQ(corvant::grid::GetClipboardText(), "1.5\t\"tab\there\"\r\nx\t\r\n");

  RecordingGrid target(3, 3);
  target.SetValueRange(CGXRange(2, 3), "keep");
  target.SetStyleRange(CGXRange(2, 3), CGXStyle().SetReadOnly(TRUE));
  target.GetParam()->EmptyUndoList();
  target.SetCurrentCell(1, 2);
  // The paste puts the 2 x 2 block at the current cell (1, 2), so it covers (1, 2) to (2, 3); the
  // read-only (2, 3) keeps its value.
  ASSERT_TRUE(target.Paste());
  EXPECT_EQ(target.Value(1, 2), "1.5");
  EXPECT_EQ(target.Value(1, 3), "tab\there");
  EXPECT_EQ(target.Value(2, 2), "x");
  EXPECT_EQ(target.Value(2, 3), "keep");
  EXPECT_EQ(target.GetParam()->GetLastUndoName(), "Paste");
  target.Undo();
  EXPECT_EQ(target.Value(1, 2), "");

  // Whole rows copy without their header cells; text past the grid is dropped.
  source.ClearSelection();
  source.SelectRange(CGXRange().SetRows(2, 3));
  source.Copy();
  EXPECT_EQ(corvant::grid::GetClipboardText(), "x\t\t\r\n\t\t\r\n");
  // Pasted at (2, 2) of a 3 x 3 grid, only columns 2 and 3 of rows 2 and 3 take text: "c", "d",
  // "f" and "g" are dropped, and "b" is not written to the read-only (2, 3).
  EXPECT_TRUE(target.PasteTextAt("a\tb\tc\td\r\ne\r\nf\r\ng\r\n", 2, 2));
  EXPECT_EQ(target.Value(3, 2), "e");
  EXPECT_EQ(target.Value(2, 2), "a");
}

TEST(GridClipboardTest, CutCopiesThenClearsAsOneCommand) {
  RecordingGrid grid(2, 2);
  grid.SetValueRange(CGXRange(1, 1), "cut me");
  grid.GetParam()->EmptyUndoList();
  grid.SetCurrentCell(1, 1);
  ASSERT_TRUE(grid.Cut());
  EXPECT_EQ(corvant::grid::GetClipboardText(), "cut me\r\n");
  EXPECT_EQ(grid.Value(1, 1), "");
  EXPECT_EQ(grid.GetParam()->GetLastUndoName(), "Cut");
  grid.Undo();
  EXPECT_EQ(grid.Value(1, 1), "cut me");
}

// A cell naming a control that is not registered is drawn and edited by the
// edit control; it copies the text that control shows.
TEST(GridClipboardTest, ACellOfAnUnregisteredControlCopiesAsTheEditControlShowsIt) {
  const WORD unregistered = 30999;
  RecordingGrid grid(1, 1);
  grid.SetStyleRange(CGXRange(1, 1),
                     CGXStyle().SetControl(unregistered).SetFormat(GX_FMT_FIXED).SetPlaces(2).SetValue("1.5"));
  ASSERT_EQ(grid.GetRegisteredControl(unregistered), nullptr);
  EXPECT_EQ(grid.GetControl(1, 1), grid.GetRegisteredControl(GX_IDS_CTRL_EDIT));
  // The fixed format with two places turns "1.5" into "1.50".
  EXPECT_EQ(grid.CopyTextFromRange(CGXRange(1, 1)), "1.50\r\n");
}
