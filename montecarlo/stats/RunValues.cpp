/*
 * Tells valid run values from the two markers, and collects, counts or picks extremes among the
 * valid ones, without changing the input. IsValidRunValue is the single test that every helper
 * here and the yield calculation rely on.
 */
#include "montecarlo/stats/RunValues.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace corvant::montecarlo {

namespace {

constexpr double kUnset = FLT_MIN;

// The first valid value that `better` prefers over every earlier one.
template <class Better>
std::optional<double> ExtremeValidRun(const std::vector<double>& runs, Better better) {
  std::optional<double> extreme;
  for (double value : runs) {
    // The strict comparison keeps the earlier of two equal values. A list that is empty or holds
    // no valid value leaves the optional empty.
    if (IsValidRunValue(value) && (!extreme || better(value, *extreme))) extreme = value;
  }
  return extreme;
}

}  // namespace

// isfinite rejects NaN and both infinities. Only a positive FLT_MIN is a marker, so -FLT_MIN and
// zero stay valid.
bool IsValidRunValue(double value) { return value != FLT_MIN && value != DBL_MAX && std::isfinite(value); }

std::size_t CountRunsWithoutValue(const std::vector<double>& runs) {
  const auto without = std::count_if(runs.cbegin(), runs.cend(), [](double v) { return !IsValidRunValue(v); });
  return static_cast<std::size_t>(without);
}

void CollectValidRuns(const std::vector<double>& runs, std::vector<double>& out) {
  for (double value : runs) {
    if (IsValidRunValue(value)) out.push_back(value);
  }
}

void CollectValidRunsInRange(const std::vector<double>& runs, double lo, double hi, std::vector<double>& out) {
  for (double value : runs) {
    if (IsValidRunValue(value) && lo <= value && value <= hi) out.push_back(value);
  }
}

std::optional<double> SmallestValidRun(const std::vector<double>& runs) {
  return ExtremeValidRun(runs, [](double a, double b) { return a < b; });
}

std::optional<double> LargestValidRun(const std::vector<double>& runs) {
  return ExtremeValidRun(runs, [](double a, double b) { return a > b; });
}

// Only the upper bound is mapped. DBL_MAX is itself a marker, so IsValidRunValue still keeps that
// marker out of an open range.
double CursorRangeUpperBound(double cursorMaximum) { return cursorMaximum == kUnset ? DBL_MAX : cursorMaximum; }

}  // namespace corvant::montecarlo
