#include "server/engines/optimizer/error/SpecificationScore.h"

#include <cmath>

namespace corvant::server::opt {

namespace {

double MinimizedResidual(const SpecificationGoal& goal, double value, std::optional<double> nominal) {
  if (goal.band.min) return (value - *goal.band.min) / BoundScale(*goal.band.min);
  return value / BoundScale(nominal.value_or(value));
}

}  // namespace

SpecificationScore Score(const SpecificationGoal& goal, const Measured& measured, std::optional<double> nominal) {
  SpecificationScore score;
  if (!measured.ok) {
    score.error = measured.error;
    return score;
  }
  if (goal.curveFit) {
    double error = 0;
    if (!CurveFitError(measured.trace, goal.reference, goal.mode, measured.logarithmicX, error, score.error)) {
      return score;
    }
    score.ok = true;
    score.deviation = error;
    score.percent = 100 * error;
    score.residual = goal.weight * error;
    score.met = error <= goal.tolerance;
    return score;
  }
  GoalError error = BandError(goal.band, measured.value);
  score.ok = true;
  score.current = measured.value;
  score.deviation = error.deviation;
  score.percent = 100 * error.relative;
  score.met = error.relative == 0;
  score.residual = goal.weight * (goal.minimized ? MinimizedResidual(goal, measured.value, nominal) : error.relative);
  if (goal.constraint) score.residual *= kConstraintFactor;
  return score;
}

}  // namespace corvant::server::opt
