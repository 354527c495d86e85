#include "server/engines/optimizer/error/SpecificationScore.h"

#include <cmath>

namespace corvant::server::opt {

namespace {

// A measurement within a millionth of its bound has met it: a target value
// (both bounds equal) is otherwise never met exactly by a continuous search,
// and the search stops at its own tolerances long before.
constexpr double kMetTolerance = 1e-6;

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
    CurveFitResult fit;
    if (!CurveFitError(measured.trace, goal.reference, goal.mode, measured.logarithmicX, fit, score.error)) {
      return score;
    }
    score.ok = true;
    score.deviation = fit.error;
    score.percent = 100 * fit.error;
    for (double residual : fit.residuals) score.residuals.push_back(goal.weight * residual);
    score.met = fit.error <= goal.tolerance;
    return score;
  }
  GoalError error = BandError(goal.band, measured.value);
  score.ok = true;
  score.current = measured.value;
  score.deviation = error.deviation;
  score.percent = 100 * error.relative;
  score.met = std::abs(error.relative) <= kMetTolerance;
  double residual = goal.weight * (goal.minimized ? MinimizedResidual(goal, measured.value, nominal) : error.relative);
  score.residuals = {goal.constraint ? kConstraintFactor * residual : residual};
  return score;
}

std::size_t ResidualCount(const SpecificationGoal& goal) {
  return goal.curveFit ? CurveFitResidualCount(goal.reference, goal.mode) : 1;
}

}  // namespace corvant::server::opt
