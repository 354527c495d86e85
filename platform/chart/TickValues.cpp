#include "platform/chart/TickValues.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/chart/ChartKinds.h"

namespace {

// Tolerance for values that land a rounding error beside a step.
constexpr double kStepSlack = 1e-9;

// The smallest of 1, 2, 5 or 10 times a power of ten that is at least raw.
double NiceStep(double raw) {
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  // A range like 0.9 - 0.3 comes out a rounding error above 0.6; that error
  // must not push the step to the next size.
  const double leading = raw / magnitude * (1.0 - kStepSlack);
  const double nice = leading <= 1.0 ? 1.0 : leading <= 2.0 ? 2.0 : leading <= 5.0 ? 5.0 : 10.0;
  return nice * magnitude;
}

// The nice step after step: 1 -> 2 -> 5 -> 10 times the power of ten.
double NextNiceStep(double step) {
  const double magnitude = std::pow(10.0, std::floor(std::log10(step) + kStepSlack));
  const double leading = std::round(step / magnitude);
  return (leading < 2.0 ? 2.0 : leading < 5.0 ? 5.0 : 10.0) * magnitude;
}

// The multiples of step from first to last; step counts are bounded because
// a wide range also has a wide step.
std::vector<double> Multiples(double first, double last, double step, int maxIntervals) {
  std::vector<double> values;
  for (double k = first; k <= last && static_cast<int>(values.size()) <= maxIntervals + 1; k += 1.0) {
    const double value = k * step;
    values.push_back(std::fabs(value) < step * kStepSlack ? 0.0 : value);
  }
  return values;
}

}  // namespace

SRGTickValues SRGLinearTicks(double lo, double hi, int maxIntervals, bool extend) {
  SRGTickValues ticks;
  if (!std::isfinite(lo) || !std::isfinite(hi)) return ticks;
  if (lo > hi) std::swap(lo, hi);
  maxIntervals = std::max(1, maxIntervals);
  if (lo == hi) {
    if (!extend) return {CScale(lo, hi), {lo}};
    const double widen = lo == 0.0 ? 1.0 : std::fabs(lo) * 0.1;
    lo -= widen;
    hi += widen;
  }
  const double raw = (hi - lo) / maxIntervals;
  if (!std::isfinite(raw) || raw <= 0.0) return ticks;
  double step = NiceStep(raw);
  if (extend) {
    // Widening to whole steps can add an interval at each end; a coarser
    // step then keeps the axis within its room.
    while (std::ceil(hi / step) - std::floor(lo / step) > maxIntervals) step = NextNiceStep(step);
    const double first = std::floor(lo / step);
    const double last = std::ceil(hi / step);
    ticks.scale = CScale(first * step, last * step);
    ticks.values = Multiples(first, last, step, maxIntervals);
  } else {
    ticks.scale = CScale(lo, hi);
    ticks.values = Multiples(std::ceil(lo / step - kStepSlack), std::floor(hi / step + kStepSlack), step, maxIntervals);
  }
  return ticks;
}

SRGTickValues SRGDecadeTicks(double lo, double hi, int maxIntervals, bool extend) {
  SRGTickValues ticks;
  if (!std::isfinite(lo) || !std::isfinite(hi)) return ticks;
  if (lo > hi) std::swap(lo, hi);
  maxIntervals = std::max(1, maxIntervals);
  const double a = SRGLogForm(lo);
  const double b = SRGLogForm(hi);
  double first = extend ? std::floor(a) : std::ceil(a - kStepSlack);
  double last = extend ? std::ceil(b) : std::floor(b + kStepSlack);
  if (extend && first == last) last += 1.0;
  const double step = std::max(1.0, std::ceil((last - first) / maxIntervals));
  ticks.scale = extend ? CScale(std::pow(10.0, first), std::pow(10.0, last)) : CScale(lo, hi);
  for (double d = first; d <= last && static_cast<int>(ticks.values.size()) <= maxIntervals + 1; d += step) {
    ticks.values.push_back(std::pow(10.0, d));
  }
  return ticks;
}

SRGTickValues SRGIndexTicks(int first, int last, int maxIntervals) {
  SRGTickValues ticks;
  if (last < first) return ticks;
  ticks.scale = CScale(first, last);
  maxIntervals = std::max(1, maxIntervals);
  const double raw = static_cast<double>(last - first) / maxIntervals;
  const double step = raw <= 1.0 ? 1.0 : NiceStep(raw);
  ticks.values = Multiples(std::ceil(first / step), std::floor(last / step), step, maxIntervals);
  // The last index is always labelled (a chart of runs names its latest
  // there); it takes the place of a tick no more than half a step from it.
  if (!ticks.values.empty() && ticks.values.back() != last) {
    if (last - ticks.values.back() <= step / 2 && ticks.values.size() > 1) ticks.values.pop_back();
    ticks.values.push_back(last);
  }
  return ticks;
}
