// How fast the distribution graph's curves come out of a million samples in
// 100 bins, next to plain loops in the same run. The density curve (the
// histogram's counts in closed ranges) must stay within twice a plain
// binning loop: a pass for the extremes and a pass that drops every sample
// into its bin. The cumulative curve walks every sample in ascending order,
// so its reference sorts a copy and walks it once.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "core/chart/Histogram.h"

namespace {

constexpr std::size_t kSamples = 1'000'000;
constexpr int kBins = 100;

using Curve = std::vector<std::pair<double, double>>;

const std::vector<double>& Samples() {
  static const std::vector<double> samples = [] {
    std::mt19937_64 random(20240601);
    std::normal_distribution<double> normal(5.0, 0.5);
    std::vector<double> values(kSamples);
    for (double& value : values) value = normal(random);
    return values;
  }();
  return samples;
}

// The density curve as the graph builds it: a bin's left edge with its count,
// then its right edge with 0.
Curve DensityCurve(CHistogram& histogram) {
  Curve curve;
  const double width = histogram.GetBinWidth();
  const double min = histogram.m_dMin;
  if (width == 0.0) return {{min, histogram.GetSampleCount()}, {min, 0.0}};
  double x = min;
  for (int i = 0; x < histogram.m_dMax; ++i) {
    if (i % 2 == 0) {
      curve.emplace_back(x, histogram.CountInRange(x, x + width));
    } else {
      x = min + width * (i / 2 + 1);
      curve.emplace_back(x, 0.0);
    }
  }
  return curve;
}

// The cumulative curve as the graph builds it: a staircase rising at each
// distinct sample by the number of samples equal to it.
template <typename SampleAt>
Curve CumulativeCurve(int count, SampleAt sampleAt) {
  Curve curve;
  double previous = 0.0;
  int runs = 0;
  for (int i = 0; i < count; ++i) {
    const double sample = sampleAt(i);
    if (i > 0 && sample == previous) {
      ++runs;
    } else {
      if (i > 0) curve.emplace_back(previous, runs);
      curve.emplace_back(sample, runs);
      previous = sample;
      ++runs;
    }
    if (i + 1 == count) curve.emplace_back(sample, runs);
  }
  return curve;
}

void BM_PlainBinningReference(benchmark::State& state) {
  const std::vector<double>& samples = Samples();
  for (auto _ : state) {
    double lo = samples.front();
    double hi = samples.front();
    for (double sample : samples) {
      lo = std::min(lo, sample);
      hi = std::max(hi, sample);
    }
    std::vector<int> counts(kBins, 0);
    const double scale = kBins / (hi - lo);
    for (double sample : samples) ++counts[std::min(static_cast<int>((sample - lo) * scale), kBins - 1)];
    benchmark::DoNotOptimize(counts.data());
  }
}
BENCHMARK(BM_PlainBinningReference)->Unit(benchmark::kMillisecond);

void BM_HistogramDensityCurve(benchmark::State& state) {
  CHistogram histogram;
  for (auto _ : state) {
    histogram.SetData(Samples(), kBins, false);
    Curve curve = DensityCurve(histogram);
    benchmark::DoNotOptimize(curve.data());
  }
}
BENCHMARK(BM_HistogramDensityCurve)->Unit(benchmark::kMillisecond);

void BM_SortedCumulativeReference(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<double> sorted = Samples();
    std::sort(sorted.begin(), sorted.end());
    Curve curve = CumulativeCurve(static_cast<int>(sorted.size()), [&](int i) { return sorted[static_cast<std::size_t>(i)]; });
    benchmark::DoNotOptimize(curve.data());
  }
}
BENCHMARK(BM_SortedCumulativeReference)->Unit(benchmark::kMillisecond);

void BM_HistogramDensityAndCumulativeCurves(benchmark::State& state) {
  CHistogram histogram;
  for (auto _ : state) {
    histogram.SetData(Samples(), kBins, false);
    Curve density = DensityCurve(histogram);
    Curve cumulative = CumulativeCurve(histogram.GetSampleCount(), [&](int i) { return histogram.GetSample(i); });
    benchmark::DoNotOptimize(density.data());
    benchmark::DoNotOptimize(cumulative.data());
  }
}
BENCHMARK(BM_HistogramDensityAndCumulativeCurves)->Unit(benchmark::kMillisecond);

}  // namespace
