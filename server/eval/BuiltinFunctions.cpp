/*
 * Builds the table of built-in functions of the expression evaluator. Each entry gives a name, an
 * argument count and a function computing a Value from its arguments and the run's EvalContext.
 * Some entries also give a function that yields only the final number of a running function.
 * Point-wise functions share one template over small structs with a real and a complex form.
 * Functions over X hand each real or imaginary part to the TraceKernels routines. Failures return
 * false with a message naming the function.
 */
#include "server/eval/BuiltinFunctions.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <type_traits>

#include "server/eval/FunctionTable.h"
#include "server/eval/TraceKernels.h"

namespace corvant::server::eval {

namespace {

using Complex = std::complex<double>;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// Point-wise functions whose value is real also for complex points.
struct Abs {
  static double Real(double v) { return std::fabs(v); }
  static double OfComplex(Complex z) { return std::abs(z); }
};
struct Sign {
  // A complex point takes the sign of its real part.
  static double Real(double v) { return static_cast<double>((v > 0.0) - (v < 0.0)); }
  static double OfComplex(Complex z) { return Real(z.real()); }
};
struct Phase {
  // In degrees: a negative real number is half a turn, 180.
  static double Real(double v) { return v < 0.0 ? 180.0 : 0.0; }
  static double OfComplex(Complex z) { return std::arg(z) * kDegreesPerRadian; }
};
struct RealPart {
  static double Real(double v) { return v; }
  static double OfComplex(Complex z) { return z.real(); }
};
struct ImaginaryPart {
  static double Real(double) { return 0.0; }
  static double OfComplex(Complex z) { return z.imag(); }
};
struct Decibel {
  static double Real(double v) { return 20.0 * std::log10(std::fabs(v)); }
  // Both forms agree: |z| = 10 gives 10 log10 100 = 20 dB, as 20 log10 10 does. A zero value gives
  // minus infinity.
  static double OfComplex(Complex z) { return 10.0 * std::log10(std::norm(z)); }
};

// Point-wise functions with complex values for complex points.
#define CORVANT_POINTWISE(Name, fn)                                \
  struct Name {                                                    \
    static double Real(double v) { return std::fn(v); }            \
    static Complex OfComplex(Complex z) { return std::fn(z); }     \
  };
// The real form of LOG or SQRT of a negative real value gives NaN; only a complex trace goes
// through the complex form.
CORVANT_POINTWISE(Exp, exp)
CORVANT_POINTWISE(Log, log)
CORVANT_POINTWISE(Log10, log10)
CORVANT_POINTWISE(Sqrt, sqrt)
CORVANT_POINTWISE(Sin, sin)
CORVANT_POINTWISE(Cos, cos)
CORVANT_POINTWISE(Tan, tan)
CORVANT_POINTWISE(Atan, atan)
#undef CORVANT_POINTWISE

template <typename F>
bool Pointwise(std::vector<Value>& args, const EvalContext&, Value& out, std::string&) {
  const Value& a = args[0];
  // A number in gives a number out.
  if (!a.isTrace) {
    out = Value::Number(F::Real(a.number));
    return true;
  }
  const auto& re = a.trace.Re();
  const std::size_t n = re.size();
  std::vector<double> r(n);
  if (!a.trace.IsComplex()) {
    for (std::size_t i = 0; i < n; ++i) r[i] = F::Real(re[i]);
    out = Value::FromTrace(Trace::Own(std::move(r)));
    return true;
  }
  const auto& im = a.trace.Im();
  using Result = decltype(F::OfComplex(Complex{}));
  // Chosen at compile time: functions whose complex form is real drop the imaginary part, the
  // others keep it.
  if constexpr (std::is_same_v<Result, double>) {
    for (std::size_t i = 0; i < n; ++i) r[i] = F::OfComplex({re[i], im[i]});
    out = Value::FromTrace(Trace::Own(std::move(r)));
  } else {
    std::vector<double> m(n);
    for (std::size_t i = 0; i < n; ++i) {
      const Complex z = F::OfComplex({re[i], im[i]});
      r[i] = z.real();
      m[i] = z.imag();
    }
    out = Value::FromTrace(Trace::Own(std::move(r), std::move(m)));
  }
  return true;
}

Trace AsTrace(Value& value, const EvalContext& context) { return eval::AsTrace(value, context.x.size()); }

// Applies a kernel over X to each part of a (possibly complex) trace.
template <typename Kernel>
Value PerPart(Value& value, const EvalContext& context, Kernel kernel) {
  // Each part goes through the kernel separately; a real trace gets an empty imaginary part.
  Trace trace = AsTrace(value, context);
  const auto& x = context.x;
  std::vector<double> re = kernel(x, trace.Re());
  std::vector<double> im = trace.IsComplex() ? kernel(x, trace.Im()) : std::vector<double>{};
  return Value::FromTrace(Trace::Own(std::move(re), std::move(im)));
}

bool NeedsIncreasingAxis(const EvalContext& context, const char* function, std::string& error) {
  if (context.axis.Increasing()) return true;
  error = std::string(function) + ": the run's X axis does not increase.";
  return false;
}

bool Power(std::vector<Value>& args, const EvalContext& context, Value& out, std::string&) {
  if (!args[0].isTrace && !args[1].isTrace) {
    // The base is taken by magnitude, so PWR(-2, 3) = 8. Two numbers give a number; otherwise both
    // are read per point over the run.
    out = Value::Number(std::pow(std::fabs(args[0].number), args[1].number));
    return true;
  }
  const RealArgument baseArgument(args[0], context.x.size());
  const RealArgument exponentArgument(args[1], context.x.size());
  const auto& base = baseArgument.Values();
  const auto& exponent = exponentArgument.Values();
  std::vector<double> r(base.size());
  for (std::size_t i = 0; i < r.size(); ++i) r[i] = std::pow(std::fabs(base[i]), exponent[i]);
  out = Value::FromTrace(Trace::Own(std::move(r)));
  return true;
}

bool Derivative(std::vector<Value>& args, const EvalContext& context, Value& out, std::string& error) {
  if (context.axis.Size() < 2) {
    error = "D: the run has fewer than two points.";
    return false;
  }
  out = PerPart(args[0], context, eval::Derivative);
  return true;
}

bool GroupDelay(std::vector<Value>& args, const EvalContext& context, Value& out, std::string& error) {
  if (context.axis.Size() < 2) {
    error = "G: the run has fewer than two points.";
    return false;
  }
  Trace trace = AsTrace(args[0], context);
  // Multiplying by -1 / (2 pi) turns an unwrapped phase falling 2 pi per unit of X into a delay of
  // 1.
  std::vector<double> delay = eval::Derivative(context.x, UnwrappedPhase(trace.Re(), trace.Im()));
  for (double& d : delay) d *= -1.0 / (2.0 * std::numbers::pi);
  out = Value::FromTrace(Trace::Own(std::move(delay)));
  return true;
}

bool Integral(std::vector<Value>& args, const EvalContext& context, Value& out, std::string&) {
  out = PerPart(args[0], context, RunningIntegral);
  return true;
}

// The running integral divided by the width covered so far; at the first
// point (no width yet) the value itself.
std::vector<double> RunningAverage(const std::vector<double>& x, const std::vector<double>& y) {
  std::vector<double> average = RunningIntegral(x, y);
  // A running integral of 3 at x = 2, from x[0] = 0, gives an average of 1.5.
  for (std::size_t i = 0; i < y.size(); ++i) average[i] = x[i] > x[0] ? average[i] / (x[i] - x[0]) : y[i];
  return average;
}

bool Average(std::vector<Value>& args, const EvalContext& context, Value& out, std::string&) {
  out = PerPart(args[0], context, RunningAverage);
  return true;
}

bool Rms(std::vector<Value>& args, const EvalContext& context, Value& out, std::string&) {
  const auto& x = context.x;
  const RealArgument argument(args[0], x.size());
  const auto& y = argument.Values();
  std::vector<double> rms = RunningIntegralOfSquare(x, y);
  for (std::size_t i = 0; i < y.size(); ++i)
    rms[i] = x[i] > x[0] ? std::sqrt(rms[i] / (x[i] - x[0])) : std::fabs(y[i]);
  out = Value::FromTrace(Trace::Own(std::move(rms)));
  return true;
}

template <bool Largest>
bool Extreme(std::vector<Value>& args, const EvalContext&, Value& out, std::string& error) {
  if (!args[0].isTrace) {
    // A number is its own maximum and minimum.
    out = args[0];
    return true;
  }
  const RealView view(args[0].trace);
  const auto& y = view.Values();
  if (y.empty()) {
    error = std::string(Largest ? "MAX" : "MIN") + ": the run has no points.";
    return false;
  }
  double best = y[0];
  for (double v : y) {
    if (Largest ? v > best : v < best) best = v;
  }
  out = Value::Number(best);
  return true;
}

bool WindowedAverage(std::vector<Value>& args, const EvalContext& context, Value& out, std::string& error) {
  double width = 0.0;
  // Argument 2 must be a number, and the window lookup needs X to increase. The test !(width > 0)
  // also refuses NaN.
  if (!NumberArgument(args, 1, "AVGX", width, error) || !NeedsIncreasingAxis(context, "AVGX", error)) return false;
  if (!(width > 0.0)) {
    error = "AVGX: the window width (argument 2) must be greater than 0.";
    return false;
  }
  out = PerPart(args[0], context,
                [width](const std::vector<double>& x, const std::vector<double>& y) { return WindowAverage(x, y, width); });
  return true;
}

template <bool Upper>
bool EnvelopeOf(std::vector<Value>& args, const EvalContext& context, Value& out, std::string& error) {
  std::size_t reach = 0;
  if (!CountArgument(args, 1, Upper ? "ENVMAX" : "ENVMIN", reach, error)) return false;
  const RealArgument argument(args[0], context.x.size());
  out = Value::FromTrace(Trace::Own(Envelope(context.x, argument.Values(), reach, Upper)));
  return true;
}

// The ends of the running functions, without building their traces.
bool FinalIntegral(std::vector<Value>& args, const EvalContext& context, double& out, std::string&) {
  const auto& x = context.x;
  Trace trace = AsTrace(args[0], context);
  const double re = TotalIntegral(x, trace.Re());
  // A complex trace collapses to the magnitude of its two totals: totals of 3 and 4 give 5.
  out = trace.IsComplex() ? std::hypot(re, TotalIntegral(x, trace.Im())) : re;
  return true;
}

bool FinalAverage(std::vector<Value>& args, const EvalContext& context, double& out, std::string&) {
  const auto& x = context.x;
  const double width = x.back() - x.front();
  Trace trace = AsTrace(args[0], context);
  // A zero width, from one point or all X equal, makes the last value the average.
  auto part = [&](const std::vector<double>& y) { return width > 0.0 ? TotalIntegral(x, y) / width : y.back(); };
  out = trace.IsComplex() ? std::hypot(part(trace.Re()), part(trace.Im())) : part(trace.Re());
  return true;
}

bool FinalRms(std::vector<Value>& args, const EvalContext& context, double& out, std::string&) {
  const auto& x = context.x;
  const double width = x.back() - x.front();
  const RealArgument argument(args[0], x.size());
  const auto& y = argument.Values();
  // A constant -2 gives sqrt(4w / w) = 2.
  out = width > 0.0 ? std::sqrt(TotalIntegralOfSquare(x, y) / width) : std::fabs(y.back());
  return true;
}

// The second field is the argument count. The fourth, where set, gives only the last value of S,
// AVG or RMS without building the trace. M and ARCTAN repeat ABS and ATAN.
constexpr BuiltinFunction kBuiltins[] = {
    {"ABS", 1, Pointwise<Abs>, nullptr},
    {"SGN", 1, Pointwise<Sign>, nullptr},
    {"M", 1, Pointwise<Abs>, nullptr},
    {"P", 1, Pointwise<Phase>, nullptr},
    {"R", 1, Pointwise<RealPart>, nullptr},
    {"IMG", 1, Pointwise<ImaginaryPart>, nullptr},
    {"DB", 1, Pointwise<Decibel>, nullptr},
    {"G", 1, GroupDelay, nullptr},
    {"EXP", 1, Pointwise<Exp>, nullptr},
    {"LOG", 1, Pointwise<Log>, nullptr},
    {"LOG10", 1, Pointwise<Log10>, nullptr},
    {"PWR", 2, Power, nullptr},
    {"SQRT", 1, Pointwise<Sqrt>, nullptr},
    {"SIN", 1, Pointwise<Sin>, nullptr},
    {"COS", 1, Pointwise<Cos>, nullptr},
    {"TAN", 1, Pointwise<Tan>, nullptr},
    {"ATAN", 1, Pointwise<Atan>, nullptr},
    {"ARCTAN", 1, Pointwise<Atan>, nullptr},
    {"D", 1, Derivative, nullptr},
    {"S", 1, Integral, FinalIntegral},
    {"AVG", 1, Average, FinalAverage},
    {"RMS", 1, Rms, FinalRms},
    {"MAX", 1, Extreme<true>, nullptr},
    {"MIN", 1, Extreme<false>, nullptr},
    {"AVGX", 2, WindowedAverage, nullptr},
    {"ENVMAX", 2, EnvelopeOf<true>, nullptr},
    {"ENVMIN", 2, EnvelopeOf<false>, nullptr},
};

}  // namespace

// The span views a static array and stays valid for the life of the program.
std::span<const BuiltinFunction> BuiltinFunctions() { return kBuiltins; }

}  // namespace corvant::server::eval
