// What the simulator pool costs against driving ngspice directly: 200
// transient runs of the example filter (each with its own R1, as a Monte
// Carlo batch has), run by the ngspice shared library in this process, by
// the pool with one worker, and by the pool with a worker per processor.
// Goals: one worker within 1.10x of the direct runs; all workers at least
// 0.6 x processors faster than them. Each benchmark's time is that of the
// 200 runs. On a machine that is busy with other work, run with
// --benchmark_enable_random_interleaving=true so that the three share the
// disturbance alike.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "server/design/DeckBuilder.h"
#include "server/design/SpiceNumber.h"
#include "server/sim/SimulatorPool.h"
#include "server/worker/NgspiceSession.h"

namespace {

using namespace corvant::server;

constexpr std::size_t kRuns = 200;

const std::vector<SimJob>& FilterJobs() {
  static const std::vector<SimJob> jobs = [] {
    const std::filesystem::path folder = std::filesystem::path(CORVANT_EXAMPLES_DIR) / "sallen_key";
    Design design;
    SimulationProfile profile;
    std::string error;
    if (!design.Read(folder / "sallen_key.cir", error) || !ReadSimulationProfile(folder / "step.sim", profile, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    std::vector<SimJob> built(kRuns);
    for (std::size_t i = 0; i < kRuns; ++i) {
      std::string r1 = FormatSpiceNumber(10e3 * (1 + 0.0001 * static_cast<double>(i)));
      if (!BuildDeck(design, profile, {{"R1", r1}}, {"v(out)"}, built[i], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
      }
    }
    return built;
  }();
  return jobs;
}

void Check(bool ok, const std::string& error, benchmark::State& state) {
  if (!ok) state.SkipWithError(error.c_str());
}

void BM_NgspiceDirect(benchmark::State& state) {
  static std::unique_ptr<NgspiceSession> session;
  std::string error;
  if (!session) session = NgspiceSession::Start(error);
  if (!session) return state.SkipWithError(error.c_str());
  const std::vector<SimJob>& jobs = FilterJobs();
  for (auto _ : state) {
    for (const SimJob& job : jobs) {
      RunResult result = session->Run(job);
      Check(result.ok, result.error, state);
      benchmark::DoNotOptimize(result.waveforms.vectors.data());
    }
  }
}

// Arg: the number of workers, 0 for one per processor.
void BM_Pool(benchmark::State& state) {
  SimulatorPoolOptions options;
  options.workers = static_cast<unsigned>(state.range(0));
  SimulatorPool pool(options);
  const std::vector<SimJob>& jobs = FilterJobs();
  // Start the workers before the clock does.
  RunAll(pool, std::span(jobs).first(pool.WorkerCount()));
  for (auto _ : state) {
    std::size_t failed = 0;
    std::string error;
    pool.Run(
        jobs,
        [&](std::size_t, SimOutcome&& outcome) {
          if (!outcome.Ok() && failed++ == 0) error = outcome.error;
        },
        nullptr);
    Check(failed == 0, error, state);
  }
  state.counters["workers"] = pool.WorkerCount();
}

// Other work on the machine slows single repetitions down at random, so each
// benchmark repeats and reports its fastest repetition beside the median.
double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

BENCHMARK(BM_NgspiceDirect)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", Fastest)
    ->ReportAggregatesOnly();
BENCHMARK(BM_Pool)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", Fastest)
    ->ReportAggregatesOnly();

}  // namespace
