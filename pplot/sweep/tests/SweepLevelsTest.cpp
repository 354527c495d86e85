// Sweep level names and the check of the levels of the swept parameters;
// the default sweeps of a nominal value.

#include <gtest/gtest.h>

#include "pplot/sweep/SweepCount.h"
#include "pplot/sweep/SweepDefaults.h"
#include "pplot/sweep/SweepLevels.h"

namespace corvant::pplot {
namespace {

// Names and levels must round-trip: 0 to "outer" and back, and k to "inner<k>" and back, ignoring
// case and surrounding blanks.
TEST(SweepLevels, NamesAndTheLevelsTheyStandFor) {
  EXPECT_EQ(SweepLevelName(0), "outer");
  EXPECT_EQ(SweepLevelName(3), "inner3");
  EXPECT_EQ(SweepLevelOf("Outer"), 0);
  EXPECT_EQ(SweepLevelOf(" inner1 "), 1);
  EXPECT_EQ(SweepLevelOf("INNER12"), 12);
  // Each bad name fails at a different step: "" and "middle" lack the prefix, "inner" has no
  // digits, "inner0" and "inner-1" are below 1, and "inner1x" has text after the number.
  for (const char* bad : {"", "inner", "inner0", "inner-1", "inner1x", "middle"}) EXPECT_EQ(SweepLevelOf(bad), -1) << bad;
}

// The levels allowed depend only on how many parameters are on, and off rows never count toward a
// repeat.
TEST(SweepLevels, CheckMarksLevelsBeyondTheActiveOnesAndRepeatedLevels) {
  struct Case {
    const char* name;
    std::vector<LevelEntry> parameters;
    std::vector<LevelStatus> statuses;
  } cases[] = {
      {"one level each", {{true, "outer"}, {true, "Inner1"}}, {kLevelOkay, kLevelOkay}},
      {"inner2 among two", {{true, "outer"}, {true, "inner2"}}, {kLevelOkay, kLevelNotValid}},
      {"inner3 among two", {{true, "outer"}, {true, "inner3"}}, {kLevelOkay, kLevelNotValid}},
      {"outer twice", {{true, "outer"}, {true, "OUTER"}}, {kLevelRepeated, kLevelRepeated}},
      {"off takes no level", {{true, "outer"}, {false, "outer"}, {false, "inner9"}}, {kLevelOkay, kLevelOkay, kLevelOkay}},
      {"off counts for no level", {{false, "outer"}, {true, "inner1"}}, {kLevelOkay, kLevelNotValid}},
      {"no level name", {{true, "middle"}}, {kLevelNotValid}},
  };
  // Each case compares the whole status list in order.
  for (const Case& c : cases) EXPECT_EQ(CheckSweepLevels(c.parameters), c.statuses) << c.name;
  // Level 0 is written by its name in the message, not as a number.
  EXPECT_EQ(RepeatedLevelText(0), "The sweep variable outer has been applied more than once.");
}

// In these cases the range runs from a tenth to ten times the nominal value (for -5, from -50 to
// -0.5). The third point is the nominal's magnitude for a linear sweep, 10 for a decade sweep and
// 2 for an octave sweep.
TEST(SweepDefaults, RangesFromTheNominalValue) {
  EXPECT_EQ(DefaultSweepPoints(kLinearSweep, 1000), (std::vector<double>{100, 10000, 1000}));
  EXPECT_EQ(DefaultSweepPoints(kLinearSweep, -5), (std::vector<double>{-50, -0.5, 5}));
  EXPECT_EQ(DefaultSweepPoints(kDecadeSweep, 1000), (std::vector<double>{100, 10000, 10}));
  EXPECT_EQ(DefaultSweepPoints(kOctaveSweep, -5), (std::vector<double>{-50, -0.5, 2}));
  // A nominal of 0 gives no range to scale, and a discrete sweep gets no default points.
  EXPECT_TRUE(DefaultSweepPoints(kLinearSweep, 0).empty());
  EXPECT_TRUE(DefaultSweepPoints(kDiscreteSweep, 1000).empty());
  const NominalRange zero = RangeFromNominal(0);
  EXPECT_EQ(zero.start, 0);
  EXPECT_EQ(zero.end, 0);
}

}  // namespace
}  // namespace corvant::pplot
