#pragma once
// What one run gives a specification: its measured value or trace turned
// into the error the history keeps and the residual the engines lower.
//
// The residual of a standard specification is its weight times its relative
// error outside the band (0 inside); a constraint of the Modified LSQ engine
// weighs kConstraintFactor times as much as a goal, so that the constraints
// are met first. The goal being minimized (Modified LSQ's "Minimize") has as
// residual its distance above its minimum (above 0 when it has none),
// relative to that minimum (to the nominal value), inside the band too, so
// that it keeps falling. The residual of a curve fit is its weight times its
// error, split over the reference points (CurveFitResult).

#include <optional>
#include <string>
#include <vector>

#include "server/engines/optimizer/error/CurveFitError.h"
#include "server/engines/optimizer/error/GoalError.h"

namespace corvant::server::opt {

constexpr double kConstraintFactor = 10;

struct SpecificationGoal {
  bool curveFit = false;
  double weight = 1;
  // Standard.
  GoalBand band;
  bool constraint = false;  // counted as a constraint (Modified LSQ only)
  bool minimized = false;
  // Curve fit.
  Curve reference;
  CurveFitMode mode = CurveFitMode::ReferenceOnly;
  double tolerance = 0.05;  // a fraction
};

// The outcome of one run for one specification.
struct Measured {
  bool ok = false;
  double value = 0;       // standard
  Curve trace;            // curve fit
  bool logarithmicX = false;
  std::string error;      // when not ok
  // Not ok because the run's simulation failed, not this measurement.
  bool simulationFailed = false;
};

struct SpecificationScore {
  bool ok = false;
  std::string error;        // when not ok
  double current = 0;       // standard: the measured value
  double deviation = 0;     // standard: in the measurement's unit; curve fit: the RMS error as a fraction
  double percent = 0;       // the error in per cent: the relative deviation, or the curve fit's error
  // The weighted residuals: one for a standard specification, those of the
  // curve-fit error for a curve fit (ResidualCount of them).
  std::vector<double> residuals;
  bool met = false;
};

// `nominal` is the measurement of the nominal run, the scale of a minimized
// goal without a minimum; unset in the nominal run itself.
SpecificationScore Score(const SpecificationGoal& goal, const Measured& measured, std::optional<double> nominal);
std::size_t ResidualCount(const SpecificationGoal& goal);

}  // namespace corvant::server::opt
