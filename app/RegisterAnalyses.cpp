#include "app/RegisterAnalyses.h"

#include "montecarlo/RegisterMonteCarlo.h"
#include "smoke/RegisterSmoke.h"

void RegisterAnalyses() {
  RegisterMonteCarlo();
  RegisterSmoke();
}
