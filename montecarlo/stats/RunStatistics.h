#pragma once
// The statistics of one Monte Carlo measurement, in the one order every
// caller follows: the yield over all valid runs between the cursors, then
// mean, deviation, median and the 3 and 6 sigma shares over the samples
// (all valid runs, or, with the range restricted, the valid runs between the
// cursors). A figure without a value is FLT_MIN.

#include <vector>

namespace corvant::montecarlo {

struct RunStatistics {
  double yield;
  double mean;
  double stdDeviation;
  double median;
  double threeSigma;
  double sixSigma;
};

// The percentage of all valid runs with lo <= v <= hi, the cursor values as
// they are; FLT_MIN when no run is valid.
double ValidRunYield(const std::vector<double>& runs, double lo, double hi);

// lo and hi are the cursor values (FLT_MIN when unset). Markers never take
// part: a failed run neither counts toward the yield nor moves a mean.
RunStatistics ComputeRunStatistics(const std::vector<double>& runs, double lo, double hi, bool restrictToCursors);

}  // namespace corvant::montecarlo
