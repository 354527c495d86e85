#include "app/RegisterAnalyses.h"

#include "montecarlo/RegisterMonteCarlo.h"
#include "pplot/RegisterPPlot.h"
#include "sensitivity/RegisterSensitivity.h"
#include "smoke/RegisterSmoke.h"

void RegisterAnalyses() {
  RegisterSensitivity();
  RegisterMonteCarlo();
  RegisterSmoke();
  RegisterPPlot();
}
