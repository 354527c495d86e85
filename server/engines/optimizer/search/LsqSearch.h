#pragma once
// The least-squares engines: GSL's nonlinear least squares
// (gsl_multifit_nlinear) with the Levenberg-Marquardt trust-region method,
// plain (LSQ) or with geodesic acceleration (Modified LSQ), on the
// unbounded coordinates of the parameter box, so that every step stays
// between the parameters' minimum and maximum.
//
// The Jacobian is made by forward differences: every parameter moved by the
// step at once, the whole set simulated as one batch (sensitivity runs).
// One iteration is one accepted step: its trial runs, then the Jacobian at
// the new point. With geodesic acceleration every trial step is preceded by
// a pair of runs, one batch, for the curvature along the step.

#include "server/engines/optimizer/search/SearchTarget.h"
#include "server/engines/optimizer/space/ParameterSpace.h"

namespace corvant::server::opt {

struct LsqSettings {
  bool geodesicAcceleration = false;
  // The finite-difference step as a fraction of the parameter's range at
  // the middle of the range: 4 x this on the unbounded coordinate.
  double step = 0.005;
  int maxIterations = 100;
  // Done when the cost (sum of the squared residuals) is at most this.
  double costTolerance = 1e-20;
  // GSL's convergence tests: the step (xtol), the gradient (gtol) and the
  // relative change of the cost (ftol).
  double stepTolerance = 1e-4;
  double gradientTolerance = 1e-14;
  double costChangeTolerance = 1e-10;
  // Largest ratio of the geodesic acceleration to the velocity of a step
  // that is accepted (GSL's avmax).
  double accelerationRatio = 0.75;
};

// Runs from the start point, whose evaluation the caller has made (the
// nominal run), until one of the ends; the best point is the caller's to
// keep from the evaluations it made. `iterations` counts the iterations
// made, of the settings' most.
SearchEnd RunLsq(SearchTarget& target, const ParameterSpace& space, const Point& start,
                 const Evaluation& startEvaluation, const LsqSettings& settings, int& iterations);

}  // namespace corvant::server::opt
