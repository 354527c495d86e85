// Rows written a slice at a time: between the window's events, yet never
// read, changed or moved before they are written, never undone, and never
// written by a grid that has gone.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/grid/GXGridWnd.h"
#include "platform/grid/tests/GridTestSupport.h"
#include "platform/mfc/Dialog.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/PreferredResources.h"

namespace {

using corvant::grid::testing::RecordingGrid;

constexpr UINT kSlicesDialog = 31401;
constexpr int kSlicesGridId = 1002;
// Enough rows that writing them takes more than one slice when each slice is given no time.
constexpr ROWCOL kRows = 2000;

// Dialog template served under DIALOG 31401, so Create(kSlicesDialog) finds it; its control 1002
// has the GXWND class and is the item OnInitDialog subclasses as the grid.
const char* kSlicesTemplate =
    "caption \"Grid\"\n"
    "size 300 200\n"
    "font 8 \"MS Sans Serif\"\n"
    "control 1002 GXWND \"\" 5 5 220 150 WS_TABSTOP WS_BORDER\n";

std::string Text(ROWCOL row) { return "row " + std::to_string(row); }

// Writes "row N" into column 1 and a figure into the read-only column 2.
void WriteRows(CGXGridCore& grid, ROWCOL from, ROWCOL to, std::vector<ROWCOL>* calls) {
  // Records the first row of each slice, so a test can count the slices and check their order.
  if (calls) calls->push_back(from);
  for (ROWCOL row = from; row <= to; ++row) {
    grid.SetValueRange(CGXRange(row, 1), Text(row).c_str());
    grid.SetValueRange(CGXRange(row, 2), std::to_string(row * 10).c_str());
  }
}

class CSlicesDialog : public CDialog {
 public:
  CSlicesDialog() : CDialog(kSlicesDialog) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // The grid is set up only once it has taken over the dialog's control; every row gets "old" in
    // column 1, so a row not yet written is easy to spot.
    if (grid.SubclassDlgItem(kSlicesGridId, this)) {
      grid.Initialize();
      // A slice writes the least it can, however fast the machine.
      grid.SetRowSliceTime(std::chrono::milliseconds(0));
      grid.SetRowCount(kRows);
      grid.SetColCount(2);
      grid.SetStyleRange(CGXRange().SetCols(2), CGXStyle().SetReadOnly(TRUE));
      for (ROWCOL row = 1; row <= kRows; ++row) grid.SetValueRange(CGXRange(row, 1), "old");
      // Empties the undo list so the filling above leaves no undo name; the first test then checks
      // that the slices add none either.
      grid.GetParam()->EmptyUndoList();
    }
    return TRUE;
  }
  CGXGridWnd grid;
};

class GridRowSlicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test application must exist before the dialog is made; the resources_ member is built
    // before SetUp runs, so the template is already served when Create looks for it.
    corvant::testing::TestApplication();
    dialog_ = std::make_unique<CSlicesDialog>();
    ASSERT_TRUE(dialog_->Create(kSlicesDialog));
  }
  void TearDown() override {
    if (dialog_) dialog_->DestroyWindow();
  }
  CGXGridWnd& Grid() { return dialog_->grid; }
  void WriteInSlices(std::vector<ROWCOL>* calls = nullptr) {
    Grid().WriteRowsInSlices(1, kRows, [this, calls](ROWCOL from, ROWCOL to) { WriteRows(Grid(), from, to, calls); });
  }
  bool AllWritten() {
    // Runs pending events until no rows wait, giving up after two minutes; the result tells
    // whether every row was written in time.
    return corvant::testing::ProcessUntil([&] { return !Grid().HasRowsToWrite(); }, std::chrono::minutes(2));
  }
  std::string Value(ROWCOL row, ROWCOL col) { return Grid().GetValueRowCol(row, col).str(); }

  corvant::testing::PreferredResources resources_{{"DIALOG", "31401", kSlicesTemplate}};
  std::unique_ptr<CSlicesDialog> dialog_;
};

