#pragma once
// The values a swept part cannot take. A resistor, capacitor or inductor has
// a value above 0: a linear or discrete sweep through 0 or below would give
// the simulator a part it either refuses or quietly replaces, and the runs
// would show results for values the circuit never had.

#include <vector>

#include "server/engines/common/DesignValues.h"
#include "server/engines/pplot/sweep/SweepPlan.h"

namespace corvant::server::pplot {

// One problem for each swept part that the plan gives a value it cannot
// take, naming the part's kind and those values.
std::vector<ParameterProblem> RefusedPartValues(const SweepPlan& plan, const std::vector<DesignValue>& design);

}  // namespace corvant::server::pplot
