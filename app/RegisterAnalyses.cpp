#include "app/RegisterAnalyses.h"

#include "montecarlo/RegisterMonteCarlo.h"
#include "optimizer/RegisterOptimizer.h"

void RegisterAnalyses() {
  RegisterOptimizer();
  RegisterMonteCarlo();
}
