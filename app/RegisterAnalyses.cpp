#include "app/RegisterAnalyses.h"

#include "optimizer/RegisterOptimizer.h"

void RegisterAnalyses() { RegisterOptimizer(); }
