// The values and counts of one sweep, and the runs of nested sweeps.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "pplot/sweep/SweepCount.h"
#include "pplot/sweep/tests/SweepCountCases.h"
#include "server/engines/pplot/sweep/SweepPoints.h"

namespace corvant::pplot {
namespace {

// Labels a case by its kind and points so that a failing expectation shows which case it came
// from.
std::string Describe(const testing::SweepCountCase& c) {
  std::string text = "kind " + std::to_string(c.kind) + ":";
  for (double point : c.points) text += " " + std::to_string(point);
  return text;
}

// Each shared case must agree in four ways: the count, whether a problem text exists, whether
// values can be made at a limit of 1000, and the number of values made.
TEST(SweepCount, CountsEachKindAndTheValuesAgreeWithTheCount) {
  for (const testing::SweepCountCase& c : testing::SweepCountCases()) {
    SCOPED_TRACE(Describe(c));
    EXPECT_EQ(CountSweepPoints(c.kind, c.points), c.count);
    // A problem text is given exactly when the count is 0.
    EXPECT_EQ(SweepPointsProblem(c.kind, c.points).empty(), c.count != 0);
    std::vector<double> values;
    std::string error;
    // Succeeds only for a count from 1 to 1000. A case whose count is above 1000 must fail here,
    // even though it has no problem text.
    const bool made = SweepValues(c.kind, c.points, 1000, values, error);
    EXPECT_EQ(made, c.count != 0 && c.count <= 1000) << error;
    // Success and an empty error go together, so a failure always says why.
    EXPECT_EQ(made, error.empty());
    if (made) {
      EXPECT_EQ(values.size(), c.count);
    } else {
      // A refused sweep leaves no partial values behind.
      EXPECT_TRUE(values.empty());
    }
  }
}

// Values come from the start by whole steps. With 2 points per decade each value is sqrt(10) times
// the one before: 1, 3.162, 10, 31.62, 100.
TEST(SweepValues, StepFromTheStartAndEndOnTheEndAsWritten) {
  const double r10 = std::sqrt(10.0);
  struct Case {
    int kind;
    std::vector<double> points;
    std::vector<double> values;
  } cases[] = {
      {kLinearSweep, {0, 0.3, 0.1}, {0, 0.1, 0.2, 0.3}},
      {kLinearSweep, {0, 10, 4}, {0, 4, 8}},
      {kLinearSweep, {10, 1, -3}, {10, 7, 4, 1}},
      {kDecadeSweep, {1, 100, 2}, {1, r10, 10, 10 * r10, 100}},
      {kDecadeSweep, {1, 5, 2}, {1, r10, 5}},
      {kDecadeSweep, {-1, -100, 1}, {-1, -10, -100}},
      {kOctaveSweep, {16, 1, 1}, {16, 8, 4, 2, 1}},
  };
  for (const Case& c : cases) {
    std::vector<double> values;
    std::string error;
    ASSERT_TRUE(SweepValues(c.kind, c.points, 1000, values, error)) << error;
    ASSERT_EQ(values.size(), c.values.size());
    // The tolerance is relative, so an expected 0 must match exactly.
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], c.values[i], 1e-12 * std::fabs(c.values[i]));
    // A range a step does not divide stops short of its end.
    if (c.values.back() == c.points[1]) {
      // Where the expected last value is the written end, it must be that exact double, not a
      // product of steps that only comes close to it.
      EXPECT_EQ(values.back(), c.points[1]) << "the end exactly as written";
    }
  }
}

// The engine that makes the runs takes as many values from each sweep as the
// window counts.
TEST(SweepCount, TheEngineMakesAsManyValuesAsTheWindowCounts) {
  // A limit well above the counts in the cases, so only counts of 0 or past reach are refused.
  constexpr std::size_t kLimit = 100000;
  for (const testing::SweepCountCase& c : testing::SweepCountCases()) {
    SCOPED_TRACE(Describe(c));
    std::vector<double> values;
    std::string error;
    // The engine's own SweepValues must refuse and count exactly as the cases say, so that the
    // window and the engine agree.
    const bool made = server::pplot::SweepValues(c.kind, c.points, kLimit, values, error);
    EXPECT_EQ(made, c.count != 0 && c.count <= kLimit) << error;
    if (made) {
      EXPECT_EQ(values.size(), c.count);
    }
  }
}

TEST(SweepValues, RefusesMoreValuesThanTheLimitWithoutMakingThem) {
  std::vector<double> values;
  std::string error;
  // Ten values at a limit of 10 pass; eleven fail below with the limit named in the text.
  EXPECT_TRUE(SweepValues(kLinearSweep, std::vector<double>{1, 10, 1}, 10, values, error));
  EXPECT_FALSE(SweepValues(kLinearSweep, std::vector<double>{1, 11, 1}, 10, values, error));
  EXPECT_EQ(error, "the sweep has more than 10 values");
  // Refused without the values being made, even though the step would give more values than fit.
  EXPECT_FALSE(SweepValues(kLinearSweep, std::vector<double>{0, 1, 1e-300}, 1000, values, error));
  EXPECT_FALSE(SweepValues(kDiscreteSweep, std::vector<double>{1, 2, 3}, 2, values, error));
  // Holds after a run of refusals, including the discrete list of three values at a limit of 2.
  EXPECT_TRUE(values.empty());
}

TEST(SweepValues, SaysWhyASweepHasNoValues) {
  struct Case {
    int kind;
    std::vector<double> points;
    const char* problem;
  } cases[] = {
      {kLinearSweep, {1, 10, 0}, "the step is 0"},
      {kLinearSweep, {1, 10, -1}, "a step of -1 does not lead from 1 to 10"},
      {kDecadeSweep, {0, 10, 5}, "a logarithmic sweep from 0 to 10 crosses or touches 0"},
      {kOctaveSweep, {1, 10, 0}, "the number of points per octave is below 1"},
      {kLinearSweep, {1, std::numeric_limits<double>::infinity(), 1}, "the sweep's inf is not a finite number"},
      {kDiscreteSweep, {}, "the sweep has no values"},
      {7, {1, 2, 3}, "the sweep type 7 is none of 0 to 3"},
  };
  // Each problem text names the offending values as written, for example -1, 1 and 10.
  for (const Case& c : cases) EXPECT_EQ(SweepPointsProblem(c.kind, c.points), c.problem);
}

TEST(MultiplyRuns, SaturatesInsteadOfWrappingAround) {
  std::uint64_t runs = 1;
  // Three multiplications by 10 give exactly 1000.
  for (int i = 0; i < 3; ++i) runs = MultiplyRuns(runs, 10);
  EXPECT_EQ(runs, 1000u);
  // Ten further multiplications by 1000 would reach 10^33, far past 2^64 (about 1.8e19), so the
  // result stops at the maximum.
  for (int i = 0; i < 10; ++i) runs = MultiplyRuns(runs, 1000);
  EXPECT_EQ(runs, std::numeric_limits<std::uint64_t>::max());
  // Zero runs stay zero even from the saturated maximum.
  EXPECT_EQ(MultiplyRuns(runs, 0), 0u);
}

}  // namespace
}  // namespace corvant::pplot
