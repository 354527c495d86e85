// Measurement evaluation against the plain loop that computes the same
// number: MAX and RMS of a million-point transient vector, and DB of it as a
// trace, as Monte Carlo and the parametric plotter evaluate every run. The
// goal is within 2x of the plain loop.

#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "server/eval/MeasurementExpression.h"
#include "server/waveform/WaveformSet.h"

namespace {

using corvant::server::AnalysisKind;
using corvant::server::MeasurementExpression;
using corvant::server::WaveformSet;
using corvant::server::WaveformVector;

constexpr std::size_t kPoints = 1'000'000;

// A damped 10 kHz sine over 10 ms on a slightly uneven time axis, as a
// simulator's time steps are, and its complex counterpart for DB of an AC
// response.
const WaveformSet& Run() {
  // Built once on the first call, outside every timed loop, and shared by all the benchmarks.
  static const WaveformSet run = [] {
    WaveformSet r;
    r.kind = AnalysisKind::Transient;
    r.scale.name = "time";
    // v(out) gets real samples only; v(ac) gets both real and imaginary parts.
    WaveformVector out{"v(out)", {}, {}};
    WaveformVector ac{"v(ac)", {}, {}};
    double t = 0.0;
    for (std::size_t i = 0; i < kPoints; ++i) {
      r.scale.real.push_back(t);
      // A 10 kHz sine damped with a 5 ms time constant.
      out.real.push_back(std::exp(-t / 5e-3) * std::sin(2 * 3.14159265358979 * 1e4 * t));
      ac.real.push_back(std::cos(t * 1e3));
      ac.imag.push_back(std::sin(t * 1e3) * 0.5);
      // Steps cycle through 10, 12.5 and 15 ns, averaging 12.5 ns, so a million points end near
      // 12.5 ms.
      t += 1e-8 * (1.0 + 0.25 * static_cast<double>(i % 3));
    }
    // The plain loops pick vectors by position, so v(out) must be first and v(ac) second.
    r.vectors.push_back(std::move(out));
    r.vectors.push_back(std::move(ac));
    return r;
  }();
  return run;
}

// The text is parsed once, so only evaluation is timed. If the parse fails, SkipWithError runs
// before the loop, and the benchmark library then does not enter it.
void Measure(benchmark::State& state, const char* text) {
  const WaveformSet& run = Run();
  MeasurementExpression expression;
  std::string error;
  if (!expression.Parse(text, error)) state.SkipWithError(error.c_str());
  for (auto _ : state) {
    double value = 0.0;
    if (!expression.EvaluateNumber(run, value, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPoints));
}

// A fresh trace is made each iteration, so the output's allocation is timed, as the plain loop's
// db vector is.
void Trace(benchmark::State& state, const char* text) {
  const WaveformSet& run = Run();
  MeasurementExpression expression;
  std::string error;
  if (!expression.Parse(text, error)) state.SkipWithError(error.c_str());
  for (auto _ : state) {
    WaveformVector trace;
    if (!expression.EvaluateTrace(run, trace, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(trace.real.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPoints));
}

void BM_Max(benchmark::State& state) { Measure(state, "MAX(V(out))"); }

void BM_MaxPlainLoop(benchmark::State& state) {
  const std::vector<double>& y = Run().vectors[0].real;
  for (auto _ : state) {
    // Starting from a sample rather than zero keeps the answer right for an all-negative vector.
    double best = y[0];
    for (double v : y)
      if (v > best) best = v;
    benchmark::DoNotOptimize(best);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPoints));
}

void BM_Rms(benchmark::State& state) { Measure(state, "RMS(V(out))"); }

// The RMS of the waveform taken straight between samples.
void BM_RmsPlainLoop(benchmark::State& state) {
  const std::vector<double>& x = Run().scale.real;
  const std::vector<double>& y = Run().vectors[0].real;
  for (auto _ : state) {
    double sum = 0.0;
    // Squares the straight line between samples a and b exactly: the integral is dx·(a²+ab+b²)/3,
    // e.g. a=b=2 over dx gives 4·dx. The total divided by the time span is the mean square.
    for (std::size_t i = 1; i < y.size(); ++i)
      sum += (x[i] - x[i - 1]) * (y[i - 1] * y[i - 1] + y[i - 1] * y[i] + y[i] * y[i]) * (1.0 / 3.0);
    double rms = std::sqrt(sum / (x.back() - x.front()));
    benchmark::DoNotOptimize(rms);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPoints));
}

void BM_Db(benchmark::State& state) { Trace(state, "DB(V(out))"); }

void BM_DbPlainLoop(benchmark::State& state) {
  const std::vector<double>& y = Run().vectors[0].real;
  for (auto _ : state) {
    std::vector<double> db(y.size());
    for (std::size_t i = 0; i < y.size(); ++i) db[i] = 20.0 * std::log10(std::fabs(y[i]));
    benchmark::DoNotOptimize(db.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPoints));
}

void BM_DbComplex(benchmark::State& state) { Trace(state, "DB(V(ac))"); }

void BM_DbComplexPlainLoop(benchmark::State& state) {
  const std::vector<double>& re = Run().vectors[1].real;
  const std::vector<double>& im = Run().vectors[1].imag;
  for (auto _ : state) {
    std::vector<double> db(re.size());
    // 10·log10 of the squared magnitude equals 20·log10 of the magnitude with no square root:
    // re=1, im=0 gives 0 dB.
    for (std::size_t i = 0; i < re.size(); ++i) db[i] = 10.0 * std::log10(re[i] * re[i] + im[i] * im[i]);
    benchmark::DoNotOptimize(db.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPoints));
}

// Every benchmark reports in microseconds, so each evaluation reads directly against its plain
// loop.
BENCHMARK(BM_Max)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MaxPlainLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rms)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RmsPlainLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Db)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DbPlainLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DbComplex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DbComplexPlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
