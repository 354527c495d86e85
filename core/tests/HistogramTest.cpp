/*
 * Tests CHistogram. It takes samples and a bin count, drops NaN samples and keeps the rest in
 * ascending order unless told they are presorted. It answers closed-range counts, the largest
 * count asked so far, the bin width, and samples by rank. Brute gives the expected count by
 * scanning every sample. Small hand-worked cases sit beside checks against Brute over ten thousand
 * random samples, and empty, degenerate and precision-limited data serve as edge cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "core/chart/Histogram.h"

namespace {

// Counts samples s with lo <= s <= hi, the closed range CountInRange is held to. A NaN fails both
// comparisons and is never counted.
int Brute(const std::vector<double>& samples, double lo, double hi) {
  return static_cast<int>(
      std::count_if(samples.begin(), samples.end(), [&](double s) { return lo <= s && s <= hi; }));
}

TEST(Histogram, CountsClosedRangesSoABorderSampleCountsInBothBins) {
  CHistogram histogram;
  histogram.SetData({3, 1, 2}, 2, false);
  EXPECT_EQ(histogram.GetSampleCount(), 3);
  EXPECT_EQ(histogram.GetBinCount(), 2);
  EXPECT_DOUBLE_EQ(histogram.m_dMin, 1);
  EXPECT_DOUBLE_EQ(histogram.m_dMax, 3);
  // For samples 1, 2, 3 in 2 bins the width is (3-1)/2 = 1. Sample 2 sits on the shared edge, so
  // [1,2] and [2,3] each count 2.
  EXPECT_DOUBLE_EQ(histogram.GetBinWidth(), 1.0);
  // The largest count is 0 until CountInRange is called, and 2 after the calls below.
  EXPECT_EQ(histogram.GetLargestCount(), 0);
  EXPECT_EQ(histogram.CountInRange(1, 2), 2);
  EXPECT_EQ(histogram.CountInRange(2, 3), 2);
  EXPECT_EQ(histogram.CountInRange(3, 3), 1);
  EXPECT_EQ(histogram.CountInRange(3.5, 9), 0);
  EXPECT_EQ(histogram.CountInRange(3, 1), 0);
  EXPECT_EQ(histogram.GetLargestCount(), 2);
  EXPECT_DOUBLE_EQ(histogram.GetSample(0), 1);
  EXPECT_DOUBLE_EQ(histogram.GetSample(1), 2);
  EXPECT_DOUBLE_EQ(histogram.GetSample(2), 3);
}

TEST(Histogram, EqualSamplesHaveNoBinWidthAndAllCountAtTheirValue) {
  CHistogram histogram;
  histogram.SetData(std::vector<double>(500, 5.0), 4, false);
  EXPECT_DOUBLE_EQ(histogram.m_dMin, 5.0);
  EXPECT_DOUBLE_EQ(histogram.m_dMax, 5.0);
  // The width is (5-5)/4 = 0, yet a zero-width range at 5 still holds all 500 samples.
  EXPECT_DOUBLE_EQ(histogram.GetBinWidth(), 0.0);
  EXPECT_EQ(histogram.CountInRange(5, 5), 500);
  EXPECT_EQ(histogram.CountInRange(4, 4.9), 0);
}

TEST(Histogram, NoSamplesOrNoBinsLeaveItEmpty) {
  CHistogram histogram;
  histogram.SetData({1, 2, 3}, 3, false);
  // This count is made first, so each SetData below must also clear the largest count it left.
  histogram.CountInRange(0, 9);
  // Empty samples, zero or negative bins, and samples that are all NaN each leave no samples, no
  // bins and zero width, and GetSample(0) gives -1.
  for (const auto& [samples, bins] : {std::pair{std::vector<double>{}, 3}, std::pair{std::vector<double>{1, 2}, 0},
                                      std::pair{std::vector<double>{1, 2}, -4},
                                      std::pair{std::vector<double>{NAN, NAN}, 3}}) {
    histogram.SetData(samples, bins, false);
    EXPECT_EQ(histogram.GetSampleCount(), 0);
    EXPECT_EQ(histogram.GetBinCount(), 0);
    EXPECT_DOUBLE_EQ(histogram.GetBinWidth(), 0.0);
    EXPECT_EQ(histogram.CountInRange(-1e300, 1e300), 0);
    EXPECT_EQ(histogram.GetLargestCount(), 0);
    EXPECT_DOUBLE_EQ(histogram.GetSample(0), -1.0);
  }
}

TEST(Histogram, SamplesOutsideTheOrderAreMinusOne) {
  CHistogram histogram;
  histogram.SetData({4, 2}, 1, false);
  // Ranks run from 0 to count-1. Sorted, {4, 2} is {2, 4}, so rank 1 is 4.
  EXPECT_DOUBLE_EQ(histogram.GetSample(-1), -1.0);
  EXPECT_DOUBLE_EQ(histogram.GetSample(2), -1.0);
  EXPECT_DOUBLE_EQ(histogram.GetSample(1), 4.0);
}

TEST(Histogram, ResetForgetsEverything) {
  CHistogram histogram;
  histogram.SetData({1, 9}, 2, true);
  histogram.CountInRange(0, 10);
  histogram.Reset();
  EXPECT_EQ(histogram.GetSampleCount(), 0);
  EXPECT_EQ(histogram.GetLargestCount(), 0);
  EXPECT_DOUBLE_EQ(histogram.m_dMin, 0.0);
  EXPECT_DOUBLE_EQ(histogram.m_dMax, 0.0);
}

TEST(Histogram, PresortedSamplesThatAreNotSortedKeepTheirOrderAndExactCounts) {
  CHistogram histogram;
  // Presorted input is taken as given: 9 stays at rank 1, yet min and max are still 1 and 9. The
  // count over [1,3] is the exact 3, even with 9 lying between 1 and 2.
  histogram.SetData({1, 9, 2, 3}, 2, true);
  EXPECT_DOUBLE_EQ(histogram.GetSample(1), 9.0);
  EXPECT_DOUBLE_EQ(histogram.m_dMin, 1.0);
  EXPECT_DOUBLE_EQ(histogram.m_dMax, 9.0);
  EXPECT_EQ(histogram.CountInRange(1, 3), 3);
  EXPECT_DOUBLE_EQ(histogram.GetSample(1), 9.0);

  // Counts 2, 2 and 7, so ties on the lower bound are all included.
  histogram.SetData({1, 2, 2, 7}, 2, true);
  EXPECT_EQ(histogram.CountInRange(2, 7), 3);
  EXPECT_DOUBLE_EQ(histogram.GetSample(3), 7.0);
}

TEST(Histogram, SamplesThatAreNotANumberAreLeftOut) {
  CHistogram histogram;
  // NaN is dropped but infinity is kept, so three samples remain and max is infinity. A range with
  // a NaN end counts nothing.
  histogram.SetData({NAN, 2, INFINITY, -1, NAN}, 3, false);
  EXPECT_EQ(histogram.GetSampleCount(), 3);
  EXPECT_DOUBLE_EQ(histogram.m_dMin, -1);
  EXPECT_EQ(histogram.m_dMax, INFINITY);
  EXPECT_EQ(histogram.CountInRange(-1, 2), 2);
  EXPECT_EQ(histogram.CountInRange(2, INFINITY), 2);
  EXPECT_EQ(histogram.CountInRange(NAN, 5), 0);
  EXPECT_DOUBLE_EQ(histogram.GetSample(2), INFINITY);
}

// Many samples in many buckets, and the same crowded into few by an outlier:
// every count must match a plain scan, at bin edges, at sample values and
// across buckets, and the samples must come out in ascending order.
TEST(Histogram, CountsAndOrderMatchAPlainScanOverManySamples) {
  // A fixed seed makes every run draw the same samples.
  std::mt19937_64 random(7);
  std::normal_distribution<double> normal(5.0, 2.0);
  std::vector<double> spread(10'000);
  // Rounding to hundredths puts many samples on equal values, so ties fall on bin edges.
  for (double& s : spread) s = std::round(normal(random) * 100.0) / 100.0;  // many ties
  std::vector<double> crowded = spread;
  // The outlier stretches the width to about 10,000, so every other sample falls in the first bin.
  crowded.push_back(1e6);

  for (const std::vector<double>* samples : {&spread, &crowded}) {
    SCOPED_TRACE(samples->size());
    CHistogram histogram;
    histogram.SetData(*samples, 100, false);
    const double width = histogram.GetBinWidth();
    int largest = 0;
    for (int bin = 0; bin < 100; ++bin) {
      // Bins are rebuilt from m_dMin and the width, so adjoining bins share an edge and a sample
      // on it counts in both, as in Brute.
      const double lo = histogram.m_dMin + bin * width;
      const int count = histogram.CountInRange(lo, lo + width);
      ASSERT_EQ(count, Brute(*samples, lo, lo + width)) << bin;
      largest = std::max(largest, count);
    }
    EXPECT_EQ(histogram.GetLargestCount(), largest);
    // Ends drawn from actual sample values put ties exactly on the closed bounds.
    std::uniform_int_distribution<std::size_t> pick(0, samples->size() - 1);
    for (int i = 0; i < 200; ++i) {
      const double a = (*samples)[pick(random)];
      const double b = (*samples)[pick(random)];
      const double lo = std::min(a, b);
      const double hi = std::max(a, b);
      ASSERT_EQ(histogram.CountInRange(lo, hi), Brute(*samples, lo, hi));
    }
    std::vector<double> sorted = *samples;
    std::sort(sorted.begin(), sorted.end());
    // Rank i must give the i-th value of a plain sort, ties included.
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      ASSERT_EQ(histogram.GetSample(static_cast<int>(i)), sorted[i]) << i;
    }
  }
}

// Bins far narrower than the values' precision are not counted ahead; their
// counts come from the sorted samples and are just as exact.
TEST(Histogram, BinsTooNarrowForTheValuesPrecisionAreStillCountedExactly) {
  std::vector<double> samples;
  // 81 samples, 1e15 + k*0.125, entered in descending order. Near 1e15 adjacent doubles are 0.125
  // apart, so these are consecutive values. The span is 10, which gives a width of 1 per bin.
  for (int k = 80; k >= 0; --k) samples.push_back(1e15 + k * 0.125);
  CHistogram histogram;
  histogram.SetData(samples, 10, false);
  const double width = histogram.GetBinWidth();
  for (int bin = 0; bin < 10; ++bin) {
    const double lo = histogram.m_dMin + bin * width;
    EXPECT_EQ(histogram.CountInRange(lo, lo + width), Brute(samples, lo, lo + width)) << bin;
  }
}

TEST(Histogram, EvenlySpreadSamplesCountPerBin) {
  std::vector<double> samples;
  for (int i = 1; i <= 10; ++i) samples.push_back(i);
  CHistogram histogram;
  histogram.SetData(samples, 3, false);
  // Samples 1 to 10 in 3 bins give a width of (10-1)/3 = 3, with edges at 1, 4, 7 and 10. Samples
  // 4 and 7 sit on edges and count twice, so each bin counts 4.
  EXPECT_DOUBLE_EQ(histogram.GetBinWidth(), 3.0);
  EXPECT_EQ(histogram.CountInRange(1, 4), 4);
  EXPECT_EQ(histogram.CountInRange(4, 7), 4);
  EXPECT_EQ(histogram.CountInRange(7, 10), 4);
}

}  // namespace
