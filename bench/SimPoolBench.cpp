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

#include <string>
#include <vector>

#include "bench/NgspiceReference.h"
#include "server/sim/SimulatorPool.h"

namespace {

using namespace corvant::server;
using corvant::bench::Fastest;

constexpr std::size_t kRuns = 200;

const std::vector<SimJob>& FilterJobs() { return corvant::bench::FilterJobs(kRuns); }

void Check(bool ok, const std::string& error, benchmark::State& state) {
  if (!ok) state.SkipWithError(error.c_str());
}

void BM_NgspiceDirect(benchmark::State& state) { corvant::bench::RunDirect(state, FilterJobs()); }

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
