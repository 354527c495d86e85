// The Monte Carlo engine against the loop an engineer would write instead:
// ngspice's own control language altering the parsed circuit, running the
// analyses and measuring, run by ngspice in a child process on the same
// deck (corvant_bench_ngloop). Two cases of the example filter:
//   0: 2,000 runs of the frequency response and the step response,
//      measured for the corner frequency, overshoot and rise time;
//   1: 10,000 runs of the frequency response alone, for the corner.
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

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/NgspiceReference.h"
#include "bench/ProcessTime.h"
#include "server/core/ServerOptions.h"
#include "server/design/DeckBuilder.h"
#include "server/design/SimulationProfile.h"
#include "server/design/SpiceNumber.h"
#include "server/engines/common/DesignValues.h"
#include "server/interface/QXStatus.h"

extern char** environ;

namespace {

using namespace corvant::server;
namespace fs = std::filesystem;

const fs::path kDesignFolder = fs::path(CORVANT_EXAMPLES_DIR) / "sallen_key";

struct Measurement {
  const char* profile;
  const char* name;
};

struct Case {
  std::size_t runs;
  std::vector<Measurement> measurements;
};

const Case& CaseOf(std::int64_t index) {
  static const Case cases[] = {
      {2000, {{"response.sim", "HighCutoff(V(out),3)"}, {"step.sim", "Overshoot(V(out))"}, {"step.sim", "Risetime(V(out))"}}},
      {10000, {{"response.sim", "HighCutoff(V(out),3)"}}},
  };
  return cases[index];
}

void Fail(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  std::exit(1);
}

// A folder of the benchmark's own, removed at its end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "corvant-mc-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) Fail("no temporary folder");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// A profile of the example filter, open in a server with the default
// engines and simulator.
class FilterProfile {
 public:
  explicit FilterProfile(const Case& measured) {
    const fs::path design = kDesignFolder / "sallen_key.cir";
    std::ofstream(folder_.Path() / "filter.qxp") << "{\"format\": 1, \"design\": \"" << design.string() << "\"}";
    server_ = CreateServer(DefaultServerOptions());
    IQXMonteCarloController& controller = *server_->GetMonteCarloController();
    controller.SetProgressCallback(&FilterProfile::OnProgress, this);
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
    if (code == status::kRunsDone) self.done_ = value;
    if (code == status::kComplete) self.complete_ = true;
    self.ended_.notify_all();
  }

  TempFolder folder_;
  std::unique_ptr<IQXServer> server_;
  bool opened_ = false;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool complete_ = false;
  long done_ = 0;
};

// The analysis command of a profile in the control language: its line
// without the dot.
std::string ControlAnalysis(const std::string& profileName, std::vector<std::string>* options) {
  SimulationProfile profile;
  std::string error;
  if (!ReadSimulationProfile(kDesignFolder / profileName, profile, error)) Fail(error);
  for (const std::string& line : profile.optionLines) {
    if (options) options->push_back("option " + line.substr(line.find_first_of(" \t") + 1));
  }
  return profile.analysisLine.substr(1);
}

// The filter's deck with a .control loop of `runs` runs: each draws the
// toleranced values as the engine does (Gaussian, the tolerance at three
// standard deviations), runs the case's analyses and measures what the
// engine's measurements measure.
std::string ControlDeck(const Case& measured) {
  Design design;
  std::string error;
  if (!design.Read(kDesignFolder / "sallen_key.cir", error)) Fail(error);
  std::string deck = design.Title() + "\n";
  if (!design.WriteStatements({}, deck, error)) Fail(error);
  deck += ".control\nset noaskquit\nlet run = 0\nwhile run < " + std::to_string(measured.runs) + "\n";
  for (const DesignValue& value : ListDesignValues(design)) {
    if (!value.tolerance || !value.nominal || value.isParameter) continue;
    std::string spread = FormatSpiceNumber(value.tolerance->plusPercent / 300);
    deck += "  alter @" + value.name + "[" + DeviceValueParameter(value.kind) + "] = " +
            FormatSpiceNumber(*value.nominal) + "*(1+" + spread + "*sgauss(0))\n";
  }
  bool step = measured.measurements.size() > 1;
  deck += "  " + ControlAnalysis("response.sim", nullptr) + "\n  meas ac corner when vdb(out)=-3 fall=1\n";
  if (step) {
    std::vector<std::string> options;
    std::string analysis = ControlAnalysis("step.sim", &options);
    for (const std::string& option : options) deck += "  " + option + "\n";
    deck += "  " + analysis + "\n  meas tran peak max v(out)\n" +
            "  meas tran rise trig v(out) val=0.1 rise=1 targ v(out) val=0.9 rise=1\n";
  }
  deck += "  destroy all\n  let run = run + 1\nend\n.endc\n.end\n";
  return deck;
}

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
  const Case& measured = CaseOf(state.range(0));
  TempFolder folder;
  fs::path deck = folder.Path() / "loop.cir";
  std::ofstream(deck) << ControlDeck(measured);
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
  const Case& measured = CaseOf(state.range(0));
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
