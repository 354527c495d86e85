#pragma once
// Synthetic runs for the evaluation tests: a scale and vectors computed from
// it by formulas whose measurements can be worked out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "server/eval/MeasurementExpression.h"
#include "server/waveform/WaveformSet.h"

namespace corvant::server::eval::testing {

inline std::vector<double> Linear(double first, double last, std::size_t points) {
  std::vector<double> x(points);
  for (std::size_t i = 0; i < points; ++i)
    x[i] = first + (last - first) * static_cast<double>(i) / static_cast<double>(points - 1);
  return x;
}

// `perDecade` points in each decade from `first` to `last`, both included.
inline std::vector<double> Decades(double first, double last, int perDecade) {
  const int steps = static_cast<int>(std::lround(std::log10(last / first) * perDecade));
  std::vector<double> f(static_cast<std::size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) f[static_cast<std::size_t>(i)] = first * std::pow(10.0, double(i) / perDecade);
  return f;
}

class RunBuilder {
 public:
  RunBuilder(AnalysisKind kind, std::vector<double> x) {
    run_.kind = kind;
    run_.scale.name = kind == AnalysisKind::Ac ? "frequency" : "time";
    run_.scale.real = std::move(x);
  }

  RunBuilder& Real(const std::string& name, const std::function<double(double)>& f) {
    WaveformVector v{name, {}, {}};
    for (double x : run_.scale.real) v.real.push_back(f(x));
    run_.vectors.push_back(std::move(v));
    return *this;
  }

  RunBuilder& Values(const std::string& name, std::vector<double> re, std::vector<double> im = {}) {
    run_.vectors.push_back(WaveformVector{name, std::move(re), std::move(im)});
    return *this;
  }

  RunBuilder& Complex(const std::string& name, const std::function<std::complex<double>(double)>& f) {
    WaveformVector v{name, {}, {}};
    for (double x : run_.scale.real) {
      const std::complex<double> z = f(x);
      v.real.push_back(z.real());
      v.imag.push_back(z.imag());
    }
    run_.vectors.push_back(std::move(v));
    return *this;
  }

  const WaveformSet& Run() const { return run_; }

 private:
  WaveformSet run_;
};

inline ::testing::AssertionResult Contains(const std::string& text, const std::string& part) {
  if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "'" << text << "' does not contain '" << part << "'";
}

// The measurement's value; a failure fails the test and gives NaN.
inline double Measure(const WaveformSet& run, std::string_view text) {
  double value = std::nan("");
  std::string error;
  if (!EvaluateMeasurement(text, run, value, error)) ADD_FAILURE() << text << ": " << error;
  return value;
}

// The error text of a measurement that must fail; a value fails the test.
inline std::string MeasureError(const WaveformSet& run, std::string_view text) {
  double value = 0.0;
  std::string error;
  if (EvaluateMeasurement(text, run, value, error)) ADD_FAILURE() << text << " gave " << value;
  return error;
}

// The expression as a trace; a failure fails the test.
inline WaveformVector TraceOf(const WaveformSet& run, std::string_view text) {
  WaveformVector trace;
  std::string error;
  if (!EvaluateTraceExpression(text, run, trace, error)) ADD_FAILURE() << text << ": " << error;
  return trace;
}

}  // namespace corvant::server::eval::testing
