/*
 * Tests how the grid sorts rows and columns through SortRows and SortCols, and the key helpers
 * that parse numbers, pack a double into an exact key and order key columns stably. The grid tests
 * fill a RecordingGrid column, sort by one key and compare the column read back, covering numeric
 * order down to subnormal values, stability in both directions, the sort types, sorting within a
 * range with undo, the GetSortKey and StoreMoveDataCols hooks, and sorting on a header
 * double-click. The helper tests drive SortKeyColumn and StableSortOrder directly; StableSortOrder
 * returns the items' original indices in sorted order.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "platform/grid/SortKeys.h"
#include "platform/grid/tests/GridTestSupport.h"

using corvant::grid::testing::RecordingGrid;

namespace {

// Writes values[i] into row i + 1, so the vector's order is the rows' order from row 1.
void Fill(RecordingGrid& grid, ROWCOL col, const std::vector<std::string>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    grid.SetValueRange(CGXRange(static_cast<ROWCOL>(i + 1), col), values[i].c_str());
  }
}

// Sorts by a single key on one column, over the whole table unless a range is given.
void Sort(RecordingGrid& grid, ROWCOL col, CGXSortInfo::SortType type,
          CGXSortInfo::SortOrder order = CGXSortInfo::ascending, CGXRange range = CGXRange().SetTable()) {
  CGXSortInfoArray keys;
  keys.Add(CGXSortInfo(col, type, order));
  grid.SortRows(range, keys);
}

}  // namespace

TEST(GridSortTest, NumericKeysOrderEveryPairDownToTinyValues) {
  std::vector<std::string> values = {"1e-300", "-1e-300", "0", "2e-300", "1e-299", "1e-310", "-5", "1e300", "3.5"};
  RecordingGrid grid(static_cast<ROWCOL>(values.size()), 1);
  Fill(grid, 1, values);
  Sort(grid, 1, CGXSortInfo::numeric);
  // Values as close as 1e-300 and 2e-300, and the subnormal 1e-310, keep distinct places, and
  // -1e-300 stays below zero.
  EXPECT_EQ(grid.Column(1), (std::vector<std::string>{"-5", "-1e-300", "0", "1e-310", "1e-300", "2e-300", "1e-299",
                                                      "3.5", "1e300"}));
  Sort(grid, 1, CGXSortInfo::autodetect, CGXSortInfo::descending);
  EXPECT_EQ(grid.Column(1).front(), "1e300");
  EXPECT_EQ(grid.Column(1).back(), "-5");
}

TEST(GridSortTest, EqualKeysKeepTheirOrderInBothDirections) {
  RecordingGrid grid(6, 2);
  Fill(grid, 1, {"2", "1", "2", "1", "2", "1"});
  Fill(grid, 2, {"a", "b", "c", "d", "e", "f"});
  Sort(grid, 1, CGXSortInfo::numeric);
  // The sort is stable: the 1s keep the order b, d, f they had.
  EXPECT_EQ(grid.Column(2), (std::vector<std::string>{"b", "d", "f", "a", "c", "e"}));
  Sort(grid, 1, CGXSortInfo::numeric, CGXSortInfo::descending);
  // Descending is not the ascending result reversed: the 2s come first but keep their order a, c,
  // e.
  EXPECT_EQ(grid.Column(2), (std::vector<std::string>{"a", "c", "e", "b", "d", "f"}));
}

TEST(GridSortTest, SortTypesOrderTextsAndNumbers) {
  struct Case {
    CGXSortInfo::SortType type;
    std::vector<std::string> expected;
  };
  std::vector<std::string> values = {"abc", "10", "", "-2", "1k", ".5", "r10", "R2"};
  // Empty sorts first in every type. Numeric reads "1k" by its leading 1, so it comes before 10;
  // natural compares digit runs as numbers, so R2 comes before r10, where the other types compare
  // them as characters.
  std::vector<Case> cases = {
      {CGXSortInfo::autodetect, {"", "-2", ".5", "10", "1k", "abc", "r10", "R2"}},
      {CGXSortInfo::numeric, {"", "-2", ".5", "1k", "10", "abc", "r10", "R2"}},
      {CGXSortInfo::alphanumeric, {"", "-2", ".5", "10", "1k", "abc", "r10", "R2"}},
      {CGXSortInfo::natural, {"", "-2", ".5", "1k", "10", "abc", "R2", "r10"}},
  };
  for (const Case& c : cases) {
    RecordingGrid grid(static_cast<ROWCOL>(values.size()), 1);
    Fill(grid, 1, values);
    Sort(grid, 1, c.type);
    EXPECT_EQ(grid.Column(1), c.expected) << "type " << c.type;
  }
}

TEST(GridSortTest, OnlyTheRowsOfTheRangeMoveAndUndoRestoresThem) {
  RecordingGrid grid(5, 1);
  Fill(grid, 1, {"5", "4", "3", "2", "1"});
  Sort(grid, 1, CGXSortInfo::numeric, CGXSortInfo::ascending, CGXRange().SetRows(2, 4));
  // Only rows 2 to 4 are sorted; rows 1 and 5 keep 5 and 1.
  EXPECT_EQ(grid.Column(1), (std::vector<std::string>{"5", "2", "3", "4", "1"}));
  EXPECT_EQ(grid.GetParam()->GetLastUndoName(), "Sort Rows");
  grid.Undo();
  EXPECT_EQ(grid.Column(1), (std::vector<std::string>{"5", "4", "3", "2", "1"}));
}

namespace {

// Sorts by a key of its own and follows column reorders with a model.
class KeyedGrid : public RecordingGrid {
 public:
  KeyedGrid() : RecordingGrid(3, 3) {}
  void GetSortKey(ROWCOL nRow, ROWCOL nCol, const CGXSortInfo&, const CGXStyle& style, CString& sKey) override {
    // Records each cell asked for as row * 10 + column, so cell (2,1) is 21.
    keysAsked.push_back(nRow * 10 + nCol);
    // The key is the length of the cell's text, not the text itself.
    sKey = CString(std::to_string(style.GetValue().GetLength()));
  }
  BOOL StoreMoveDataCols(const CGXRange& range, const CRowColArray& order) override {
    if (!CGXGridCore::StoreMoveDataCols(range, order)) return FALSE;
    std::vector<int> moved(model);
    // order[i] is the offset, within the range, of the column that lands at range.left + i;
    // model[0] stands for column 0, so column numbers index it directly.
    for (INT_PTR i = 0; i < order.GetSize(); ++i) moved[range.left + i] = model[range.left + order[i]];
    model = moved;
    return TRUE;
  }
  std::vector<int> keysAsked;
  std::vector<int> model = {0, 10, 11, 12};
};

}  // namespace

TEST(GridSortTest, TheSortKeyHookAndTheColumnReorderHookAreUsed) {
  KeyedGrid grid;
  Fill(grid, 1, {"ccc", "a", "bb"});
  Sort(grid, 1, CGXSortInfo::autodetect);
  // The lengths 3, 1 and 2 sort to a, bb, ccc, and each row's key is asked for once.
  EXPECT_EQ(grid.Column(1), (std::vector<std::string>{"a", "bb", "ccc"}));
  EXPECT_EQ(grid.keysAsked, (std::vector<int>{11, 21, 31}));

  // Row 1 of columns 1 to 3 gets "xxx", "xx" and "x", keys 3, 2 and 1, so sorting the columns
  // reverses them: order {2, 1, 0} from left edge 1 puts model[3], 12, first.
  for (ROWCOL col = 1; col <= 3; ++col) grid.SetValueRange(CGXRange(1, col), std::string(4 - col, 'x').c_str());
  CGXSortInfoArray keys;
  keys.Add(CGXSortInfo(1, CGXSortInfo::numeric));
  grid.SortCols(CGXRange().SetTable(), keys);
  EXPECT_EQ(grid.model, (std::vector<int>{0, 12, 11, 10}));
  // Undo passes back through StoreMoveDataCols, restoring the model.
  grid.Undo();
  EXPECT_EQ(grid.model, (std::vector<int>{0, 10, 11, 12}));
}

TEST(GridSortTest, DoubleClickOnAHeaderSortsWhenEnabledAndTogglesTheOrder) {
  RecordingGrid grid(3, 1);
  Fill(grid, 1, {"2", "3", "1"});
  grid.DoLButtonDblClk(MK_LBUTTON, grid.Centre(0, 1));
  // Without SetSortRowsOnDblClk a double-click on the header leaves the rows alone.
  EXPECT_EQ(grid.Column(1), (std::vector<std::string>{"2", "3", "1"}));
  grid.GetParam()->SetSortRowsOnDblClk(TRUE);
  grid.DoLButtonDblClk(MK_LBUTTON, grid.Centre(0, 1));
  EXPECT_EQ(grid.Column(1), (std::vector<std::string>{"1", "2", "3"}));
  // A second double-click on the same header sorts the other way.
  grid.DoLButtonDblClk(MK_LBUTTON, grid.Centre(0, 1));
  EXPECT_EQ(grid.Column(1), (std::vector<std::string>{"3", "2", "1"}));
}

TEST(SortKeysTest, NumbersAreReadWholeOrLeading) {
  double value = 0;
  // ParseWholeNumber needs the whole text, spaces around it aside, to be a finite number: "1.5k",
  // "inf" and the overflowing "1e400" fail, while ParseLeadingNumber takes the number that begins
  // the text.
  EXPECT_TRUE(corvant::grid::ParseWholeNumber(" +1.5e3 ", value));
  EXPECT_EQ(value, 1500);
  EXPECT_FALSE(corvant::grid::ParseWholeNumber("1.5k", value));
  EXPECT_FALSE(corvant::grid::ParseWholeNumber("inf", value));
  EXPECT_FALSE(corvant::grid::ParseWholeNumber("1e400", value));
  EXPECT_TRUE(corvant::grid::ParseLeadingNumber("1.5k", value));
  EXPECT_EQ(value, 1.5);
  // The smallest subnormal parses as a positive value rather than as zero.
  EXPECT_TRUE(corvant::grid::ParseWholeNumber("4.9e-324", value));
  EXPECT_GT(value, 0);
}

TEST(SortKeysTest, ExactNumberKeysKeepEveryValueAndCountAsNumbers) {
  std::string key;
  for (double value : {0.0, -0.0, 1e-300, -2e-300, 4.9e-324, 1.7976931348623157e308, -1.5, 1e300}) {
    // The key round-trips bit for bit, so -0.0 keeps its sign and subnormals keep their last bit.
    corvant::grid::SetExactNumberKey(key, value);
    double back = 1;
    ASSERT_TRUE(corvant::grid::ReadExactNumberKey(key, back));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value));
  }
  double value = 7;
  // A NaN key, plain text and a cut-down key all fail to read, and a failed read leaves value at
  // 7.
  corvant::grid::SetExactNumberKey(key, std::nan(""));
  EXPECT_FALSE(corvant::grid::ReadExactNumberKey(key, value));
  EXPECT_FALSE(corvant::grid::ReadExactNumberKey("12", value));
  EXPECT_FALSE(corvant::grid::ReadExactNumberKey(key.substr(0, 10), value));
  EXPECT_EQ(value, 7);

  // Empty keys first, the exact numbers by value, other texts last; in the
  // text sort types an exact key is no number.
  std::vector<double> numbers = {2e-300, 1e-300, -3, 1e39};
  for (CGXSortInfo::SortType type : {CGXSortInfo::autodetect, CGXSortInfo::numeric}) {
    corvant::grid::SortKeyColumn column(CGXSortInfo(1, type));
    column.Add("zz");
    for (double number : numbers) {
      corvant::grid::SetExactNumberKey(key, number);
      column.Add(key);
    }
    column.Add("");
    // Indices are 0 "zz", 1 2e-300, 2 1e-300, 3 -3, 4 1e39 and 5 "": the empty key first, then -3,
    // 1e-300, 2e-300, 1e39, and the text last.
    std::vector<ROWCOL> order = corvant::grid::StableSortOrder({column}, column.Size());
    EXPECT_EQ(order, (std::vector<ROWCOL>{5, 3, 2, 1, 4, 0})) << "type " << type;
  }
  corvant::grid::SortKeyColumn text(CGXSortInfo(1, CGXSortInfo::alphanumeric));
  text.Add(key);
  // The same exact key counts as text in an alphanumeric column.
  EXPECT_EQ(text.ClassAt(0), corvant::grid::KeyClass::Text);
}

TEST(SortKeysTest, NumberColumnsOrderEveryDoubleAndKeepEqualOnesInPlace) {
  const double inf = std::numeric_limits<double>::infinity();
  // Items 0 and 2 are equal (both zeros), as are 4 and 6.
  const std::vector<double> numbers = {0.0, inf, -0.0, -inf, 5e-324, -1e-300, 5e-324, -1.5, 1e300};
  std::string key;
  for (CGXSortInfo::SortOrder order : {CGXSortInfo::ascending, CGXSortInfo::descending}) {
    corvant::grid::SortKeyColumn column(CGXSortInfo(1, CGXSortInfo::numeric, order));
    for (double number : numbers) {
      corvant::grid::SetExactNumberKey(key, number);
      column.Add(key);
    }
    column.Add(" ");
    // Ascending gives the blank " " first, then -inf, -1.5, -1e-300, the zeros as 0 and 2, the two
    // 5e-324 as 4 and 6, 1e300 and inf. Descending turns the numbers around but keeps equal ones
    // as 0, 2 and 4, 6, and puts the blank last.
    std::vector<ROWCOL> expected = order == CGXSortInfo::ascending
                                       ? std::vector<ROWCOL>{9, 3, 7, 5, 0, 2, 4, 6, 8, 1}
                                       : std::vector<ROWCOL>{1, 8, 4, 6, 0, 2, 5, 7, 3, 9};
    EXPECT_EQ(corvant::grid::StableSortOrder({column}, column.Size()), expected) << "order " << order;
  }
}
