// Feeds arbitrary text to the expression evaluator over a few small runs of
// each kind. Whatever the text, evaluation must end with a value or an error
// text: no crash, no deep recursion, no undefined behaviour, and never a
// failure without a reason or a measurement that is not finite.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "server/eval/MeasurementExpression.h"

namespace {

using corvant::server::AnalysisKind;
using corvant::server::MeasurementExpression;
using corvant::server::WaveformSet;
using corvant::server::WaveformVector;

// Six vectors over axis x: each is a sine scaled by its index plus one, with a cosine imaginary
// part when complex, except v(zero) (k == 5), which is zero at every point.
WaveformSet MakeRun(AnalysisKind kind, std::vector<double> x, bool complex) {
  WaveformSet run;
  run.kind = kind;
  // An AC run's scale is named frequency and any other run's time; the scale has no imaginary
  // part.
  run.scale = WaveformVector{kind == AnalysisKind::Ac ? "frequency" : "time", std::move(x), {}};
  const std::size_t n = run.scale.real.size();
  const char* names[] = {"v(out)", "v(in)", "v(1)", "i(r1)", "i(q1:c)", "v(zero)"};
  for (std::size_t k = 0; k < std::size(names); ++k) {
    WaveformVector v{names[k], {}, {}};
    for (std::size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i);
      v.real.push_back(k == 5 ? 0.0 : std::sin(t * (1.0 + static_cast<double>(k))) * static_cast<double>(k + 1));
      if (complex) v.imag.push_back(k == 5 ? 0.0 : std::cos(t / (1.0 + static_cast<double>(k))));
    }
    run.vectors.push_back(std::move(v));
  }
  return run;
}

// Built once and shared by every input: a 17-point transient with uneven steps from the i % 3
// term, a logarithmic AC run from 1 to 1e4, a DC sweep falling from 5 to -3, an operating point
// and a one-point transient.
const std::vector<WaveformSet>& Runs() {
  static const std::vector<WaveformSet> runs = [] {
    std::vector<double> time, frequency, sweep;
    for (int i = 0; i < 17; ++i) {
      time.push_back(i * 1e-3 + (i % 3) * 1e-4);
      frequency.push_back(std::pow(10.0, i / 4.0));
      sweep.push_back(5.0 - i * 0.5);
    }
    std::vector<WaveformSet> r;
    r.push_back(MakeRun(AnalysisKind::Transient, time, false));
    r.push_back(MakeRun(AnalysisKind::Ac, frequency, true));
    r.push_back(MakeRun(AnalysisKind::Dc, sweep, false));
    r.push_back(MakeRun(AnalysisKind::OperatingPoint, {}, false));
    // The operating point keeps only v(out) with the single value 1.5, while its scale stays
    // empty.
    r.back().vectors.erase(r.back().vectors.begin() + 1, r.back().vectors.end());
    r.back().vectors[0].real = {1.5};
    r.push_back(MakeRun(AnalysisKind::Transient, {0.0}, false));
    return r;
  }();
  return runs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  MeasurementExpression expression;
  std::string error;
  // A rejected text must carry its reason; an empty error aborts, which the fuzzer reports as a
  // crash.
  if (!expression.Parse(text, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const WaveformSet& run : Runs()) {
    double value = 0.0;
    error.clear();
    // A number must be finite when evaluation succeeds, and the error must be non-empty when it
    // fails; either breach aborts.
    if (expression.EvaluateNumber(run, value, error) ? !std::isfinite(value) : error.empty()) std::abort();
    WaveformVector trace;
    error.clear();
    // A successful trace must hold at least one point.
    if (expression.EvaluateTrace(run, trace, error) ? trace.real.empty() : error.empty()) std::abort();
  }
  return 0;
}
