/*
 * Computes the goal functions the server measures natively. Each body reads a GoalCall (the axis,
 * the first argument's real values and the further arguments as numbers) and writes one number or
 * fails with a reason. kGoalFunctions binds each name and argument count to a body and marks the
 * argument read in dB. EvaluateGoal prepares the arguments, runs the body and puts the function
 * name before any error the body gives.
 */
#include "server/eval/GoalFunctions.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "server/eval/FunctionTable.h"
#include "server/eval/NumberText.h"

namespace corvant::server::eval {

namespace {

// Levels of a step's edge, as fractions of the way from its start to its end.
constexpr double kEdgeStart = 0.1;
constexpr double kEdgeEnd = 0.9;

bool Fail(std::string& error, std::string text) {
  error = std::move(text);
  return false;
}

bool CheckX(const Axis& axis, double x, std::string& error) {
  if (!axis.Increasing()) return Fail(error, "the run's X axis does not increase.");
  std::size_t segment = 0;
  double fraction = 0.0;
  if (axis.Locate(x, segment, fraction)) return true;
  return Fail(error, "X = " + NumberText(x) + " lies outside the run's X range [" + NumberText(axis.First()) + ", " +
                         NumberText(axis.Last()) + "].");
}

// Both ends must lie in range and the start must come strictly before the end, which also keeps
// the divisions by to - from in the window averages away from zero.
bool CheckWindow(const Axis& axis, double from, double to, std::string& error) {
  if (!CheckX(axis, from, error) || !CheckX(axis, to, error)) return false;
  if (from < to) return true;
  return Fail(error, "the window's start " + NumberText(from) + " must lie before its end " + NumberText(to) + ".");
}

std::string SlopeWord(Slope slope) {
  switch (slope) {
    case Slope::Rising: return "rising ";
    case Slope::Falling: return "falling ";
    case Slope::Either: break;
  }
  return "";
}

// Ties go to the earliest index, as max_element and min_element return the first of equal
// extremes; an empty y gives 0.
std::size_t FirstExtreme(const std::vector<double>& y, bool largest) {
  auto it = largest ? std::max_element(y.begin(), y.end()) : std::min_element(y.begin(), y.end());
  return static_cast<std::size_t>(it - y.begin());
}

// Shared with GainAt, whose first argument arrives already in dB; the X is checked before the axis
// interpolates y at it.
bool YatX(const GoalCall& call, double& out, std::string& error) {
  if (!CheckX(call.axis, call.numbers[0], error)) return false;
  out = call.axis.ValueAt(call.y, call.numbers[0]);
  return true;
}

template <bool Largest>
bool XatExtreme(const GoalCall& call, double& out, std::string&) {
  out = call.axis.X(FirstExtreme(call.y, Largest));
  return true;
}

template <bool Largest>
bool ExtremeInWindow(const GoalCall& call, double& out, std::string& error) {
  const double from = call.numbers[0];
  const double to = call.numbers[1];
  if (!CheckWindow(call.axis, from, to, error)) return false;
  // Starts from the values interpolated at both window edges, then folds in the samples strictly
  // inside; for a window from 1 to 3 over samples at X 0, 2 and 4, the candidates are y(1), y(3)
  // and y[1].
  auto better = [](double a, double b) { return Largest ? std::max(a, b) : std::min(a, b); };
  out = better(call.axis.ValueAt(call.y, from), call.axis.ValueAt(call.y, to));
  for (std::size_t i = 0; i < call.y.size(); ++i)
    if (call.axis.X(i) > from && call.axis.X(i) < to) out = better(out, call.y[i]);
  return true;
}

template <Slope S>
bool XatNthY(const GoalCall& call, double& out, std::string& error) {
  const double level = call.numbers[0];
  std::size_t wanted = 0;
  // The count arrives as a double, so 2.0 selects the second crossing, while 0, 1.5 or a negative
  // value is refused.
  if (!IsCount(call.numbers[1], wanted)) return Fail(error, "argument 3 must be a whole number of at least 1.");
  const auto crossings = call.axis.Crossings(call.y, level, S);
  if (wanted > crossings.size())
    return Fail(error, "the trace has " + std::to_string(crossings.size()) + " " + SlopeWord(S) +
                           "crossings of level " + NumberText(level) + "; crossing " + std::to_string(wanted) +
                           " was asked for.");
  out = crossings[wanted - 1].x;
  return true;
}

// The X from the last crossing of `from` to the first crossing of `to`
// after it, both in the edge's direction.
bool EdgeTime(const GoalCall& call, double from, double to, Slope slope, double& out, std::string& error) {
  // The edge ends at the first crossing of the end level and starts at the latest crossing of the
  // start level not past it: rises through the start level at X 1 and X 3, then through the end
  // level at X 4, give 4 - 3 = 1.
  const auto ends = call.axis.Crossings(call.y, to, slope);
  if (ends.empty())
    return Fail(error, "the trace has no " + SlopeWord(slope) + "crossing of level " + NumberText(to) + ".");
  const Crossing& end = ends.front();
  std::optional<double> start;
  for (const Crossing& c : call.axis.Crossings(call.y, from, slope))
    if (c.segment <= end.segment && c.x <= end.x) start = c.x;
  if (!start)
    return Fail(error, "the trace does not cross level " + NumberText(from) + " before it reaches level " +
                           NumberText(to) + ".");
  out = end.x - *start;
  return true;
}

template <Slope S>
bool StepEdgeTime(const GoalCall& call, double& out, std::string& error) {
  const double first = call.y.front();
  const double last = call.y.back();
  // The trace must move in the edge's direction from its first to its last sample; the negated
  // comparisons also refuse NaN ends.
  if (S == Slope::Rising ? !(last > first) : !(last < first))
    return Fail(error, std::string("the trace does not ") + (S == Slope::Rising ? "rise" : "fall") +
                           " from its first value " + NumberText(first) + " to its last value " + NumberText(last) +
                           ".");
  // For a rise from 0 to 5 the edge is timed from level 0.5 to 4.5; for a fall from 5 to 0, step
  // is -5 and the levels are 4.5 and 0.5.
  const double step = last - first;
  return EdgeTime(call, first + kEdgeStart * step, first + kEdgeEnd * step, S, out, error);
}

template <Slope S>
bool EdgeTimeBetweenLevels(const GoalCall& call, double& out, std::string& error) {
  const double from = call.numbers[0];
  const double to = call.numbers[1];
  if (S == Slope::Rising ? !(from < to) : !(from > to))
    return Fail(error, std::string("the start level must lie ") + (S == Slope::Rising ? "below" : "above") +
                           " the end level.");
  return EdgeTime(call, from, to, S, out, error);
}

bool Overshoot(const GoalCall& call, double& out, std::string& error) {
  const double first = call.y.front();
  const double last = call.y.back();
  if (last == first)
    return Fail(error, "the trace ends where it starts (" + NumberText(first) + "), so it makes no step.");
  // The excess past the final value, as a percent of the step: first 0, last 1 and peak 1.2 give
  // 20. For a fall, it is how far the minimum goes below the final value.
  if (last > first) {
    out = (*std::max_element(call.y.begin(), call.y.end()) - last) / (last - first) * 100.0;
  } else {
    out = (last - *std::min_element(call.y.begin(), call.y.end())) / (first - last) * 100.0;
  }
  return true;
}

// The level halfway between the trace's extremes.
bool MidLevel(const GoalCall& call, double& level, std::string& error) {
  const auto [low, high] = std::minmax_element(call.y.begin(), call.y.end());
  // A constant trace has no mid level to cross; a trace between 0 and 4 gives level 2.
  if (!(*high > *low)) return Fail(error, "the trace is constant.");
  level = (*low + *high) / 2.0;
  return true;
}

bool Period(const GoalCall& call, double& out, std::string& error) {
  double level = 0.0;
  if (!MidLevel(call, level, error)) return false;
  const auto rises = call.axis.Crossings(call.y, level, Slope::Rising);
  if (rises.size() < 2)
    return Fail(error, "the trace rises through its mid level " + NumberText(level) + " fewer than two times.");
  // Takes the last two rising crossings, so rises at X 1, 3 and 5.5 give a period of 2.5.
  out = rises.back().x - rises[rises.size() - 2].x;
  return true;
}

template <Slope Leading>
bool Pulsewidth(const GoalCall& call, double& out, std::string& error) {
  constexpr Slope kTrailing = Leading == Slope::Rising ? Slope::Falling : Slope::Rising;
  double level = 0.0;
  if (!MidLevel(call, level, error)) return false;
  const auto leading = call.axis.Crossings(call.y, level, Leading);
  if (leading.empty())
    return Fail(error, "the trace has no " + SlopeWord(Leading) + "crossing of its mid level " + NumberText(level) + ".");
  for (const Crossing& c : call.axis.Crossings(call.y, level, kTrailing)) {
    // Only a trailing crossing on a later segment than the first leading one ends the pulse, and
    // the width is measured from that first leading crossing.
    if (c.segment > leading.front().segment) {
      out = c.x - leading.front().x;
      return true;
    }
  }
  return Fail(error, "the pulse that starts at X = " + NumberText(leading.front().x) + " does not end.");
}

// The band around the response's peak where it stays within `drop` dB of
// it: the X of its lower edge (none when the response does not drop that
// far below the peak) and of its upper edge.
struct Band {
  std::optional<double> lower;
  std::optional<double> upper;
  double drop;
};

bool FindBand(const GoalCall& call, Band& band, std::string& error) {
  band.drop = call.numbers[0];
  // Negated so that 0, negative values and NaN are all refused.
  if (!(band.drop > 0.0)) return Fail(error, "the drop in dB (argument 2) must be greater than 0.");
  const std::size_t peak = FirstExtreme(call.y, true);
  // The level lies drop dB below the first peak; a 20 dB peak with a drop of 3 gives 17 dB. The
  // lower edge is the last upward crossing before the peak's segment, the upper edge the first
  // downward one from that segment on.
  for (const Crossing& c : call.axis.Crossings(call.y, call.y[peak] - band.drop, Slope::Either)) {
    if (c.segment < peak && c.rising) band.lower = c.x;
    if (c.segment >= peak && !c.rising && !band.upper) band.upper = c.x;
  }
  return true;
}

std::string NoEdgeText(const Band& band, const char* side) {
  return "the response does not fall " + NumberText(band.drop) + " dB below its peak at " + side + " X.";
}

bool HighCutoff(const GoalCall& call, double& out, std::string& error) {
  Band band;
  if (!FindBand(call, band, error)) return false;
  if (!band.upper) return Fail(error, NoEdgeText(band, "higher"));
  out = *band.upper;
  return true;
}

bool LowCutoff(const GoalCall& call, double& out, std::string& error) {
  Band band;
  if (!FindBand(call, band, error)) return false;
  if (!band.lower) return Fail(error, NoEdgeText(band, "lower"));
  out = *band.lower;
  return true;
}

// A response with no lower edge passes down to 0 (a low-pass).
bool Bandwidth(const GoalCall& call, double& out, std::string& error) {
  Band band;
  if (!FindBand(call, band, error)) return false;
  if (!band.upper) return Fail(error, NoEdgeText(band, "higher"));
  // Without a lower edge the band starts at 0, so an upper edge at 1000 gives 1000, while edges at
  // 100 and 1000 give 900.
  out = *band.upper - band.lower.value_or(0.0);
  return true;
}

bool AverageInWindow(const GoalCall& call, double& out, std::string& error) {
  const double from = call.numbers[0];
  const double to = call.numbers[1];
  if (!CheckWindow(call.axis, from, to, error)) return false;
  out = call.axis.Integral(call.y, from, to) / (to - from);
  return true;
}

bool RmsInWindow(const GoalCall& call, double& out, std::string& error) {
  const double from = call.numbers[0];
  const double to = call.numbers[1];
  if (!CheckWindow(call.axis, from, to, error)) return false;
  // A trace at a constant 2 gives sqrt(4 * w / w) = 2 for any window width w.
  out = std::sqrt(call.axis.IntegralOfSquare(call.y, from, to) / (to - from));
  return true;
}

// Name, argument count, the 1-based argument read in dB (0 for none) and body. The spelling here
// is what error texts show, and GainAt reuses YatX with its first argument read in dB.
constexpr GoalFunction kGoalFunctions[] = {
    {"YatX", 2, 0, YatX},
    {"XatMax", 1, 0, XatExtreme<true>},
    {"XatMin", 1, 0, XatExtreme<false>},
    {"Max_XRange", 3, 0, ExtremeInWindow<true>},
    {"Min_XRange", 3, 0, ExtremeInWindow<false>},
    {"XatNthY", 3, 0, XatNthY<Slope::Either>},
    {"XatNthY_Rising", 3, 0, XatNthY<Slope::Rising>},
    {"XatNthY_Falling", 3, 0, XatNthY<Slope::Falling>},
    {"Risetime", 1, 0, StepEdgeTime<Slope::Rising>},
    {"Falltime", 1, 0, StepEdgeTime<Slope::Falling>},
    {"Risetime_Levels", 3, 0, EdgeTimeBetweenLevels<Slope::Rising>},
    {"Falltime_Levels", 3, 0, EdgeTimeBetweenLevels<Slope::Falling>},
    {"Overshoot", 1, 0, Overshoot},
    {"Period", 1, 0, Period},
    {"Pulsewidth", 1, 0, Pulsewidth<Slope::Rising>},
    {"Pulsewidth_Negative", 1, 0, Pulsewidth<Slope::Falling>},
    {"Bandwidth", 2, 1, Bandwidth},
    {"LowCutoff", 2, 1, LowCutoff},
    {"HighCutoff", 2, 1, HighCutoff},
    {"GainAt", 2, 1, YatX},
    {"Average_XRange", 3, 0, AverageInWindow},
    {"RMS_XRange", 3, 0, RmsInWindow},
};

// 10 log10 of re squared plus im squared equals 20 log10 of the magnitude without a square root:
// re 3 and im 4 give about 13.98.
std::vector<double> Decibels(const Trace& trace) {
  const auto& re = trace.Re();
  const auto& im = trace.Im();
  std::vector<double> y(re.size());
  for (std::size_t i = 0; i < y.size(); ++i) y[i] = 10.0 * std::log10(re[i] * re[i] + im[i] * im[i]);
  return y;
}

}  // namespace

std::span<const GoalFunction> GoalFunctions() { return kGoalFunctions; }

bool EvaluateGoal(const GoalFunction& function, std::vector<Value>& args, const EvalContext& context, double& out,
                  std::string& error) {
  // Arguments from the second on become plain numbers, so numbers[0] is argument 2; a trace among
  // them fails before the body runs, with a text that already names the function.
  std::vector<double> numbers;
  for (std::size_t i = 1; i < args.size(); ++i) {
    double number = 0.0;
    if (!NumberArgument(args, i, function.name, number, error)) return false;
    numbers.push_back(number);
  }
  // The first argument's real values: dB of a complex trace read in dB,
  // else its RealArgument.
  Value& first = args[0];
  // Only a complex trace in the dB argument is converted; a real trace or a number there goes
  // through RealArgument as it stands.
  const bool decibels = function.decibelArgument == 1 && first.isTrace && first.trace.IsComplex();
  std::vector<double> converted;
  std::optional<RealArgument> plain;
  if (decibels) {
    converted = Decibels(first.trace);
  } else {
    plain.emplace(first, context.x.size());
  }
  const std::vector<double>& y = decibels ? converted : plain->Values();
  if (!function.body(GoalCall{context.axis, y, numbers}, out, error)) {
    // Body errors carry no name, so the function's name is put before them here.
    error = std::string(function.name) + ": " + error;
    return false;
  }
  return true;
}

}  // namespace corvant::server::eval
