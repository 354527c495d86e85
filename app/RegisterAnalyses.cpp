#include "app/RegisterAnalyses.h"

#include "montecarlo/RegisterMonteCarlo.h"
#include "pplot/RegisterPPlot.h"

void RegisterAnalyses() {
  RegisterMonteCarlo();
  RegisterPPlot();
}
