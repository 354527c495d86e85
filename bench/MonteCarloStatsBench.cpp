// How fast the statistics of one Monte Carlo measurement are reduced from a
// million runs, next to a one-pass reference: Welford's running mean and
// deviation while the valid runs are collected, and a selection for the
// median. The statistics pass also gives the yield and the 3 and 6 sigma
// shares, and must stay within 1.5 times the reference.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "montecarlo/stats/RunStatistics.h"
#include "montecarlo/stats/RunValues.h"

namespace {

constexpr std::size_t kRuns = 1'000'000;

// Normal run values around 5 with one failed run in two hundred, marked as
// the analysis marks them.
const std::vector<double>& Runs() {
  static const std::vector<double> runs = [] {
    std::mt19937_64 random(20240601);
    std::normal_distribution<double> normal(5.0, 0.5);
    std::uniform_int_distribution<int> failure(0, 199);
    std::vector<double> values(kRuns);
    for (double& value : values) {
      const int roll = failure(random);
      value = roll == 0 ? FLT_MIN : roll == 1 ? DBL_MAX : normal(random);
    }
    return values;
  }();
  return runs;
}

struct Reference {
  double mean;
  double stdDeviation;
  double median;
};

Reference OnePassReference(const std::vector<double>& runs, std::vector<double>& samples) {
  samples.clear();
  double mean = 0.0;
  double squares = 0.0;
  for (double value : runs) {
    if (!corvant::montecarlo::IsValidRunValue(value)) continue;
    samples.push_back(value);
    const double delta = value - mean;
    mean += delta / static_cast<double>(samples.size());
    squares += delta * (value - mean);
  }
  const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  std::nth_element(samples.begin(), middle, samples.end());
  double median = *middle;
  if (samples.size() % 2 == 0) median = (median + *std::max_element(samples.begin(), middle)) * 0.5;
  return {mean, std::sqrt(squares / static_cast<double>(samples.size())), median};
}

void BM_RunStatistics(benchmark::State& state) {
  const std::vector<double>& runs = Runs();
  const bool restricted = state.range(0) != 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(corvant::montecarlo::ComputeRunStatistics(runs, 4.0, 6.0, restricted));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * runs.size()));
}
BENCHMARK(BM_RunStatistics)->Arg(0)->Arg(1)->ArgName("restricted")->Unit(benchmark::kMillisecond);

void BM_OnePassReference(benchmark::State& state) {
  const std::vector<double>& runs = Runs();
  std::vector<double> samples;
  samples.reserve(runs.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(OnePassReference(runs, samples));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * runs.size()));
}
BENCHMARK(BM_OnePassReference)->Unit(benchmark::kMillisecond);

}  // namespace
