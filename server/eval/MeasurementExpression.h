#pragma once
// Measurement and trace expressions over one simulation run: the server's
// evaluation of what the user measures. server/eval/README.md describes the
// language, the built-in functions and the native goal functions.
//
// Parse once, evaluate over any number of runs:
//
//   corvant::server::MeasurementExpression bandwidth;
//   std::string error;
//   if (!bandwidth.Parse("Bandwidth(V(out), 3)", error)) ...;
//   bandwidth.NeededVectors();                  // {"v(out)"}: the deck saves them
//   double value;
//   if (!bandwidth.EvaluateNumber(run, value, error)) ...;
//
// Failures come back as false with a text naming what failed (an unknown
// function, a wrong argument count, a vector the run lacks, a crossing that
// does not happen); a value is never made up. A parsed expression changes no
// more, so several threads may evaluate it at once.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/waveform/WaveformSet.h"

namespace corvant::server {

namespace eval {
struct ExprNode;
}

// Replaces the macro calls of a measurement's text by the macros' bodies (the
// macros of the profile's measurement definitions files); false with a text
// saying why when it cannot.
using MacroExpander = std::function<bool(std::string_view text, std::string& expanded, std::string& error)>;

class MeasurementExpression {
 public:
  MeasurementExpression();
  ~MeasurementExpression();
  MeasurementExpression(MeasurementExpression&&) noexcept;
  MeasurementExpression& operator=(MeasurementExpression&&) noexcept;

  // Reads `text`, first expanding its macros when an expander is given.
  // False (and nothing held) with the reason in `error`.
  bool Parse(std::string_view text, std::string& error, const MacroExpander& expandMacros = {});
  bool IsParsed() const { return root_ != nullptr; }
  // The text as parsed, after macro expansion.
  const std::string& Text() const { return text_; }

  // The run's vectors the expression reads (lower-case, as the simulator
  // names them: "v(out)", "i(r1)"), each once; the scale and ground are not
  // among them.
  const std::vector<std::string>& NeededVectors() const { return vectors_; }

  // The measurement's number. A trace expression measures its value at the
  // end of the run, and a complex value measures its magnitude.
  bool EvaluateNumber(const WaveformSet& run, double& value, std::string& error) const;
  // The expression as a trace over the run's scale, for plots; named after
  // the expression's text. A number is constant along the scale.
  bool EvaluateTrace(const WaveformSet& run, WaveformVector& trace, std::string& error) const;

 private:
  bool CheckRun(const WaveformSet& run, std::string& error) const;

  std::string text_;
  std::unique_ptr<eval::ExprNode> root_;
  std::vector<std::string> vectors_;
};

// One-shot forms of the above.
bool EvaluateMeasurement(std::string_view text, const WaveformSet& run, double& value, std::string& error,
                         const MacroExpander& expandMacros = {});
bool EvaluateTraceExpression(std::string_view text, const WaveformSet& run, WaveformVector& trace,
                             std::string& error, const MacroExpander& expandMacros = {});
bool NeededVectors(std::string_view text, std::vector<std::string>& vectors, std::string& error,
                   const MacroExpander& expandMacros = {});

}  // namespace corvant::server
