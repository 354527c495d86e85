#pragma once
// The statistics of one Monte Carlo measurement, in the one order every
// caller follows: the yield over all runs, then mean, deviation, median and
// the 3 and 6 sigma shares over the samples (all valid runs, or, with the
// range restricted, the valid runs between the cursors). A figure without a
// value is FLT_MIN.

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

// The percentage of all runs that gave a valid value with lo <= v <= hi, the
// cursor values as they are; FLT_MIN when there is no run. A run that gave
// no value is not known to lie within the limits, so it counts as outside
// them: a yield of runs of which most gave nothing is no 100 %.
double RunYield(const std::vector<double>& runs, double lo, double hi);

// lo and hi are the cursor values (FLT_MIN when unset). Markers never enter
// mean, deviation, median or the sigma shares; in the yield they count as
// runs outside the limits.
RunStatistics ComputeRunStatistics(const std::vector<double>& runs, double lo, double hi, bool restrictToCursors);

}  // namespace corvant::montecarlo
