/*
 * Tests the clipboard store of copied grid cells, keyed by row number and exact column title, with
 * a copied-row count kept apart from the cells. The fixture fills three rows of two cells and sets
 * the count to 3. The tests cover lookup, removing a row and renumbering the later ones, which
 * rows may be removed, clearing, the dump format and the single program-wide instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/grid/QXClipboardData.h"
#include "platform/mfc/DumpContext.h"

namespace {

// Three copied rows of two cells each: row r holds "Profile" = p<r> and
// "Measurement" = m<r>.
class ClipboardData : public ::testing::Test {
 protected:
  ClipboardData() {
    for (UINT row = 0; row < 3; ++row) {
      clipboard.Add(row, "Profile", ("p" + std::to_string(row)).c_str());
      clipboard.Add(row, "Measurement", ("m" + std::to_string(row)).c_str());
    }
    // The count is set apart from the cells added, and RemoveRow is bounded by it.
    clipboard.SetCopiedRowCount(3);
  }
  std::string Dumped() {
    CDumpContext dc;
    clipboard.Dump(dc);
    return dc.GetText();
  }

  CQXClipboardData clipboard;
};

TEST_F(ClipboardData, LooksCellsUpByRowAndExactTitle) {
  EXPECT_EQ(clipboard.GetValue(1, "Profile"), "p1");
  EXPECT_EQ(clipboard.GetValue(2, "Measurement"), "m2");
  // The title must match exactly; a wrong case, an unknown title or a row past the copied ones
  // gives an empty text.
  EXPECT_EQ(clipboard.GetValue(1, "profile"), "");
  EXPECT_EQ(clipboard.GetValue(1, "On/Off"), "");
  EXPECT_EQ(clipboard.GetValue(3, "Profile"), "");
}

TEST_F(ClipboardData, ACellOfARowNumberedBeyondTheCellCountIsFound) {
  // Two rows without cells before one with a single cell.
  clipboard.Clear();
  // The row number is a key and not a place among the cells: the store's only cell is still found
  // under row 2.
  clipboard.Add(2, "Profile", "tran");
  clipboard.SetCopiedRowCount(3);
  EXPECT_EQ(clipboard.GetValue(2, "Profile"), "tran");
}

TEST_F(ClipboardData, RemovingARowRenumbersTheLaterOnes) {
  EXPECT_TRUE(clipboard.RemoveRow(1));
  EXPECT_EQ(clipboard.GetCopiedRowCount(), 2);
  EXPECT_EQ(clipboard.GetValue(0, "Profile"), "p0");
  EXPECT_EQ(clipboard.GetValue(1, "Profile"), "p2");
  EXPECT_EQ(clipboard.GetValue(1, "Measurement"), "m2");
  EXPECT_EQ(clipboard.GetValue(2, "Profile"), "");
  // Row 2's cells now appear as row 1, and the dump lists them in that order.
  EXPECT_EQ(Dumped(),
            "\nCQXClipboardData::Dump():\n\n0 Profile::p0\n0 Measurement::m0\n1 Profile::p2\n1 Measurement::m2\n");
}

TEST_F(ClipboardData, OnlyCopiedRowsCanBeRemoved) {
  // 4 and 5 are below the number of stored cells (6) but were never copied.
  const std::string before = Dumped();
  // -1 is negative and 3 equals the copied count, so all of these fail, and each failure leaves
  // the count and the cells as they were.
  for (int row : {-1, 3, 4, 5, 100}) {
    EXPECT_FALSE(clipboard.RemoveRow(row)) << row;
    EXPECT_EQ(clipboard.GetCopiedRowCount(), 3) << row;
    EXPECT_EQ(Dumped(), before) << row;
  }
}

TEST_F(ClipboardData, RemovingARowWithoutCellsStillCountsIt) {
  clipboard.SetCopiedRowCount(4);
  // Row 3 holds no cells but is below the count of 4, so removing it succeeds and only the count
  // drops.
  EXPECT_TRUE(clipboard.RemoveRow(3));
  EXPECT_EQ(clipboard.GetCopiedRowCount(), 3);
  EXPECT_EQ(clipboard.GetValue(2, "Profile"), "p2");
}

TEST_F(ClipboardData, ClearEmptiesEverything) {
  clipboard.Clear();
  EXPECT_EQ(clipboard.GetCopiedRowCount(), 0);
  EXPECT_EQ(clipboard.GetValue(0, "Profile"), "");
  EXPECT_EQ(Dumped(), "\nCQXClipboardData::Dump():\n\n");
}

TEST(ClipboardDataDump, WritesAHeaderThenOneLineACell) {
  CQXClipboardData clipboard;
  clipboard.Add(0, "Profile", "tran");
  CDumpContext dc;
  clipboard.Dump(dc);
  // Each cell is written as its row, a space, its title, "::" and its value.
  EXPECT_EQ(dc.GetText(), "\nCQXClipboardData::Dump():\n\n0 Profile::tran\n");
}

TEST(ClipboardDataInstance, IsOneForTheProgram) {
  // Every call returns the same object.
  EXPECT_EQ(&CQXClipboardData::Instance(), &CQXClipboardData::Instance());
}

}  // namespace
