/*
 * Calls each analysis folder's registration in a fixed order: optimizer, sensitivity, Monte Carlo,
 * Smoke, then P-plot.
 */
#include "app/RegisterAnalyses.h"

#include "montecarlo/RegisterMonteCarlo.h"
#include "optimizer/RegisterOptimizer.h"
#include "pplot/RegisterPPlot.h"
#include "sensitivity/RegisterSensitivity.h"
#include "smoke/RegisterSmoke.h"

void RegisterAnalyses() {
  RegisterOptimizer();
  RegisterSensitivity();
  RegisterMonteCarlo();
  RegisterSmoke();
  RegisterPPlot();
}
