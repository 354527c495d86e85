#pragma once
// The values that the runs of one Monte Carlo measurement produced. A run
// without a usable result holds one of two markers, FLT_MIN or DBL_MAX; a
// valid value is neither marker, finite and not NaN. Zero is valid.

#include <cstddef>
#include <optional>
#include <vector>

namespace corvant::montecarlo {

bool IsValidRunValue(double value);
// The runs that gave no valid value.
std::size_t CountRunsWithoutValue(const std::vector<double>& runs);

// Appends the valid values, in run order.
void CollectValidRuns(const std::vector<double>& runs, std::vector<double>& out);
// Appends the valid values with lo <= v <= hi, in run order.
void CollectValidRunsInRange(const std::vector<double>& runs, double lo, double hi, std::vector<double>& out);

// The first smallest and the first largest valid value; none when no run is valid.
std::optional<double> SmallestValidRun(const std::vector<double>& runs);
std::optional<double> LargestValidRun(const std::vector<double>& runs);

// The upper bound of a cursor range whose maximum may be unset (FLT_MIN): an
// unset maximum leaves the range open upward.
double CursorRangeUpperBound(double cursorMaximum);

}  // namespace corvant::montecarlo