TEST_F(GridRowSlicesTest, TheFirstSliceIsWrittenAtOnceAndTheRestBetweenTheWindowsEvents) {
  std::vector<ROWCOL> calls;
  WriteInSlices(&calls);
  // Only the first slice is written inside the call; the rest wait for the event loop.
  ASSERT_EQ(calls.size(), 1u) << "one slice at once";
  EXPECT_TRUE(Grid().HasRowsToWrite());
  // Something queued for the window is taken before the next slice.
  std::size_t callsWhenTaken = 0;
  // The queued call runs while just one slice has been written, which shows the slices yield to
  // the window's events rather than running back to back.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [&] { callsWhenTaken = calls.size(); }, Qt::QueuedConnection);
  ASSERT_TRUE(AllWritten());
  EXPECT_EQ(callsWhenTaken, 1u);
  EXPECT_GT(calls.size(), 2u);
  // Each slice starts past the one before it.
  for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_GT(calls[i], calls[i - 1]) << "in their order";
  for (ROWCOL row : {ROWCOL{1}, kRows / 2, kRows}) {
    EXPECT_EQ(Value(row, 1), Text(row));
    EXPECT_EQ(Value(row, 2), std::to_string(row * 10)) << "a read-only cell takes the grid's own writing";
  }
  EXPECT_EQ(Grid().GetParam()->GetLastUndoName(), "") << "filling is nothing to undo";
}

TEST_F(GridRowSlicesTest, ARowIsWrittenBeforeAnythingReadsChangesOrMovesIt) {
  struct Case {
    const char* name;
    std::function<void(CGXGridCore&)> act;
    // Column 1 of rows 1 to 4 and of the last row once every row is written.
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"a read of the last row", [](CGXGridCore& g) { EXPECT_EQ(g.GetValueRowCol(kRows, 1), Text(kRows).c_str()); },
       {Text(1), Text(2), Text(3), Text(4), Text(kRows)}},
      {"the user's text in a waiting row stays",
       [](CGXGridCore& g) { g.SetValueRange(CGXRange(kRows, 1), "typed"); },
       {Text(1), Text(2), Text(3), Text(4), "typed"}},
      {"a sort", [](CGXGridCore& g) {
         // Sorting descending by column 2 puts the row with the largest figure, the last row,
         // first, which only comes out if each row's figure is written before the sort reads it.
         CGXSortInfoArray keys;
         keys.Add(CGXSortInfo(2, CGXSortInfo::numeric, CGXSortInfo::descending));
         g.SortRows(CGXRange().SetTable(), keys);
       },
       {Text(kRows), Text(kRows - 1), Text(kRows - 2), Text(kRows - 3), Text(1)}},
      {"a removal", [](CGXGridCore& g) { g.RemoveRows(2, 2); }, {Text(1), Text(3), Text(4), Text(5), Text(kRows)}},
      {"an insertion", [](CGXGridCore& g) { g.InsertRows(2, 1); }, {Text(1), "", Text(2), Text(3), Text(kRows)}},
      {"a move", [](CGXGridCore& g) { g.MoveRows(kRows, kRows, 1); },
       {Text(kRows), Text(1), Text(2), Text(3), Text(kRows - 1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh dialog in which every row but the first slice still waits.
    TearDown();
    SetUp();
    WriteInSlices();
    ASSERT_TRUE(Grid().HasRowsToWrite());
    c.act(Grid());
    ASSERT_TRUE(AllWritten());
    // Removal and insertion change the row count, so the last row is found through GetRowCount.
    const ROWCOL last = Grid().GetRowCount();
    EXPECT_EQ((std::vector<std::string>{Value(1, 1), Value(2, 1), Value(3, 1), Value(4, 1), Value(last, 1)}),
              c.expected);
    // No row keeps "old": each waiting row was written even when the action moved it.
    for (ROWCOL row = 1; row <= last; ++row) ASSERT_NE(Value(row, 1), "old") << row;
  }
}

TEST_F(GridRowSlicesTest, RowsThatWaitWhenTheirGridGoesAreNeverWritten) {
  std::vector<ROWCOL> calls;
  WriteInSlices(&calls);
  ASSERT_TRUE(Grid().HasRowsToWrite());
  // Drops the rows still waiting; the second call then queues more, and the dialog is destroyed
  // while they wait.
  Grid().DropRowsToWrite();
  corvant::testing::ProcessPending();
  WriteInSlices(&calls);
  dialog_->DestroyWindow();
  dialog_.reset();
  const std::size_t made = calls.size();
  corvant::testing::ProcessPending();
  // No slice ran after the grid went.
  EXPECT_EQ(calls.size(), made);
}

TEST(GridRowSlicesWithoutWindowTest, AGridWithoutAWindowWritesEveryRowAtOnce) {
  RecordingGrid grid(kRows, 2);
  std::vector<ROWCOL> calls;
  grid.WriteRowsInSlices(1, kRows, [&](ROWCOL from, ROWCOL to) { WriteRows(grid, from, to, &calls); });
  // With no window to yield to, the one call writes every row as a single slice starting at row 1.
  EXPECT_FALSE(grid.HasRowsToWrite());
  EXPECT_EQ(calls, std::vector<ROWCOL>{1});
  EXPECT_EQ(grid.Value(kRows, 1), Text(kRows));
}

}  // namespace
