/*
 * Checks the sample reducers against hand-worked figures: the default for an empty list, the
 * population divisor, the strict sigma band with its exception for the mean, the inclusive range,
 * and the agreement of the selected and sorted medians. The helpers fix the default to a value
 * that no case produces, so a default returned by mistake cannot pass as a computed figure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "montecarlo/stats/MonteCarloStatistics.h"

namespace {

// Negative and distinct from every expected figure, so a default returned in place of a figure is
// caught.
constexpr double kDefault = -12345.0;
constexpr double kNotGiven = FLT_MIN;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

double Mean(const std::vector<double>& s) { return ComputeMean(s.cbegin(), s.cend(), kDefault); }
double StdDev(const std::vector<double>& s, double mean = kNotGiven) {
  return ComputeStdDeviation(s.cbegin(), s.cend(), mean, kDefault);
}
// mean and sd default to FLT_MIN, which leaves both to be computed from the samples.
double WithinSigma(const std::vector<double>& s, int k, double mean = kNotGiven, double sd = kNotGiven) {
  return ComputePercentWithinSigma(s.cbegin(), s.cend(), mean, sd, k, kDefault);
}
double Median(const std::vector<double>& s) { return ComputeMedian(s.cbegin(), s.cend(), kDefault); }
double InRange(const std::vector<double>& s, double lo, double hi) {
  return ComputePercentInRange(s.cbegin(), s.cend(), lo, hi, kDefault);
}

TEST(MonteCarloStatistics, EveryFunctionGivesItsDefaultForNoSamples) {
  const std::vector<double> none;
  EXPECT_EQ(Mean(none), kDefault);
  EXPECT_EQ(StdDev(none), kDefault);
  // A given mean does not skip the check for an empty range.
  EXPECT_EQ(StdDev(none, 3.0), kDefault);
  EXPECT_EQ(WithinSigma(none, 3, 1.0, 1.0), kDefault);
  EXPECT_EQ(Median(none), kDefault);
  EXPECT_EQ(InRange(none, -1e300, 1e300), kDefault);
  std::vector<double> empty;
  EXPECT_EQ(corvant::montecarlo::SelectMedian(empty, kDefault), kDefault);
}

TEST(MonteCarloStatistics, MeanAndPopulationDeviation) {
  const std::vector<double> samples{2, 4, 4, 4, 5, 5, 7, 9};
  EXPECT_EQ(Mean(samples), 5.0);
  EXPECT_EQ(StdDev(samples), 2.0);       // mean computed first, divisor n = 8
  EXPECT_EQ(StdDev(samples, 5.0), 2.0);  // the same with the mean given
  EXPECT_EQ(StdDev(samples, 4.0), std::sqrt(5.0));  // a given mean is used as it is
  EXPECT_EQ(StdDev({7.5}), 0.0);
}

TEST(MonteCarloStatistics, PercentWithinSigma) {
  struct Case {
    const char* name;
    std::vector<double> samples;
    int k;
    double expected;
  };
  // For 1, 2, 3 the mean is 2 and sd is sqrt(2/3) ≈ 0.816, so the band (1.18, 2.82) holds only 2,
  // one third. For {0, 2} the mean is 1 and sd is 1, so both samples sit on the open band's ends.
  const Case cases[] = {
      {"only the middle of 1, 2, 3 lies within one deviation", {1, 2, 3}, 1, 100.0 / 3.0},
      {"everything lies within three deviations", {1, 2, 3}, 3, 100.0},
      {"samples exactly on mean ± sd are outside", {0, 2}, 1, 0.0},
      {"constant data lies within any number of deviations", {5, 5, 5, 5}, 3, 100.0},
      {"constant data, six deviations", {-0.25, -0.25}, 6, 100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // EXPECT_DOUBLE_EQ, because 100.0 / 3.0 and 1 / 3 * 100 may differ by rounding.
    EXPECT_DOUBLE_EQ(WithinSigma(c.samples, c.k), c.expected);
  }
}

TEST(MonteCarloStatistics, PercentWithinSigmaUsesTheGivenMeanAndDeviation) {
  const std::vector<double> samples{1, 2, 3, 4};
  // With mean 1 and sd 0.5, the band (0.5, 1.5) holds a single sample of four, which gives 25 %.
  EXPECT_EQ(WithinSigma(samples, 1, 1.0, 0.5), 25.0);  // only 1
  EXPECT_EQ(WithinSigma(samples, 2, 10.0, 1.0), 0.0);   // nothing near 10: 0 %, a figure
  EXPECT_EQ(WithinSigma(samples, 1, 2.5, kNotGiven), 50.0);  // sd computed around 2.5: 1.118
  EXPECT_EQ(WithinSigma({1, 2, 3, kNaN}, 6, 2.0, 1.0), 75.0);  // a NaN is never inside
}

TEST(MonteCarloStatistics, MedianOfSortedSamples) {
  EXPECT_EQ(Median({1, 2, 3, 4}), 2.5);
  EXPECT_EQ(Median({1, 2, 3}), 2.0);
  EXPECT_EQ(Median({-7}), -7.0);
  EXPECT_EQ(Median({3, 1, 2}), 1.0);  // not sorted here: the middle in the given order
}

TEST(MonteCarloStatistics, SelectedMedianEqualsTheSortedOne) {
  std::mt19937_64 random(7);
  std::normal_distribution<double> normal(1.0, 3.0);
  // One value is appended after filling, so the sizes tested are 2, 3, 4, 11, 12, 1001 and 1002.
  // These cover both parities and a repeated value.
  for (std::size_t size : {1u, 2u, 3u, 10u, 11u, 1000u, 1001u}) {
    std::vector<double> samples(size);
    for (double& s : samples) s = normal(random);
    samples.push_back(samples.front());  // a repeated value
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    SCOPED_TRACE(samples.size());
    // Exact equality holds because both sides add the same two middle values in the same order
    // before halving.
    EXPECT_EQ(corvant::montecarlo::SelectMedian(samples, kDefault), Median(sorted));
  }
}

TEST(MonteCarloStatistics, PercentInRangeIsInclusive) {
  struct Case {
    const char* name;
    std::vector<double> samples;
    double lo;
    double hi;
    double expected;
  };
  // {1, 2, 3, 4} in [2, 3]: 2 and 3 both count, 2 of 4, which gives 50 %.
  const Case cases[] = {
      {"both ends count", {1, 2, 3, 4}, 2, 3, 50.0},
      {"a sample on each bound", {2, 3}, 2, 3, 100.0},
      {"no sample in range is 0 %, not the default", {1, 2}, 5, 6, 0.0},
      {"a NaN never counts", {1, kNaN}, -1e308, 1e308, 50.0},
      {"an empty range", {1, 2}, 2, 1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InRange(c.samples, c.lo, c.hi), c.expected);
  }
}

}  // namespace
