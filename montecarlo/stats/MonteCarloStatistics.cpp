/*
 * Reduces a read-only sample range to a mean, a population deviation, a sigma share, a median or
 * an in-range percentage. SelectMedian is the one function here that reorders its input. Passing
 * FLT_MIN for a mean or a deviation leaves it to be computed here, while a caller that already has
 * the figure passes it in. ComputeRunStatistics does this, computing the mean once and handing it
 * on.
 */
#include "montecarlo/stats/MonteCarloStatistics.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>

namespace {

// A real mean or deviation equal to FLT_MIN is also read as not given and is computed again.
constexpr double kNotGiven = FLT_MIN;

double Percent(std::size_t count, std::size_t total) {
  // total is never zero here, because every caller returns its default for an empty range first.
  return static_cast<double>(count) / static_cast<double>(total) * 100.0;
}

}  // namespace

double ComputeMean(SampleIterator first, SampleIterator last, double defaultValue) {
  if (first == last) return defaultValue;
  double sum = 0.0;
  for (SampleIterator it = first; it != last; ++it) sum += *it;
  // last - first is the sample count, so {2, 4, 4, 4, 5, 5, 7, 9} gives 40 / 8 = 5.
  return sum / static_cast<double>(last - first);
}

double ComputeStdDeviation(SampleIterator first, SampleIterator last, double mean, double defaultValue) {
  if (first == last) return defaultValue;
  if (mean == kNotGiven) mean = ComputeMean(first, last, defaultValue);
  double sum = 0.0;
  for (SampleIterator it = first; it != last; ++it) {
    const double deviation = *it - mean;
    sum += deviation * deviation;
  }
  // Divides by n, not n - 1: {2, 4, 4, 4, 5, 5, 7, 9} around 5 sums to 32, and sqrt(32 / 8) = 2.
  return std::sqrt(sum / static_cast<double>(last - first));
}

double ComputePercentWithinSigma(SampleIterator first, SampleIterator last, double mean, double stdDeviation, int k,
                                 double defaultValue) {
  if (first == last) return defaultValue;
  if (mean == kNotGiven) mean = ComputeMean(first, last, defaultValue);
  if (stdDeviation == kNotGiven) stdDeviation = ComputeStdDeviation(first, last, mean, defaultValue);
  const double lo = mean - k * stdDeviation;
  const double hi = mean + k * stdDeviation;
  // The x == mean clause keeps data with sd 0 inside the band lo == hi, which the strict
  // comparisons alone would leave empty. A NaN fails both parts.
  const auto inside = std::count_if(first, last, [&](double x) { return (lo < x && x < hi) || x == mean; });
  return Percent(static_cast<std::size_t>(inside), static_cast<std::size_t>(last - first));
}

double ComputeMedian(SampleIterator first, SampleIterator last, double defaultValue) {
  if (first == last) return defaultValue;
  const auto n = last - first;
  const auto h = n / 2;
  // Odd n takes the single middle, e.g. n = 3 gives index 1. Even n = 4 averages indices 2 and 1.
  if (n % 2 != 0) return first[h];
  return (first[h] + first[h - 1]) * 0.5;
}

double ComputePercentInRange(SampleIterator first, SampleIterator last, double lo, double hi, double defaultValue) {
  if (first == last) return defaultValue;
  // Both bounds count. With lo > hi nothing matches, which gives 0.
  const auto inside = std::count_if(first, last, [&](double x) { return lo <= x && x <= hi; });
  return Percent(static_cast<std::size_t>(inside), static_cast<std::size_t>(last - first));
}

namespace corvant::montecarlo {

double SelectMedian(std::vector<double>& samples, double defaultValue) {
  if (samples.empty()) return defaultValue;
  const auto h = static_cast<std::ptrdiff_t>(samples.size() / 2);
  const auto middle = samples.begin() + h;
  // nth_element puts at index h the value a full sort would put there, and leaves the elements
  // before it no larger.
  std::nth_element(samples.begin(), middle, samples.end());
  if (samples.size() % 2 != 0) return *middle;
  // After the selection every sample before the middle is no larger than it,
  // so the lower middle value is the largest of them.
  const double lower = *std::max_element(samples.begin(), middle);
  return (*middle + lower) * 0.5;
}

}  // namespace corvant::montecarlo
