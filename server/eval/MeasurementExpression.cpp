/*
 * Ties parsing and evaluation together for one expression. Parse expands macros, builds the tree
 * and records the vectors it reads; each Evaluate method checks the run, builds an evaluation
 * context over it and walks the stored tree. The free functions parse and evaluate once through a
 * temporary object.
 */
#include "server/eval/MeasurementExpression.h"

#include "server/eval/EvalContext.h"
#include "server/eval/Evaluation.h"
#include "server/eval/ExprNode.h"
#include "server/eval/ExpressionParser.h"

namespace corvant::server {

MeasurementExpression::MeasurementExpression() = default;
MeasurementExpression::~MeasurementExpression() = default;
MeasurementExpression::MeasurementExpression(MeasurementExpression&&) noexcept = default;
MeasurementExpression& MeasurementExpression::operator=(MeasurementExpression&&) noexcept = default;

bool MeasurementExpression::Parse(std::string_view text, std::string& error, const MacroExpander& expandMacros) {
  // Everything held is cleared first, so after a failed parse IsParsed is false instead of still
  // holding the previous expression.
  root_.reset();
  vectors_.clear();
  text_.clear();
  // Without an expander, the text is parsed unchanged.
  std::string expanded(text);
  if (expandMacros && !expandMacros(text, expanded, error)) return false;
  std::unique_ptr<eval::ExprNode> root;
  if (!eval::ParseExpression(expanded, root, error)) return false;
  // Vectors are collected before the tree moves into root_, while the local root still owns it.
  vectors_ = eval::CollectVectors(*root);
  root_ = std::move(root);
  text_ = std::move(expanded);
  return true;
}

bool MeasurementExpression::CheckRun(const WaveformSet& run, std::string& error) const {
  if (!root_) {
    error = "No expression has been parsed.";
    return false;
  }
  // An operating-point run may have an empty scale and is still evaluated; any other empty run is
  // refused before evaluation.
  if (run.scale.real.empty() && run.kind != AnalysisKind::OperatingPoint) {
    error = "The run holds no points.";
    return false;
  }
  return true;
}

bool MeasurementExpression::EvaluateNumber(const WaveformSet& run, double& value, std::string& error) const {
  if (!CheckRun(run, error)) return false;
  const eval::EvalContext context(run);
  return eval::EvaluateToNumber(*root_, context, value, error);
}

bool MeasurementExpression::EvaluateTrace(const WaveformSet& run, WaveformVector& trace, std::string& error) const {
  if (!CheckRun(run, error)) return false;
  const eval::EvalContext context(run);
  eval::Value value;
  if (!eval::Evaluate(*root_, context, value, error)) return false;
  trace.name = text_;
  if (!value.isTrace) {
    // A number is repeated once per point of the context's X, giving a flat line. imag is cleared
    // so no imaginary part from an earlier call survives.
    trace.real.assign(context.x.size(), value.number);
    trace.imag.clear();
  } else {
    trace.real = value.trace.TakeRe();
    trace.imag = value.trace.TakeIm();
  }
  return true;
}

bool EvaluateMeasurement(std::string_view text, const WaveformSet& run, double& value, std::string& error,
                         const MacroExpander& expandMacros) {
  MeasurementExpression expression;
  return expression.Parse(text, error, expandMacros) && expression.EvaluateNumber(run, value, error);
}

bool EvaluateTraceExpression(std::string_view text, const WaveformSet& run, WaveformVector& trace,
                             std::string& error, const MacroExpander& expandMacros) {
  MeasurementExpression expression;
  return expression.Parse(text, error, expandMacros) && expression.EvaluateTrace(run, trace, error);
}

bool NeededVectors(std::string_view text, std::vector<std::string>& vectors, std::string& error,
                   const MacroExpander& expandMacros) {
  MeasurementExpression expression;
  if (!expression.Parse(text, error, expandMacros)) return false;
  vectors = expression.NeededVectors();
  return true;
}

}  // namespace corvant::server
