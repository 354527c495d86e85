/*
 * Turns the raw run values of one measurement into its yield and descriptive figures. The yield is
 * counted over every run, with marker runs as failures. The other figures come from a separate
 * list holding only the valid runs, cut to the cursor range when restricted.
 */
#include "montecarlo/stats/RunStatistics.h"

#include <algorithm>
#include <cfloat>

#include "montecarlo/stats/MonteCarloStatistics.h"
#include "montecarlo/stats/RunValues.h"

namespace corvant::montecarlo {

namespace {
constexpr double kNoValue = FLT_MIN;
}  // namespace

double RunYield(const std::vector<double>& runs, double lo, double hi) {
  if (runs.empty()) return kNoValue;
  const auto passed =
      std::count_if(runs.cbegin(), runs.cend(), [&](double v) { return IsValidRunValue(v) && lo <= v && v <= hi; });
  // Divides by all runs, not by the valid ones: {1, 2, 3, DBL_MAX} in [-10, 10] gives 3 / 4 = 75.
  return static_cast<double>(passed) / static_cast<double>(runs.size()) * 100.0;
}

RunStatistics ComputeRunStatistics(const std::vector<double>& runs, double lo, double hi, bool restrictToCursors) {
  RunStatistics figures{};
  figures.yield = RunYield(runs, lo, hi);

  std::vector<double> samples;
  samples.reserve(runs.size());
  if (restrictToCursors) {
    // Only an unset upper cursor is opened; the lower cursor is used as given.
    CollectValidRunsInRange(runs, lo, CursorRangeUpperBound(hi), samples);
  } else {
    CollectValidRuns(runs, samples);
  }
  const auto first = samples.cbegin();
  const auto last = samples.cend();
  figures.mean = ComputeMean(first, last, kNoValue);
  // Passing the computed mean saves a second pass. For empty samples it is FLT_MIN, but the call
  // returns its default before using it.
  figures.stdDeviation = ComputeStdDeviation(first, last, figures.mean, kNoValue);
  // Runs that do not spread (sd 0) all lie at the mean, within any band.
  figures.threeSigma = ComputePercentWithinSigma(first, last, figures.mean, figures.stdDeviation, 3, kNoValue);
  figures.sixSigma = ComputePercentWithinSigma(first, last, figures.mean, figures.stdDeviation, 6, kNoValue);
  // Last, because the selection reorders the samples.
  figures.median = SelectMedian(samples, kNoValue);
  return figures;
}

}  // namespace corvant::montecarlo
