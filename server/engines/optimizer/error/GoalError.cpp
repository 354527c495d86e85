/*
 * Measures how far a value lies outside a goal band, checking the maximum before the minimum.
 */
#include "server/engines/optimizer/error/GoalError.h"

#include <cmath>

namespace corvant::server::opt {

double BoundScale(double bound) { return bound == 0 ? 1.0 : std::abs(bound); }

// Example: a maximum of 10 and a measured 12 give a deviation of 2 and a relative error of 0.2.
GoalError BandError(const GoalBand& band, double measured) {
  GoalError error;
  if (band.max && measured > *band.max) {
    error.deviation = measured - *band.max;
    error.relative = error.deviation / BoundScale(*band.max);
  } else if (band.min && measured < *band.min) {
    error.deviation = measured - *band.min;
    error.relative = error.deviation / BoundScale(*band.min);
  }
  return error;
}

}  // namespace corvant::server::opt
