/*
 * Tests the column model behind the grid view: one entry per column with an id, a width and a sort
 * type. The tests check how the entries follow column moves and column sorts, how cell texts are
 * read as numbers, and how sorting by a column reorders only the data rows. Most tests build a
 * view with MakeGrid for a given number of data rows and compare the model's order through Ids.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "core/tests/GridViewTestSupport.h"

namespace corvant::core::testing {
namespace {

// Collects each entry's id in model order, so one expectation can check the whole column order.
std::vector<int> Ids(const TestGridView& view) {
  std::vector<int> ids;
  for (const _czwColumnInfo& entry : view.Columns()) ids.push_back(entry.nId);
  return ids;
}

TEST(GridViewColumns, TheModelAnswersByIdAndIndex) {
  auto view = MakeGrid(0);
  EXPECT_EQ(Ids(*view), (std::vector<int>{100, 101, 102, 103, 104}));
  EXPECT_EQ(view->GetColumnId(2), 102);
  // The model holds five entries at indices 0 to 4, so -1 and 5 both fall outside it and answer
  // -1.
  EXPECT_EQ(view->GetColumnId(-1), -1);
  EXPECT_EQ(view->GetColumnId(5), -1);
  EXPECT_EQ(view->FindColumn(103), 3);
  EXPECT_EQ(view->FindColumn(7), -1);
  view->SetColumnType(1, CZWGridView::kSortNumeric);
  view->SetColumnType(9, CZWGridView::kSortNumeric);
  // After the calls above, entry 1 holds 0 and its neighbour keeps the default 3. The call with
  // index 9 leaves no visible change.
  EXPECT_EQ(view->Columns()[1].nType, 0);
  EXPECT_EQ(view->Columns()[2].nType, 3);
  // A fresh entry's width reads -1, and so does an index past the end.
  EXPECT_EQ(view->GetColumnWidth(0), -1);
  EXPECT_EQ(view->GetColumnWidth(5), -1);

  const int ids[] = {1, 2, 3};
  view->SetExtraColumn(true);
  view->SetColumnIds(3, ids);
  // With the extra column on, one more entry with id kColumns + 1 follows the three given ids.
  EXPECT_EQ(Ids(*view), (std::vector<int>{1, 2, 3, TestGridView::kColumns + 1}));
}

TEST(GridViewColumns, ColumnMovesCarryTheirEntries) {
  // modelSize is how many of the six ids enter the model. Columns from..to move to dest, and ids
  // is the expected model afterwards.
  struct Case {
    int modelSize;
    ROWCOL from, to, dest;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {6, 1, 2, 4, {10, 13, 14, 15, 11, 12}},
      {6, 3, 4, 1, {10, 13, 14, 11, 12, 15}},
      {6, 5, 5, 1, {10, 15, 11, 12, 13, 14}},
      // Columns the model does not reach: placeholders keep it in step.
      {4, 5, 5, 1, {10, 0, 11, 12, 13}},
      {4, 4, 4, 5, {10, 11, 12, 13}},
  };
  for (const Case& c : cases) {
    EnsureGui();
    TestGridView view;
    const int ids[] = {10, 11, 12, 13, 14, 15};
    view.SetColumnIds(c.modelSize, ids);
    view.LayOutHeadless();
    view.SetStretchLastCol(FALSE);
    view.SetColCount(5);
    // Each column's width equals its starting id (10 + col), so after a move the widths must read
    // as the expected ids. For example, moving 1..2 to 4 shifts 13, 14 and 15 left and puts 11 and
    // 12 at columns 4 and 5.
    for (ROWCOL col = 0; col <= 5; ++col) view.SetColWidth(col, col, 10 + static_cast<int>(col));
    ASSERT_TRUE(view.MoveCols(c.from, c.to, c.dest));
    EXPECT_EQ(Ids(view), c.ids) << c.from << ".." << c.to << " to " << c.dest;
    if (c.modelSize == 6) {
      // The entries moved with their columns.
      for (ROWCOL col = 0; col <= 5; ++col) EXPECT_EQ(view.GetColWidth(col), c.ids[col]);
    }
  }
}

TEST(GridViewColumns, ReorderingColumnsReordersTheirEntries) {
  auto view = MakeGrid(1);
  view->SetStretchLastCol(FALSE);
  view->FillColumn(1, {"c"});
  view->FillColumn(2, {"a"});
  view->FillColumn(3, {"d"});
  view->FillColumn(4, {"b"});
  CGXSortInfoArray keys;
  keys.Add(CGXSortInfo(1, CGXSortInfo::alphanumeric));
  // Columns are ordered by their row 1 texts: c, a, d, b under ids 101 to 104, so ascending gives
  // a(102), b(104), c(101), d(103), with column 0 staying first.
  view->SortCols(CGXRange().SetTable(), keys);
  EXPECT_EQ(Ids(*view), (std::vector<int>{100, 102, 104, 101, 103}));
  view->Undo();
  EXPECT_EQ(Ids(*view), (std::vector<int>{100, 101, 102, 103, 104}));
}

TEST(GridViewColumns, NumericValuesOfCells) {
  auto view = MakeGrid(6);
  view->FillColumn(2, {"", "abc", "1.5k", "-2", ".5", "x1"});
  // The empty text reads as -FLT_MAX and texts that are no number as FLT_MAX, so they sort to the
  // ends. The k suffix scales by 1000 (1.5k gives 1500), and ".5" reads as 0.5.
  const double expected[] = {-FLT_MAX, FLT_MAX, 1500, -2, 0.5, FLT_MAX};
  for (ROWCOL row = 1; row <= 6; ++row) {
    double value = 0;
    EXPECT_TRUE(view->GetNumericValue(row, 2, &value));
    EXPECT_DOUBLE_EQ(value, expected[row - 1]) << row;
  }
}

TEST(GridViewColumns, NumericColumnsSortByValueDownToTinyNumbers) {
  struct Case {
    std::vector<std::string> values;
    std::vector<std::string> ascending;
  };
  // The second case reaches 1e-310, below the smallest normal double, and it must still sort
  // between 0 and 1e-300. The third case differs only in the last bits of the value.
  const Case cases[] = {
      {{"abc", "10", "", "-2", "1k", ".5"}, {"", "-2", ".5", "10", "1k", "abc"}},
      {{"2e-300", "1e-300", "0", "-1e-300", "3e-300", "1e-310"}, {"-1e-300", "0", "1e-310", "1e-300", "2e-300", "3e-300"}},
      {{"1.000000000000001", "1", "1.0000000000000002", "0.9999999999999999"},
       {"0.9999999999999999", "1", "1.0000000000000002", "1.000000000000001"}},
      // A text that starts with a blank is no number, whatever follows it.
      {{" 5", "100", "", "7"}, {"", "7", "100", " 5"}},
      {{"100", " ", "-3"}, {"-3", "100", " "}},
  };
  for (const Case& c : cases) {
    auto view = MakeGrid(static_cast<int>(c.values.size()));
    view->SetColumnType(2, CZWGridView::kSortNumeric);
    view->FillColumn(2, c.values);
    EXPECT_TRUE(view->SortByColumn(2, 0));
    EXPECT_EQ(view->DataColumn(2), c.ascending);
    view->SortByColumn(2, 1);
    // Order 1 sorts descending, the exact reverse of the ascending result, and is remembered as
    // the last order.
    std::vector<std::string> descending(c.ascending.rbegin(), c.ascending.rend());
    EXPECT_EQ(view->DataColumn(2), descending);
    EXPECT_EQ(view->GetLastSortOrder(), 1);
  }
}

TEST(GridViewColumns, ColumnsOfTheAutomaticTypeSortAsTheLibrarySortsThem) {
  auto view = MakeGrid(4);
  view->FillColumn(3, {"1k", "b", "2", "a"});
  view->SortByColumn(3, 7);  // any other order: ascending
  // 2 comes ahead of 1k here, which a plain character comparison would not give.
  EXPECT_EQ(view->DataColumn(3), (std::vector<std::string>{"2", "1k", "a", "b"}));
  EXPECT_EQ(view->GetLastSortOrder(), 0);
}

TEST(GridViewColumns, SortingMovesOnlyTheDataRows) {
  auto view = MakeGrid(4, "Add a row");
  view->FillColumn(2, {"4", "2", "3", "1"});
  view->SortByColumn(2, 0);
  EXPECT_EQ(view->DataColumn(2), (std::vector<std::string>{"1", "2", "3", "4"}));
  // Column 1 keeps each row's label with its row, so whole rows move, not just the sorted cells.
  EXPECT_EQ(view->DataColumn(1), (std::vector<std::string>{"r4", "r2", "r3", "r1"}));
  CGXRange covering;
  // Row 5, the instructions row, stays in place below the four data rows and still covers its
  // cells. The rows after it stay read-only.
  ASSERT_TRUE(view->GetCoveredCellsRowCol(5, 1, covering));
  EXPECT_EQ(view->GetValueRowCol(5, 1), "Add a row");
  for (ROWCOL row = 6; row <= view->GetRowCount(); ++row) EXPECT_TRUE(view->LookupStyleRowCol(row, 2).GetReadOnly());

  // A double-click on a title sorts the same rows and remembers column and order.
  view->DoLButtonDblClk(MK_LBUTTON, view->Centre(0, 1));
  EXPECT_EQ(view->DataColumn(1), (std::vector<std::string>{"r1", "r2", "r3", "r4"}));
  EXPECT_EQ(view->GetLastSortCol(), 1);
  EXPECT_EQ(view->GetLastSortOrder(), 0);
  // A second double-click on the same title flips the order to descending.
  view->DoLButtonDblClk(MK_LBUTTON, view->Centre(0, 1));
  EXPECT_EQ(view->DataColumn(1), (std::vector<std::string>{"r4", "r3", "r2", "r1"}));
  EXPECT_EQ(view->GetLastSortOrder(), 1);
  EXPECT_TRUE(view->GetCoveredCellsRowCol(5, 1, covering));
}

TEST(GridViewColumns, NothingSortsWithoutAColumnOrWithoutDataRows) {
  auto view = MakeGrid(3);
  view->FillColumn(1, {"c", "b", "a"});
  // Column -1 is refused: the data stays as filled, and the last sort order stays at -1.
  EXPECT_FALSE(view->SortByColumn(-1, 0));
  EXPECT_EQ(view->DataColumn(1), (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(view->GetLastSortOrder(), -1);
  auto empty = MakeGrid(0);
  EXPECT_FALSE(empty->SortByColumn(1, 0));
  // With no data rows the sort is refused and leaves nothing to undo.
  EXPECT_FALSE(empty->CanUndo());
}

}  // namespace
}  // namespace corvant::core::testing
