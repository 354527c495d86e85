// What the live display of a curve fit costs the optimizer: the example
// filter fitted by the Random engine over 3,000 runs, with the fit's trace
// shown live in the waveform viewer and without, through the server and the
// worker pool, the runs' waveforms kept as the default data collection
// keeps them. Goal: with the live display at most 1.3 times as long as
// without. The counters give both times in seconds and their ratio.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/OptimizerRun.h"
#include "server/datamodel/OptimizerData.h"

namespace {

using namespace corvant::server;

constexpr int kRuns = 3000;

// One Random fit of R1 and C1 to a bench reference; its wall time in
// seconds, or a negative value after a failure said to the state.
double FitSeconds(bool live, benchmark::State& state) {
  std::string error;
  auto server = corvant::bench::FilterOptimizerServer("corvant-live-display-bench", error);
  if (!server) {
    state.SkipWithError(error.c_str());
    return -1;
  }
  const std::filesystem::path reference = std::filesystem::temp_directory_path() / "corvant-live-display-bench" / "bench.txt";
  std::ofstream(reference) << "Frequency gain\n10 0\n1000 -4.87\n10000 -45\n100000 -85\n";
  COptSpecification fit;
  fit.setState(true);
  fit.setIsCurveFit(true);
  fit.setDynamic(live);
  fit.setProfileName("response.sim");
  fit.setName("DB(V(out))");
  fit.setMdpFileName(reference.string().c_str());
  fit.setColumnName("gain");
  fit.setSpecification2("0.01");
  std::vector<std::unique_ptr<COptParameter>> parameters;
  for (const auto& [part, name, value, low, high] :
       {std::tuple{"R1", "r", "10k", "1k", "100k"}, std::tuple{"C1", "c", "20n", "1n", "100n"}}) {
    parameters.push_back(std::make_unique<COptParameter>());
    parameters.back()->setState(true);
    parameters.back()->setRefDes(part);
    parameters.back()->setParamName(name);
    parameters.back()->setParamVal(value);
    parameters.back()->setMin(low);
    parameters.back()->setMax(high);
  }
  COptEngineData data("Random");
  data.addOption("NumRuns", std::to_string(kRuns).c_str());
  data.addOption("NumSteps", "0");
  data.addOption("RandomSeed", "1");
  IQXOptimizerController* optimizer = server->GetOptimizerController();
  if (optimizer->SetSpecifications({&fit}, false) != 0 ||
      optimizer->SetParameters({parameters[0].get(), parameters[1].get()}) != 0 ||
      server->SetOptimizerEngineData({&data}) != 0 || server->SetCurrentEngine(1) != 0) {
    state.SkipWithError("the optimizer cannot be set up");
    return -1;
  }
  const auto start = std::chrono::steady_clock::now();
  if (!corvant::bench::RunOptimizerToEnd(*server, 30, error)) {
    state.SkipWithError(error.c_str());
    return -1;
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LiveDisplayCost(benchmark::State& state) {
  double without = 0;
  double with = 0;
  for (auto _ : state) {
    without = FitSeconds(false, state);
    if (without < 0) return;
    with = FitSeconds(true, state);
    if (with < 0) return;
  }
  state.counters["without_s"] = without;
  state.counters["with_s"] = with;
  state.counters["ratio"] = with / without;
}
BENCHMARK(BM_LiveDisplayCost)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
