/*
 * Reduces a sampled stress to its peak magnitude, the magnitude of its time average and its RMS,
 * integrating each straight segment between samples exactly.
 */
#include "server/engines/smoke/StressValues.h"

#include <algorithm>
#include <cmath>

namespace corvant::server {

bool ComputeStress(std::span<const double> time, std::span<const double> value, StressValues& stress) {
  if (value.empty() || time.size() != value.size()) return false;
  double peak = 0;
  for (double v : value) peak = std::max(peak, std::abs(v));
  double span = time.back() - time.front();
  // With no time span there is nothing to divide by, so the first sample's magnitude stands for
  // both the average and the RMS.
  if (span == 0) {
    stress = {peak, std::abs(value.front()), std::abs(value.front())};
    return true;
  }
  double integral = 0;
  double squares = 0;
  for (std::size_t i = 1; i < value.size(); ++i) {
    double h = time[i] - time[i - 1];
    if (h < 0) return false;
    double a = value[i - 1];
    double b = value[i];
    integral += h * (a + b) / 2;
    // The integral of the square of a straight segment from a to b.
    squares += h * (a * a + a * b + b * b) / 3;
  }
  // Example: samples 0 and 2 one second apart give average 1 and RMS sqrt(4/3), about 1.155.
  stress = {peak, std::abs(integral / span), std::sqrt(std::max(0.0, squares / span))};
  return true;
}

}  // namespace corvant::server
