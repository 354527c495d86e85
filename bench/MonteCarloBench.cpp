// The Monte Carlo engine against the loop an engineer would write instead:
// ngspice's own control language altering the parsed circuit, running the
// analyses and measuring, run by ngspice in a child process on the same
// deck (corvant_bench_ngloop), for the two cases of bench/FilterMonteCarlo.h.
// The engine runs through the server on the simulator pool (a worker per
// processor). Goals: the engine at least 0.85 x processors faster than the
// loop, and its processor time per run (the benchmark's process and its
// workers) at most the loop's. BM_MonteCarlo's second argument is the save
// mode: 1 keeps nothing, as the loop does; 0 (a profile's default) also
// writes every vector of every run to mc.dat for measurements added later.
// BM_NgspiceDirect is the older reference: 1,000 step-response decks run
// one after another in this process, each loaded afresh.
// The counters: cpu_ms_per_run, and the processor count. On a machine that
// is busy with other work, run with
// --benchmark_enable_random_interleaving=true.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/FilterMonteCarlo.h"
#include "bench/NgspiceReference.h"
#include "bench/ProcessTime.h"
#include "server/core/ServerOptions.h"

extern char** environ;

namespace {

using namespace corvant::server;
using corvant::bench::FilterCase;
using corvant::bench::FilterCaseOf;
using corvant::bench::TempFolder;
namespace fs = std::filesystem;

// A profile of the example filter, open in a server with the default
// engines and simulator.
class FilterProfile {
 public:
  explicit FilterProfile(const FilterCase& measured) {
    const fs::path design = corvant::bench::FilterFolder() / "sallen_key.cir";
    std::ofstream(folder_.Path() / "filter.qxp") << "{\"format\": 1, \"design\": \"" << design.string() << "\"}";
    server_ = CreateServer(DefaultServerOptions());
    IQXMonteCarloController& controller = *server_->GetMonteCarloController();
    controller.SetProgressCallback(&corvant::bench::AnalysisEnd::OnProgress, &end_);
    std::vector<CMonteSpecification> measurements(measured.measurements.size());
    std::vector<CMonteSpecification*> list;
    for (std::size_t i = 0; i < measurements.size(); ++i) {
      measurements[i].setState(true);
      measurements[i].setProfileName(measured.measurements[i].profile);
      measurements[i].setName(measured.measurements[i].name);
      list.push_back(&measurements[i]);
    }
    opened_ = server_->OpenProfileFile((folder_.Path() / "filter.qxp").string()) == 0 &&
              controller.SetSpecifications(list) == 0;
  }

  bool Opened() const { return opened_; }

  // One analysis of `runs` runs; false when it did not run to its end.
  bool Analyse(std::size_t runs, int saveMode) {
    CMonteSettings settings;
    settings.setNumOfRuns(std::to_string(runs).c_str());
    settings.setSeed("1");
    server_->SetMonteCarloSettings(&settings);
    server_->SetSaveMode(2, saveMode);
    end_.Reset();
    if (server_->GetMonteCarloController()->Start(1, 0) != 0) return false;
    return end_.Wait() == static_cast<long>(runs);
  }

 private:
  TempFolder folder_;
  std::unique_ptr<IQXServer> server_;
  bool opened_ = false;
  corvant::bench::AnalysisEnd end_;
};

fs::path LoopProgram() { return fs::read_symlink("/proc/self/exe").parent_path() / "corvant_bench_ngloop"; }

// Runs the loop once in a child; its processor time in `cpu`.
bool RunLoop(const fs::path& deck, double& cpu, std::string& error) {
  std::string program = LoopProgram().string();
  std::string deckPath = deck.string();
  char* argv[] = {program.data(), deckPath.data(), nullptr};
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int failure = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) {
    error = "cannot start " + program;
    return false;
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "the control-language loop failed";
    return false;
  }
  return true;
}

void Counters(benchmark::State& state, double cpuSeconds, std::size_t runs) {
  state.counters["cpu_ms_per_run"] =
      benchmark::Counter(cpuSeconds * 1e3 / static_cast<double>(runs * state.iterations()));
  state.counters["processors"] = std::thread::hardware_concurrency();
}

// The decks one at a time in this process, each loaded afresh: the
// reference the pool's own benchmark keeps.
void BM_NgspiceDirect(benchmark::State& state) { corvant::bench::RunDirect(state, corvant::bench::FilterJobs(1000)); }

void BM_ControlLoop(benchmark::State& state) {
  const FilterCase& measured = FilterCaseOf(state.range(0));
  TempFolder folder;
  fs::path deck = folder.Path() / "loop.cir";
  std::ofstream(deck) << corvant::bench::ControlLoopDeck(measured);
  double total = 0;
  for (auto _ : state) {
    double cpu = 0;
    std::string error;
    if (!RunLoop(deck, cpu, error)) return state.SkipWithError(error.c_str());
    total += cpu;
  }
  Counters(state, total, measured.runs);
}

void BM_MonteCarlo(benchmark::State& state) {
  const FilterCase& measured = FilterCaseOf(state.range(0));
  FilterProfile profile(measured);
  if (!profile.Opened()) return state.SkipWithError("the example's profile cannot be opened");
  // Start the workers before the clock does.
  if (!profile.Analyse(64, 1)) return state.SkipWithError("the warm-up analysis failed");
  double total = 0;
  for (auto _ : state) {
    double before = corvant::bench::ProcessTreeCpuSeconds();
    if (!profile.Analyse(measured.runs, static_cast<int>(state.range(1)))) state.SkipWithError("the analysis failed");
    total += corvant::bench::ProcessTreeCpuSeconds() - before;
  }
  Counters(state, total, measured.runs);
}

// One run per repetition; other work on a shared machine slows single
// repetitions down at random, so the fastest is reported beside the median.
void Timed(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(1)
      ->Repetitions(3)
      ->ComputeStatistics("min", corvant::bench::Fastest)
      ->ReportAggregatesOnly();
}

BENCHMARK(BM_NgspiceDirect)->Apply(Timed);
BENCHMARK(BM_ControlLoop)->Arg(0)->Arg(1)->Apply(Timed);
BENCHMARK(BM_MonteCarlo)->Args({0, 1})->Args({1, 1})->Args({0, 0})->Apply(Timed);

}  // namespace
