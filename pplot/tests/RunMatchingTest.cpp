// Which runs held a parameter value: a millionth of the target either way,
// or the same 14-digit text, and the run list the viewer gets.

#include <gtest/gtest.h>

#include <vector>

#include "pplot/RunMatching.h"

namespace corvant::pplot {
namespace {

// Builds one run value per double, each made with kValueDigits, as the item values MatchingRuns
// reads.
std::vector<CZWDoubleEx> Values(const std::vector<double>& values) {
  std::vector<CZWDoubleEx> runs;
  for (double value : values) runs.emplace_back(value, kValueDigits);
  return runs;
}

struct MatchCase {
  double target;
  double value;
  bool matches;
};

TEST(RunMatchingTest, AValueMatchesWithinAMillionthOfTheTargetOrAtFourteenDigits) {
  // The tolerance is a millionth of the target: for 0.5 it is 5e-7, so 4.9e-7 away matches and
  // 5.1e-7 does not; for 2.5e9 it is 2500, so 2400 matches and 2600 does not. A target of 0
  // matches only 0, and opposite signs never match.
  const MatchCase cases[] = {
      {0.5, 0.5 + 4.9e-7, true},         {0.5, 0.5 + 5.1e-7, false},       {1, 1 + 9e-7, true},
      {1, 1 + 1.1e-6, false},            {2, 2 + 1.9e-6, true},            {2.5e9, 2.5e9 + 2400, true},
      {2.5e9, 2.5e9 + 2600, false},      {0, 0, true},                     {0, 1e-300, false},
      {-1e-9, -1.0000004e-9, true},      {1e-9, -1e-9, false},
      // What a cell shows of 2123456789.012345 reads back 2123456789.0123.
      {2123456789.0123, 2123456789.012345, true},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(RunValueMatches(c.target, c.value), c.matches) << c.target << " vs " << c.value;
  }
}

TEST(RunMatchingTest, RunsMeetingEveryConditionAreListedInRunOrder) {
  const std::vector<CZWDoubleEx> r = Values({1000, 2000, 1000, 2000, 1000});
  const std::vector<CZWDoubleEx> c = Values({1e-9, 1e-9, 2.5e-9, 2.5e-9, 1e-9});
  // Runs 0 and 4 meet both conditions; run 2 has r 1000 but c 2.5e-9.
  EXPECT_EQ(MatchingRuns({{1000, &r}, {1e-9, &c}}, 5), (std::vector<int>{0, 4}));
  // A count of 4 looks only at runs 0 to 3, so run 4 drops out.
  EXPECT_EQ(MatchingRuns({{1000, &r}, {1e-9, &c}}, 4), (std::vector<int>{0})) << "only runs below the count";
  EXPECT_EQ(MatchingRuns({{2000, &r}}, 5), (std::vector<int>{1, 3}));
  EXPECT_TRUE(MatchingRuns({}, 5).empty()) << "no condition selects no run";
  const std::vector<CZWDoubleEx> shorter = Values({1000});
  // "shorter" holds one value, so runs 1 to 4 fail its condition.
  EXPECT_EQ(MatchingRuns({{1000, &r}, {1000, &shorter}}, 5), (std::vector<int>{0}))
      << "a run past an item's values does not match";
  // Run numbers are joined by single spaces.
  EXPECT_EQ(FormatRunList({0, 3}), "0 3");
  EXPECT_EQ(FormatRunList({}), "");
}

TEST(RunMatchingTest, CellTextsReadAsEngineeringNumbers) {
  double value = 0;
  EXPECT_TRUE(ParseRunValue("2.5e9", value));
  EXPECT_DOUBLE_EQ(value, 2.5e9);
  // An engineering suffix scales the number: "10k" reads as 1e4.
  EXPECT_TRUE(ParseRunValue("10k", value));
  EXPECT_DOUBLE_EQ(value, 1e4);
  EXPECT_FALSE(ParseRunValue("", value));
  EXPECT_FALSE(ParseRunValue(nullptr, value));
  // Formatting keeps 14 significant digits: ten before the point and four after.
  EXPECT_EQ(FormatRunValue(2123456789.012345), "2123456789.0123");
}

}  // namespace
}  // namespace corvant::pplot
