// The Monte Carlo engine against the direct ngspice reference: 1,000 runs of
// the example filter's step response, measured for overshoot and rise time,
// by the engine through the server on the simulator pool (a worker per
// processor), beside 1,000 runs of the same deck by the ngspice shared
// library in this process, one after another. Goal: the engine at least
// 0.6 x processors faster. BM_MonteCarlo's argument is the save mode: 1
// keeps nothing, as the reference does; 0 (the default of a profile) also
// writes every vector of every run to mc.dat for measurements added later.
// On a machine that is busy with other work, run with
// --benchmark_enable_random_interleaving=true.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "bench/NgspiceReference.h"
#include "server/core/ServerOptions.h"
#include "server/interface/QXStatus.h"

namespace {

using namespace corvant::server;
namespace fs = std::filesystem;

constexpr std::size_t kRuns = 1000;

// A profile of the example filter in a folder of its own, open in a server
// with the default engines and simulator.
class FilterProfile {
 public:
  FilterProfile() {
    std::string pattern = (fs::temp_directory_path() / "corvant-mc-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    const fs::path design = fs::path(CORVANT_EXAMPLES_DIR) / "sallen_key" / "sallen_key.cir";
    std::ofstream(folder_ / "filter.qxp") << "{\"format\": 1, \"design\": \"" << design.string() << "\"}";
    server_ = CreateServer(DefaultServerOptions());
    IQXMonteCarloController& controller = *server_->GetMonteCarloController();
    controller.SetProgressCallback(&FilterProfile::OnProgress, this);
    std::vector<CMonteSpecification> measurements(2);
    const char* names[] = {"Overshoot(V(out))", "Risetime(V(out))"};
    for (std::size_t i = 0; i < 2; ++i) {
      measurements[i].setState(true);
      measurements[i].setProfileName("step.sim");
      measurements[i].setName(names[i]);
    }
    opened_ = server_->OpenProfileFile((folder_ / "filter.qxp").string()) == 0 &&
              controller.SetSpecifications({&measurements[0], &measurements[1]}) == 0;
  }
  ~FilterProfile() {
    server_.reset();
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }

  bool Opened() const { return opened_; }

  // One analysis of `runs` runs; false when it did not run to its end.
  bool Analyse(std::size_t runs, int saveMode) {
    CMonteSettings settings;
    settings.setNumOfRuns(std::to_string(runs).c_str());
    settings.setSeed("1");
    server_->SetMonteCarloSettings(&settings);
    server_->SetSaveMode(2, saveMode);
    {
      std::lock_guard lock(mutex_);
      complete_ = false;
      done_ = 0;
    }
    if (server_->GetMonteCarloController()->Start(1, 0) != 0) return false;
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [&] { return complete_; });
    return done_ == static_cast<long>(runs);
  }

 private:
  static void OnProgress(int code, long value, void* context) {
    auto& self = *static_cast<FilterProfile*>(context);
    std::lock_guard lock(self.mutex_);
    if (code == 10120) self.done_ = value;
    if (code == status::kComplete) self.complete_ = true;
    self.ended_.notify_all();
  }

  fs::path folder_;
  std::unique_ptr<IQXServer> server_;
  bool opened_ = false;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool complete_ = false;
  long done_ = 0;
};

void BM_NgspiceDirect(benchmark::State& state) { corvant::bench::RunDirect(state, corvant::bench::FilterJobs(kRuns)); }

void BM_MonteCarlo(benchmark::State& state) {
  FilterProfile profile;
  if (!profile.Opened()) return state.SkipWithError("the example's profile cannot be opened");
  // Start the workers before the clock does.
  if (!profile.Analyse(16, 1)) return state.SkipWithError("the warm-up analysis failed");
  for (auto _ : state) {
    if (!profile.Analyse(kRuns, static_cast<int>(state.range(0)))) state.SkipWithError("the analysis failed");
  }
}

BENCHMARK(BM_NgspiceDirect)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", corvant::bench::Fastest)
    ->ReportAggregatesOnly();
BENCHMARK(BM_MonteCarlo)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", corvant::bench::Fastest)
    ->ReportAggregatesOnly();

}  // namespace
