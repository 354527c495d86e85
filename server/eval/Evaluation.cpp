/*
 * Evaluates a parsed expression tree against one run by recursing over the ExprNode kinds. Leaves
 * become numbers, or traces read from the run after their length is checked against the X axis.
 * Every operator goes through Combine, which spreads a number across every point and switches to
 * complex arithmetic when either trace is complex. Function nodes evaluate their arguments first
 * and then dispatch by the table index the parser stored. EvaluateToNumber reduces the result to
 * one finite number, and CollectVectors walks the same tree to list the run vectors it reads.
 */
#include "server/eval/Evaluation.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "platform/win32/ElidedText.h"
#include "server/eval/BuiltinFunctions.h"
#include "server/eval/GoalFunctions.h"
#include "server/eval/NumberText.h"

namespace corvant::server::eval {

namespace {

using Complex = std::complex<double>;

// Templated call operators let one functor serve both the real loop (double) and the complex loop
// (std::complex<double>) in Combine.
struct Plus {
  template <typename T>
  T operator()(T a, T b) const { return a + b; }
};
struct Minus {
  template <typename T>
  T operator()(T a, T b) const { return a - b; }
};
struct Times {
  template <typename T>
  T operator()(T a, T b) const { return a * b; }
};
struct Over {
  template <typename T>
  T operator()(T a, T b) const { return a / b; }
};
struct Raise {
  template <typename T>
  T operator()(T a, T b) const { return std::pow(a, b); }
};

// a op b point by point; a number stands for itself at every point, and a
// complex operand makes the result complex.
template <typename Op>
Value Combine(const Value& a, const Value& b, Op op) {
  if (!a.isTrace && !b.isTrace) return Value::Number(op(a.number, b.number));
  // The point count comes from whichever operand is a trace, and from a when both are; vectors
  // read from the run all have the run's point count, as ReadVector checks.
  const std::size_t n = a.isTrace ? a.trace.Size() : b.trace.Size();
  const bool complex = (a.isTrace && a.trace.IsComplex()) || (b.isTrace && b.trace.IsComplex());
  std::vector<double> re(n);
  // The all-real path keeps the result real and skips complex arithmetic; the three branches
  // differ only in which side is a plain number.
  if (!complex) {
    if (a.isTrace && b.isTrace) {
      const auto& x = a.trace.Re();
      const auto& y = b.trace.Re();
      for (std::size_t i = 0; i < n; ++i) re[i] = op(x[i], y[i]);
    } else if (a.isTrace) {
      const auto& x = a.trace.Re();
      for (std::size_t i = 0; i < n; ++i) re[i] = op(x[i], b.number);
    } else {
      const auto& y = b.trace.Re();
      for (std::size_t i = 0; i < n; ++i) re[i] = op(a.number, y[i]);
    }
    return Value::FromTrace(Trace::Own(std::move(re)));
  }
  std::vector<double> im(n);
  for (std::size_t i = 0; i < n; ++i) {
    // A plain number is promoted to a complex value with zero imaginary part, so 2 * (3+4i) gives
    // 6+8i at that point.
    const Complex z = op(a.isTrace ? a.trace.At(i) : Complex(a.number), b.isTrace ? b.trace.At(i) : Complex(b.number));
    re[i] = z.real();
    im[i] = z.imag();
  }
  return Value::FromTrace(Trace::Own(std::move(re), std::move(im)));
}

bool ReadVector(const std::string& name, const EvalContext& context, Value& out, std::string& error) {
  const WaveformVector* vector = context.run.Find(name);
  if (!vector) {
    error = "The run has no vector '" + platform::EchoedText(name) + "'.";
    return false;
  }
  // A vector must have one point per X value, and a complex one must have as many imaginary parts
  // as real ones; a 99-point vector on a 100-point run fails here.
  if (vector->real.size() != context.x.size() || (vector->IsComplex() && vector->imag.size() != vector->real.size())) {
    error = "The vector '" + platform::EchoedText(name) + "' has " + std::to_string(vector->real.size()) +
            " points where the run has " + std::to_string(context.x.size()) + ".";
    return false;
  }
  out = Value::FromTrace(Trace::Borrow(*vector));
  return true;
}

bool EvaluateArgs(const ExprNode& node, const EvalContext& context, std::vector<Value>& args, std::string& error) {
  // Children are evaluated in order, and the first failure stops the loop with that child's error
  // left in error.
  args.resize(node.args.size());
  for (std::size_t i = 0; i < args.size(); ++i)
    if (!Evaluate(*node.args[i], context, args[i], error)) return false;
  return true;
}

bool EvaluateVoltage(const ExprNode& node, const EvalContext& context, Value& out, std::string& error) {
  // A voltage node always carries two names, the second possibly empty; an empty name is ground
  // and stays the number 0.
  const std::string& plus = node.names[0];
  const std::string& minus = node.names[1];
  Value a = Value::Number(0.0);
  Value b = Value::Number(0.0);
  if (!plus.empty() && !ReadVector(plus, context, a, error)) return false;
  if (!minus.empty() && !ReadVector(minus, context, b, error)) return false;
  // With ground as the minus side, the plus trace is used as it is; V(0, n1) gives 0 - v(n1), and
  // V(0) stays the number 0.
  out = minus.empty() ? std::move(a) : Combine(a, b, Minus{});
  return true;
}

template <typename Op>
bool EvaluateBinary(const ExprNode& node, const EvalContext& context, Op op, Value& out, std::string& error) {
  // Binary operator nodes always have exactly two children, as the parser builds them.
  std::vector<Value> args;
  if (!EvaluateArgs(node, context, args, error)) return false;
  out = Combine(args[0], args[1], op);
  return true;
}

}  // namespace

bool Evaluate(const ExprNode& node, const EvalContext& context, Value& out, std::string& error) {
  switch (node.kind) {
    case NodeKind::Number:
      out = Value::Number(node.number);
      return true;
    case NodeKind::Vector:
      return ReadVector(node.names[0], context, out, error);
    case NodeKind::Voltage:
      return EvaluateVoltage(node, context, out, error);
    case NodeKind::Negate:
      if (!Evaluate(*node.args[0], context, out, error)) return false;
      // Negation is computed as 0 - value, so it follows the same real and complex rules as
      // subtraction.
      out = Combine(Value::Number(0.0), out, Minus{});
      return true;
    case NodeKind::Add: return EvaluateBinary(node, context, Plus{}, out, error);
    case NodeKind::Subtract: return EvaluateBinary(node, context, Minus{}, out, error);
    case NodeKind::Multiply: return EvaluateBinary(node, context, Times{}, out, error);
    case NodeKind::Divide: return EvaluateBinary(node, context, Over{}, out, error);
    case NodeKind::Power: return EvaluateBinary(node, context, Raise{}, out, error);
    case NodeKind::Builtin: {
      std::vector<Value> args;
      // node.function is the index the parser found in the built-in table for this name and
      // argument count.
      return EvaluateArgs(node, context, args, error) &&
             BuiltinFunctions()[node.function].body(args, context, out, error);
    }
    case NodeKind::Goal: {
      std::vector<Value> args;
      double number = 0.0;
      // A goal function always yields one number, which becomes a plain number value here.
      if (!EvaluateArgs(node, context, args, error) ||
          !EvaluateGoal(GoalFunctions()[node.function], args, context, number, error))
        return false;
      out = Value::Number(number);
      return true;
    }
  }
  // Reached only for a kind outside the enumerators handled above.
  error = "Unknown expression node.";
  return false;
}

bool EvaluateToNumber(const ExprNode& root, const EvalContext& context, double& out, std::string& error) {
  double number = 0.0;
  // The shortcut is taken only at the root; built-ins nested inside an expression always build
  // their full trace.
  const BuiltinFinal final = root.kind == NodeKind::Builtin ? BuiltinFunctions()[root.function].final : nullptr;
  if (final) {
    std::vector<Value> args;
    if (!EvaluateArgs(root, context, args, error) || !final(args, context, number, error)) return false;
  } else {
    Value value;
    if (!Evaluate(root, context, value, error)) return false;
    if (!value.isTrace) {
      number = value.number;
    } else {
      // The measurement is the trace's last point; a complex value is reduced to its magnitude, so
      // 3+4i gives 5.
      const std::size_t last = value.trace.Size() - 1;
      number = value.trace.IsComplex() ? std::abs(value.trace.At(last)) : value.trace.Re()[last];
    }
  }
  // Results such as 1/0 (infinite) or 0/0 (NaN) are refused here rather than returned as
  // measurements.
  if (!std::isfinite(number)) {
    error = "The measurement has no finite value (" + NumberText(number) + ").";
    return false;
  }
  out = number;
  return true;
}

namespace {

void Collect(const ExprNode& node, std::vector<std::string>& names) {
  auto add = [&names](const std::string& name) {
    // Empty names (ground) are skipped, and a linear search keeps each name once, in the order it
    // was first seen.
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  // The scale names are excluded; the parser lower-cases bare names, so "Time" is excluded as
  // well.
  if (node.kind == NodeKind::Vector && node.names[0] != "time" && node.names[0] != "frequency") add(node.names[0]);
  // Voltage names are already in "v(node)" form, and ground is empty, so add drops it.
  if (node.kind == NodeKind::Voltage) std::for_each(node.names.begin(), node.names.end(), add);
  for (const auto& arg : node.args) Collect(*arg, names);
}

}  // namespace

std::vector<std::string> CollectVectors(const ExprNode& root) {
  std::vector<std::string> names;
  Collect(root, names);
  return names;
}

}  // namespace corvant::server::eval
