#pragma once
// The direct ngspice reference that the simulator pool and the engines are
// measured against: decks of the example filter run one after another by the
// ngspice shared library in this process, as a program without a pool would.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "server/sim/SimJob.h"

namespace corvant::bench {

// `runs` decks of a simulation profile of the example filter, each with its
// own R1 (as a Monte Carlo batch has), saving v(out). Ends the program with
// a message when the example cannot be read.
const std::vector<server::SimJob>& FilterJobs(std::size_t runs, const std::string& profile = "step.sim");

// Runs the decks in this process once per benchmark iteration.
void RunDirect(benchmark::State& state, const std::vector<server::SimJob>& jobs);

// The fastest repetition, an aggregate beside the median: other work on a
// shared machine slows single repetitions down at random.
double Fastest(const std::vector<double>& times);

// A whole program timed once per repetition by its own wall time (the
// benchmark sets it), five repetitions, the fastest reported beside the
// median.
inline void OneProgramPerRepetition(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(5)
      ->ComputeStatistics("min", Fastest)
      ->ReportAggregatesOnly();
}

}  // namespace corvant::bench
