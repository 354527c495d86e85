#pragma once
// The runs a Monte Carlo analysis makes, read from its settings by the
// settings' rule (SettingRule.h):
// - numOfRuns: how many runs, 1 to 1,000,000;
// - seed: the random seed, 0 to 2147483647 (1 when not given);
// - startingRunNum: the number of the first run (1 when not given). Run k
//   draws its values from (seed, k) alone, so starting at k repeats runs
//   k, k + 1, ... of a longer analysis exactly: one run of interest can be
//   looked at again by itself.
// numOfBins is the program's, for its histogram: 1 to 1000 when given, as
// the analysis does not start with a graph that cannot be drawn.

#include <cstdint>
#include <string>

#include "server/datamodel/MonteCarloData.h"
#include "server/engines/common/SettingRule.h"

namespace corvant::server::montecarlo {

struct MonteCarloPlan {
  std::uint64_t runs = 0;
  std::uint64_t seed = 1;
  std::uint64_t firstRun = 1;
};

// What reading the settings found wrong: 0 when nothing, else the status of
// the failure (10322 no run count, 10330 a bad one, 10333 a bad seed or bin
// count) with a text saying why. A starting run number that is not a whole
// number of at least 1 is no failure: the plan starts at run 1 and
// startingRunProblem says so (status 10204).
struct PlanProblems {
  int status = 0;
  std::string error;
  std::string startingRunProblem;
};

// numOfBins: the distribution graph is the program's, and a bin count it
// cannot draw with refuses the analysis rather than leave its graph empty;
// the graph reads the count by this rule too.
SettingRule BinsRule();

PlanProblems ReadMonteCarloPlan(const CMonteSettings& settings, MonteCarloPlan& plan);

}  // namespace corvant::server::montecarlo
