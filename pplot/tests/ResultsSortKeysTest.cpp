// The results table's sort keys: locked columns first in lock order, each
// key position turning its order over at every double-click.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pplot/ResultsSortKeys.h"

namespace corvant::pplot {
namespace {

using Key = std::pair<ROWCOL, CGXSortInfo::SortOrder>;
constexpr auto kUp = CGXSortInfo::ascending;
constexpr auto kDown = CGXSortInfo::descending;

// Flattens a sort-info array into (column, order) pairs, in array order, so that a whole key list
// compares in one EXPECT_EQ. It also checks that every entry sorts as numeric.
std::vector<Key> Keys(const CGXSortInfoArray& array) {
  std::vector<Key> keys;
  for (INT_PTR i = 0; i < array.GetSize(); ++i) {
    keys.emplace_back(array[i].nRC, array[i].sortOrder);
    EXPECT_EQ(array[i].sortType, CGXSortInfo::numeric);
  }
  return keys;
}

class ResultsSortKeysTest : public ::testing::Test {
 protected:
  ResultsSortKeys::ColumnOf Columns() {
    // The column lookup handed to the keys lower-cases the name before searching, so "C1::C" and
    // "c1::c" both find column 2. An unknown name gives column 0.
    return [this](const CString& name) {
      const auto found = columns_.find(std::string(CString(name).MakeLower().GetString()));
      return found == columns_.end() ? ROWCOL{0} : found->second;
    };
  }
  // The map keys are lower case because the lookup lower-cases every name first.
  std::map<std::string, ROWCOL> columns_{{"r1::r", 1}, {"c1::c", 2}, {"tran::max", 3}};
  ResultsSortKeys keys_;
};

TEST_F(ResultsSortKeysTest, TheSameColumnSortsDescendingThenAscending) {
  // With no lock, the first click on column 3 sorts descending, the second ascending, and
  // LockedKeys stays empty.
  EXPECT_EQ(Keys(keys_.ClickKeys(Columns(), 3)), (std::vector<Key>{{3, kDown}}));
  EXPECT_EQ(Keys(keys_.ClickKeys(Columns(), 3)), (std::vector<Key>{{3, kUp}}));
  EXPECT_TRUE(Keys(keys_.LockedKeys(Columns())).empty());
}

TEST_F(ResultsSortKeysTest, LockedColumnsLeadInLockOrderAndAreNeverRepeated) {
  keys_.UpdateLockList(true, "C1::C");
  keys_.UpdateLockList(true, "r1::r");
  keys_.UpdateLockList(true, "c1::c");
  // "C1::C" and "c1::c" differ only in case, so they count as one lock.
  EXPECT_EQ(keys_.LockList().size(), 2u) << "a name is locked once";
  // Locked columns lead in lock order, c1 (2) then r1 (1), and the clicked column 3 follows.
  EXPECT_EQ(Keys(keys_.ClickKeys(Columns(), 3)), (std::vector<Key>{{2, kDown}, {1, kDown}, {3, kDown}}));
  // The second click turns every key position over to ascending, and a locked column 1 gets no
  // second key.
  EXPECT_EQ(Keys(keys_.ClickKeys(Columns(), 1)), (std::vector<Key>{{2, kUp}, {1, kUp}}))
      << "a click on a locked column adds no key";
  EXPECT_EQ(Keys(keys_.LockedKeys(Columns())), (std::vector<Key>{{2, kUp}, {1, kUp}}));
}

// However often the table is refilled, the keys come from the names still
// locked, and a name whose column went names no key.
TEST_F(ResultsSortKeysTest, KeysFollowTheLockListThroughUnlocksAndPrunes) {
  keys_.UpdateLockList(true, "r1::r");
  keys_.UpdateLockList(true, "gone::x");
  keys_.UpdateLockList(true, "c1::c");
  // "gone::x" has no column (the lookup gives 0), so it adds no key and the list holds three keys,
  // not four.
  EXPECT_EQ(Keys(keys_.ClickKeys(Columns(), 3)), (std::vector<Key>{{1, kDown}, {2, kDown}, {3, kDown}}));
  // The unlock is matched without case, so it removes "r1::r".
  keys_.UpdateLockList(false, "R1::R");
  EXPECT_EQ(Keys(keys_.ClickKeys(Columns(), 3)), (std::vector<Key>{{2, kUp}, {3, kUp}}));
  // The predicate keeps the names for which it returns true, so only "gone::x" is dropped.
  keys_.PruneLockList([](const CString& name) { return name != "gone::x"; });
  EXPECT_EQ(keys_.LockList(), (std::vector<CString>{"c1::c"}));
  for (int i = 0; i < 20; ++i) keys_.UpdateLockList(true, "c1::c");
  EXPECT_EQ(keys_.LockedKeys(Columns()).GetSize(), 1);
}

}  // namespace
}  // namespace corvant::pplot
