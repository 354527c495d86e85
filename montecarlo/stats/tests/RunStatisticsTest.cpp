/*
 * Checks how run values are classified and the run statistics built on that. It covers which
 * doubles count as valid, that extremes and range collection skip markers, and that the yield
 * counts marker runs as failures over all runs. It also checks that restricting to the cursors
 * changes the descriptive figures but never the yield. The expected values come from small
 * hand-worked examples.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "montecarlo/stats/RunStatistics.h"
#include "montecarlo/stats/RunValues.h"

namespace {

using corvant::montecarlo::ComputeRunStatistics;
using corvant::montecarlo::RunStatistics;

// The same FLT_MIN marker that the code uses for an unset cursor and for a missing figure.
constexpr double kUnset = FLT_MIN;
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNotANumber = std::numeric_limits<double>::quiet_NaN();

TEST(RunValues, ValidValuesAreFiniteAndNoMarker) {
  struct Case {
    double value;
    bool valid;
  };
  // FLT_MIN is a marker only with a positive sign; -FLT_MIN and -0.0 are ordinary values.
  const Case cases[] = {
      {0.0, true},     {-0.0, true},     {-4.0, true},   {1e300, true}, {-DBL_MAX, true}, {-FLT_MIN, true},
      {FLT_MIN, false}, {DBL_MAX, false}, {kInf, false}, {-kInf, false}, {kNotANumber, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(corvant::montecarlo::IsValidRunValue(c.value), c.valid);
  }
}

TEST(RunValues, ExtremesSkipMarkers) {
  const std::vector<double> runs{FLT_MIN, 2.0, kNotANumber, -3.0, DBL_MAX, 7.0, -kInf};
  EXPECT_EQ(corvant::montecarlo::SmallestValidRun(runs), -3.0);
  EXPECT_EQ(corvant::montecarlo::LargestValidRun(runs), 7.0);
  // Only markers, or no runs at all, give an empty optional instead of a number.
  EXPECT_FALSE(corvant::montecarlo::SmallestValidRun({FLT_MIN, DBL_MAX}).has_value());
  EXPECT_FALSE(corvant::montecarlo::LargestValidRun({}).has_value());
}

TEST(RunValues, RangeCollectionKeepsValidRunsOnly) {
  std::vector<double> out{99.0};
  // out keeps its 99 in front because the helper appends without clearing. DBL_MAX lies within [1,
  // DBL_MAX], yet it is dropped as a marker.
  corvant::montecarlo::CollectValidRunsInRange({1.0, FLT_MIN, 3.0, DBL_MAX, 5.0, kNotANumber}, 1.0, DBL_MAX, out);
  EXPECT_EQ(out, (std::vector<double>{99.0, 1.0, 3.0, 5.0}));
  EXPECT_EQ(corvant::montecarlo::CursorRangeUpperBound(kUnset), DBL_MAX);
  EXPECT_EQ(corvant::montecarlo::CursorRangeUpperBound(4.5), 4.5);
}

// Runs that all gave no value: none passed, and there is nothing to describe.
TEST(RunStatistics, NoValidRunHasANoughtYieldAndNoOtherFigure) {
  for (bool restricted : {false, true}) {
    // All three runs are markers, so the yield is 0 / 3 = 0 and the sample list is empty.
    const RunStatistics s = ComputeRunStatistics({FLT_MIN, DBL_MAX, kNotANumber}, 0.0, 10.0, restricted);
    EXPECT_EQ(s.yield, 0.0);
    for (double figure : {s.mean, s.stdDeviation, s.median, s.threeSigma, s.sixSigma}) {
      EXPECT_EQ(figure, kUnset);
    }
  }
  // An empty run list is the one case where the yield itself is FLT_MIN.
  const RunStatistics none = ComputeRunStatistics({}, 0.0, 10.0, false);
  EXPECT_EQ(none.yield, kUnset) << "no run, no yield";
}

// A run that gave no value is not known to lie between the limits: the
// yield counts it as outside, whichever marker it holds.
TEST(RunStatistics, RunsWithoutAValueCountAsOutsideTheLimits) {
  struct Case {
    const char* name;
    std::vector<double> runs;
    double yield;
    std::size_t withoutValue;
  };
  // {kNotANumber, 2, kInf, 4}: two valid runs of four lie within the limits, which gives 50 %, and
  // two runs count as without a value.
  const Case cases[] = {
      {"every run measured", {1.0, 2.0, 3.0, 4.0}, 100.0, 0},
      {"a failed simulation", {1.0, 2.0, 3.0, DBL_MAX}, 75.0, 1},
      {"a measurement without a value", {FLT_MIN, 2.0, 3.0, 4.0}, 75.0, 1},
      {"a NaN and an infinity", {kNotANumber, 2.0, kInf, 4.0}, 50.0, 2},
      {"most runs without a value", {FLT_MIN, FLT_MIN, FLT_MIN, 2.0}, 25.0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Limits that hold the FLT_MIN marker, near 0, still do not count it.
    EXPECT_EQ(ComputeRunStatistics(c.runs, -10.0, 10.0, false).yield, c.yield);
    EXPECT_EQ(corvant::montecarlo::CountRunsWithoutValue(c.runs), c.withoutValue);
  }
}

// A measurement that every run gives alike: each run lies at the mean, so
// within three and six deviations of it.
TEST(RunStatistics, RunsThatDoNotSpreadLieAllWithinTheSigmaBands) {
  for (bool restricted : {false, true}) {
    SCOPED_TRACE(restricted);
    const RunStatistics s = ComputeRunStatistics({2.5, FLT_MIN, 2.5, 2.5}, 0.0, 10.0, restricted);
    // Three valid runs of four lie in [0, 10], which gives 75 %. The FLT_MIN run lowers the yield
    // but not the mean.
    EXPECT_EQ(s.yield, 75.0);
    EXPECT_EQ(s.mean, 2.5);
    EXPECT_EQ(s.stdDeviation, 0.0);
    EXPECT_EQ(s.median, 2.5);
    EXPECT_EQ(s.threeSigma, 100.0);
    EXPECT_EQ(s.sixSigma, 100.0);
  }
}

TEST(RunStatistics, MarkersNeverEnterTheFigures) {
  const std::vector<double> runs{1.0, DBL_MAX, 2.0, FLT_MIN, 3.0, kNotANumber};
  for (bool restricted : {false, true}) {
    SCOPED_TRACE(restricted);
    // An unset maximum leaves the restricted range open upward, where the
    // DBL_MAX marker lies: it still must not count.
    const RunStatistics s = ComputeRunStatistics(runs, 0.5, restricted ? kUnset : 10.0, restricted);
    EXPECT_EQ(s.mean, 2.0);
    // The samples {1, 2, 3} around 2 square to 1 + 0 + 1 = 2, which is divided by n = 3.
    EXPECT_DOUBLE_EQ(s.stdDeviation, std::sqrt(2.0 / 3.0));
    EXPECT_EQ(s.median, 2.0);
    // sd ≈ 0.816, so the 3-sigma band (-0.45, 4.45) holds all three samples.
    EXPECT_EQ(s.threeSigma, 100.0);
  }
}

TEST(RunStatistics, RestrictedRangeKeepsTheYieldOverAllValidRuns) {
  const std::vector<double> runs{10.0, 1.0, 4.0, 2.0, 3.0};
  const RunStatistics all = ComputeRunStatistics(runs, 1.0, 4.0, false);
  // Four of the five runs lie in [1, 4]; only 10 is outside. The unrestricted mean 20 / 5 = 4
  // still includes it.
  EXPECT_EQ(all.yield, 80.0);
  EXPECT_EQ(all.mean, 4.0);
  EXPECT_EQ(all.median, 3.0);

  const RunStatistics restricted = ComputeRunStatistics(runs, 1.0, 4.0, true);
  EXPECT_EQ(restricted.yield, 80.0);
  // The restricted samples {1, 4, 2, 3} give a mean of 2.5 and a median of (2 + 3) / 2. Their
  // squared deviations 2.25 + 2.25 + 0.25 + 0.25 = 5, divided by 4, give sd sqrt(1.25).
  EXPECT_EQ(restricted.mean, 2.5);
  EXPECT_EQ(restricted.median, 2.5);
  EXPECT_DOUBLE_EQ(restricted.stdDeviation, std::sqrt(1.25));
  EXPECT_EQ(restricted.sixSigma, 100.0);
}

TEST(RunStatistics, ConstantDataOutsideTheCursorsHasAZeroYieldAndFullSigmaShares) {
  // The yield and the sigma shares do not depend on each other: no run reaches [6, 7], yet every
  // valid run sits at the mean 5.
  const RunStatistics s = ComputeRunStatistics({5.0, 5.0, FLT_MIN, 5.0}, 6.0, 7.0, false);
  EXPECT_EQ(s.yield, 0.0);
  EXPECT_EQ(s.mean, 5.0);
  EXPECT_EQ(s.stdDeviation, 0.0);
  EXPECT_EQ(s.median, 5.0);
  EXPECT_EQ(s.threeSigma, 100.0);
  EXPECT_EQ(s.sixSigma, 100.0);
}

TEST(RunStatistics, RestrictedRangeWithNoRunInsideHasNoSampleFigures) {
  // Neither run lies in [5, 6], so the restricted sample list is empty and every figure except the
  // yield is FLT_MIN.
  const RunStatistics s = ComputeRunStatistics({1.0, 2.0}, 5.0, 6.0, true);
  EXPECT_EQ(s.yield, 0.0);
  EXPECT_EQ(s.mean, kUnset);
  EXPECT_EQ(s.median, kUnset);
  EXPECT_EQ(s.threeSigma, kUnset);
}

}  // namespace
