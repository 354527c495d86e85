// Simulations the optimizer needs to bring the example filter's measured
// -3 dB corner (HighCutoff of response.sim) from 1125 Hz to a goal of
// 1500 Hz within 0.1 %, with R1 and R2 free from 1k to 100k: the LSQ engine
// against the Random engine given the same budget, all through the server
// and the worker pool. Goal: LSQ needs fewer. The counters say, for each,
// the simulations up to the first run within 0.1 % (the budget plus one when
// none was) and the best error reached, in per cent.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include "bench/OptimizerRun.h"
#include "server/datamodel/OptimizerData.h"

namespace {

using namespace corvant::server;

struct Outcome {
  double simulationsToGoal = 0;
  double bestError = DBL_MAX;
  double simulations = 0;
};

// Runs one engine (server code) with its options on a fresh profile and
// reads the error history.
Outcome Optimize(int engine, const char* engineName, const std::vector<std::pair<const char*, std::string>>& options,
                 benchmark::State& state) {
  std::string error;
  auto server = corvant::bench::FilterOptimizerServer("corvant-optimizer-bench", error);
  Outcome outcome;
  if (!server) {
    state.SkipWithError(error.c_str());
    return outcome;
  }
  COptSpecification goal;
  goal.setState(true);
  goal.setIsGoal(true);
  goal.setProfileName("response.sim");
  goal.setName("HighCutoff(V(out),3)");
  goal.setSpecification("1500");
  goal.setSpecification2("1500");
  std::vector<std::unique_ptr<COptParameter>> parameters;
  for (const char* part : {"R1", "R2"}) {
    parameters.push_back(std::make_unique<COptParameter>());
    parameters.back()->setState(true);
    parameters.back()->setRefDes(part);
    parameters.back()->setParamName("r");
    parameters.back()->setParamVal("10k");
    parameters.back()->setMin("1k");
    parameters.back()->setMax("100k");
  }
  COptEngineData data(engineName);
  for (const auto& [key, value] : options) data.addOption(key, value.c_str());
  IQXOptimizerController* optimizer = server->GetOptimizerController();
  if (optimizer->SetSpecifications({&goal}, false) != 0 ||
      optimizer->SetParameters({parameters[0].get(), parameters[1].get()}) != 0 ||
      server->SetOptimizerEngineData({&data}) != 0 || server->SetCurrentEngine(engine) != 0) {
    state.SkipWithError("the optimizer does not start");
    return outcome;
  }
  if (!corvant::bench::RunOptimizerToEnd(*server, 5, error)) {
    state.SkipWithError(error.c_str());
    return outcome;
  }
  std::vector<COptErrors*> curves;
  optimizer->GetErrorHistory(curves);
  std::vector<double> errors;
  if (!curves.empty()) curves[0]->errors(errors);
  for (COptErrors* curve : curves) delete curve;
  if (!errors.empty()) errors.pop_back();  // the next run's placeholder
  outcome.simulations = static_cast<double>(errors.size());
  outcome.simulationsToGoal = outcome.simulations + 1;
  for (std::size_t run = 0; run < errors.size(); ++run) {
    outcome.bestError = std::min(outcome.bestError, errors[run]);
    if (errors[run] <= 0.1 && outcome.simulationsToGoal > outcome.simulations) {
      outcome.simulationsToGoal = static_cast<double>(run + 1);
    }
  }
  return outcome;
}

void BM_OptimizerCornerGoal(benchmark::State& state) {
  Outcome lsq;
  Outcome random;
  for (auto _ : state) {
    lsq = Optimize(0, "Lsq", {}, state);
    // Random gets as many runs as LSQ made in all (its nominal run besides),
    // any value of each range, and its seed.
    const int budget = std::max(1, static_cast<int>(lsq.simulations) - 1);
    random = Optimize(1, "Random", {{"NumRuns", std::to_string(budget)}, {"NumSteps", "0"}, {"RandomSeed", "1"}}, state);
  }
  state.counters["lsq_simulations_to_goal"] = lsq.simulationsToGoal;
  state.counters["lsq_simulations"] = lsq.simulations;
  state.counters["lsq_best_error_percent"] = lsq.bestError;
  state.counters["random_simulations_to_goal"] = random.simulationsToGoal;
  state.counters["random_simulations"] = random.simulations;
  state.counters["random_best_error_percent"] = random.bestError;
}
BENCHMARK(BM_OptimizerCornerGoal)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
