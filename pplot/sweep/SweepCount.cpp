#include "pplot/sweep/SweepCount.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace corvant::pplot {

namespace {

// How close to a whole number of steps counts as on it.
constexpr double kStepSlack = 1e-9;
// Whole step counts from here on are beyond what a count holds.
constexpr double kUncountable = 1e18;
constexpr std::size_t kRangePoints = 3;

std::string Text(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

// Where the values of a sweep lie, worked out once for both the count and
// the values, so that the two always agree.
struct Layout {
  std::size_t count = 0;
  std::string problem;
  double start = 0;
  double end = 0;
  // Linear: the step. Logarithmic: the base, the points per unit and the
  // direction (+1 up, -1 down in magnitude).
  double step = 0;
  double base = 0;
  double perUnit = 0;
  double direction = 1;
  // The whole steps from the start; the end lies on the last of them
  // (endOnLastStep), or is added after it (endAdded), or neither (a linear
  // sweep whose last step falls short of the end).
  double wholeSteps = 0;
  bool endOnLastStep = false;
  bool endAdded = false;
};

std::size_t CountOf(double wholeSteps, bool endAdded) {
  if (!(wholeSteps < kUncountable)) return kCountBeyondReach;
  return static_cast<std::size_t>(wholeSteps) + 1 + (endAdded ? 1 : 0);
}

Layout Refused(std::string problem) {
  Layout layout;
  layout.problem = std::move(problem);
  return layout;
}

Layout LinearLayout(std::span<const double> points) {
  Layout layout;
  layout.start = points[0];
  layout.end = points[1];
  layout.step = points[2];
  if (layout.step == 0) return Refused("the step is 0");
  const double steps = (layout.end - layout.start) / layout.step;
  if (std::isnan(steps) || steps < -kStepSlack) {
    return Refused("a step of " + Text(layout.step) + " does not lead from " + Text(layout.start) + " to " +
                   Text(layout.end));
  }
  layout.wholeSteps = std::max(0.0, std::floor(steps + kStepSlack));
  layout.endOnLastStep = std::fabs(steps - layout.wholeSteps) <= kStepSlack;
  layout.count = CountOf(layout.wholeSteps, false);
  return layout;
}

Layout LogarithmicLayout(int kind, std::span<const double> points) {
  Layout layout;
  layout.base = kind == kDecadeSweep ? 10.0 : 2.0;
  layout.start = points[0];
  layout.end = points[1];
  layout.perUnit = std::round(points[2]);
  if (!(layout.perUnit >= 1)) {
    return Refused("the number of points per " + std::string(kind == kDecadeSweep ? "decade" : "octave") +
                   " is below 1");
  }
  if (layout.start == 0 || layout.end == 0 || (layout.start < 0) != (layout.end < 0)) {
    return Refused("a logarithmic sweep from " + Text(layout.start) + " to " + Text(layout.end) +
                   " crosses or touches 0");
  }
  // Steps of 1/n of a decade (octave) from the start, signed towards the end.
  const double steps = layout.perUnit * std::log(layout.end / layout.start) / std::log(layout.base);
  layout.direction = steps < 0 ? -1 : 1;
  layout.wholeSteps = std::floor(std::fabs(steps) + kStepSlack);
  layout.endAdded = std::fabs(steps) - layout.wholeSteps > kStepSlack;
  layout.endOnLastStep = !layout.endAdded;
  layout.count = CountOf(layout.wholeSteps, layout.endAdded);
  return layout;
}

Layout LayoutOf(int kind, std::span<const double> points) {
  if (!IsSweepKind(kind)) return Refused("the sweep type " + std::to_string(kind) + " is none of 0 to 3");
  if (points.empty()) return Refused("the sweep has no values");
  if (kind == kDiscreteSweep) {
    Layout layout;
    layout.count = points.size();
    return layout;
  }
  if (points.size() < kRangePoints) {
    return Refused(kind == kLinearSweep ? "a linear sweep needs a start, an end and a step"
                                        : "a logarithmic sweep needs a start, an end and a number of points");
  }
  for (std::size_t i = 0; i < kRangePoints; ++i) {
    if (!std::isfinite(points[i])) return Refused("the sweep's " + Text(points[i]) + " is not a finite number");
  }
  return kind == kLinearSweep ? LinearLayout(points) : LogarithmicLayout(kind, points);
}

}  // namespace

std::size_t CountSweepPoints(int kind, std::span<const double> points) { return LayoutOf(kind, points).count; }

std::string SweepPointsProblem(int kind, std::span<const double> points) { return LayoutOf(kind, points).problem; }

bool SweepValues(int kind, std::span<const double> points, std::size_t limit, std::vector<double>& values,
                 std::string& error) {
  values.clear();
  const Layout layout = LayoutOf(kind, points);
  if (layout.count == 0) {
    error = layout.problem;
    return false;
  }
  if (layout.count > limit) {
    error = "the sweep has more than " + std::to_string(limit) + " values";
    return false;
  }
  if (kind == kDiscreteSweep) {
    values.assign(points.begin(), points.end());
    return true;
  }
  const auto whole = static_cast<std::size_t>(layout.wholeSteps);
  values.reserve(layout.count);
  for (std::size_t i = 0; i <= whole; ++i) {
    const double at = static_cast<double>(i);
    values.push_back(kind == kLinearSweep
                         ? layout.start + at * layout.step
                         : layout.start * std::pow(layout.base, layout.direction * at / layout.perUnit));
  }
  if (layout.endAdded) {
    values.push_back(layout.end);
  } else if (layout.endOnLastStep) {
    values.back() = layout.end;
  }
  return true;
}

std::uint64_t MultiplyRuns(std::uint64_t runs, std::size_t count) {
  const auto factor = static_cast<std::uint64_t>(count);
  if (factor != 0 && runs > std::numeric_limits<std::uint64_t>::max() / factor) {
    return std::numeric_limits<std::uint64_t>::max();
  }
  return runs * factor;
}

}  // namespace corvant::pplot
