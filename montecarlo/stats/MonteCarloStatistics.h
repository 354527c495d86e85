#pragma once
// The five figures of a Monte Carlo measurement, each reduced from a list of
// samples. Every function only reads its samples, keeps no state and returns
// its default unchanged when the list is empty. FLT_MIN passed for a mean or
// a standard deviation means "not given": it is computed from the samples.

#include <vector>

using SampleIterator = std::vector<double>::const_iterator;

// The arithmetic mean, summed in sample order.
double ComputeMean(SampleIterator first, SampleIterator last, double defaultValue);

// The population standard deviation (divisor n).
double ComputeStdDeviation(SampleIterator first, SampleIterator last, double mean, double defaultValue);

// The percentage of samples strictly inside mean ± k·sd. The mean itself
// always counts as inside, so constant data (sd 0) lies 100 % within any
// number of deviations rather than nowhere.
double ComputePercentWithinSigma(SampleIterator first, SampleIterator last, double mean, double stdDeviation, int k,
                                 double defaultValue);

// The median of samples already sorted ascending; the list is not sorted here.
double ComputeMedian(SampleIterator first, SampleIterator last, double defaultValue);

// The percentage of samples with lo <= x <= hi. A list without any sample in
// the range gives 0 %, a figure of its own, not the "no value" default.
double ComputePercentInRange(SampleIterator first, SampleIterator last, double lo, double hi, double defaultValue);

namespace corvant::montecarlo {

// The median of samples in any order (none of them NaN), found by selection
// rather than by a full sort; the samples are reordered.
double SelectMedian(std::vector<double>& samples, double defaultValue);

}  // namespace corvant::montecarlo
