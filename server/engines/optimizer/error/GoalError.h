#pragma once
// How far a measurement is from a standard specification: the band between
// its minimum and maximum (either may be open; both equal make a single
// value). Inside the band the error is 0; outside it is the distance to the
// bound that is passed, signed (positive above the maximum, negative below
// the minimum), and relative to the size of that bound.

#include <optional>

namespace corvant::server::opt {

struct GoalBand {
  std::optional<double> min;
  std::optional<double> max;
};

struct GoalError {
  double deviation = 0;  // in the measurement's unit
  double relative = 0;   // the deviation over the bound's magnitude (over 1 for a bound of 0)
};

GoalError BandError(const GoalBand& band, double measured);

// The magnitude relative errors of a bound are taken against.
double BoundScale(double bound);

}  // namespace corvant::server::opt
