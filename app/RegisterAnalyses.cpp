#include "app/RegisterAnalyses.h"

#include "montecarlo/RegisterMonteCarlo.h"
#include "sensitivity/RegisterSensitivity.h"

void RegisterAnalyses() {
  RegisterSensitivity();
  RegisterMonteCarlo();
}
