#include "app/RegisterAnalyses.h"

#include "montecarlo/RegisterMonteCarlo.h"

void RegisterAnalyses() { RegisterMonteCarlo(); }
