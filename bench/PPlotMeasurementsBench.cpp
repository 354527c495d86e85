// How the parametric sweep's time grows with its measurements: the example
// filter swept over two values of R1 with N measurements of one simulation
// profile, through the server on the simulator pool. Each run's simulation
// costs the same for every N; what grows is measuring, publishing the run
// values and the notes of N measurements. Goal: linear, so 100,000
// measurements take about a hundred times as long as 1,000 (the time per
// measurement, s_per_measurement, stays flat), and well under two minutes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/FilterMonteCarlo.h"
#include "server/core/ServerOptions.h"

namespace {

using namespace corvant::server;
namespace fs = std::filesystem;

class SweptFilter {
 public:
  explicit SweptFilter(std::size_t measurements) {
    const fs::path design = corvant::bench::FilterFolder() / "sallen_key.cir";
    std::ofstream(folder_.Path() / "filter.qxp") << "{\"format\": 2, \"design\": \"" << design.string() << "\"}";
    server_ = CreateServer(DefaultServerOptions());
    IQXPPlotController& controller = *server_->GetPPlotController();
    controller.SetProgressCallback(&corvant::bench::AnalysisEnd::OnProgress, &end_);
    CPplotParameter r1;
    r1.setState(1);
    r1.setRefDes("R1");
    r1.setParamName("r");
    r1.setSweepVariable("outer");
    r1.setSweepType(0);
    r1.setPoints("10k,20k");
    // Different expressions, so that none is evaluated once for all.
    std::vector<CPplotSpecification> specifications(measurements);
    std::vector<CPplotSpecification*> list;
    for (std::size_t i = 0; i < measurements; ++i) {
      specifications[i].setState(1);
      specifications[i].setProfileName("response.sim");
      specifications[i].setName(("Max(V(out))+" + std::to_string(i)).c_str());
      specifications[i].setIsMeasurement(true);
      list.push_back(&specifications[i]);
    }
    opened_ = server_->OpenProfileFile((folder_.Path() / "filter.qxp").string()) == 0 &&
              controller.SetParameters({&r1}) == 0 && controller.SetSpecifications(list) == 0;
  }

  bool Opened() const { return opened_; }

  bool Sweep() {
    end_.Reset();
    if (server_->GetPPlotController()->Start(1, 0) != 0) return false;
    return end_.Wait() == 2;
  }

 private:
  corvant::bench::TempFolder folder_;
  std::unique_ptr<IQXServer> server_;
  bool opened_ = false;
  corvant::bench::AnalysisEnd end_;
};

void BM_SweepWithManyMeasurements(benchmark::State& state) {
  const auto measurements = static_cast<std::size_t>(state.range(0));
  SweptFilter filter(measurements);
  if (!filter.Opened()) {
    state.SkipWithError("the example filter did not open");
    return;
  }
  for (auto _ : state) {
    if (!filter.Sweep()) {
      state.SkipWithError("the sweep did not run to its end");
      return;
    }
  }
  state.counters["s_per_measurement"] = benchmark::Counter(
      static_cast<double>(measurements) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SweepWithManyMeasurements)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
