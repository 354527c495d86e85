#pragma once
// The three figures the smoke check compares with a rating: the peak, the
// average and the RMS value of a stress over a transient run.

#include <span>

namespace corvant::server {

struct StressValues {
  double peak = 0;     // the largest magnitude at any sample
  double average = 0;  // the magnitude of the time average
  double rms = 0;      // the root of the time average of the square
};

// Over the samples (time, value), the value running straight between
// samples, so that the integrals are exact for such a waveform. A single
// sample stands for itself. False when there is no sample, the two spans
// differ in length, or time runs backwards.
bool ComputeStress(std::span<const double> time, std::span<const double> value, StressValues& stress);

}  // namespace corvant::server
