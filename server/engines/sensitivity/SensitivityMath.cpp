/*
 * Derives sensitivities from the measurements of the nominal run and of the runs with one
 * parameter moved, and sizes the bars drawn for them. Differentiate and StepOf each handle one
 * parameter. ComputeBars needs every sensitivity of one measurement at once, because its scale
 * comes from their largest and smallest magnitudes.
 */
#include "server/engines/sensitivity/SensitivityMath.h"

#include <algorithm>
#include <cmath>

namespace corvant::server {

namespace {

// How far below the largest magnitude the logarithmic bars reach at most.
constexpr double kLogBarDecades = 6;

// A tiny step or a huge ratio can give inf or NaN, so either becomes no value and then neither
// prints nor sets the bar scale.
std::optional<double> Finite(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

Sensitivity Differentiate(std::optional<double> nominalMeasurement, const ParameterRuns& runs) {
  std::optional<double> slope;
  // The step checks keep every division away from zero. E.g. R1 = 1k at 1 %: low 990, high 1010,
  // so the slope is (v(1010) - v(990)) / 20.
  if (runs.atLow && runs.atHigh && runs.high != runs.low) {
    slope = Finite((*runs.atHigh - *runs.atLow) / (runs.high - runs.low));
  } else if (nominalMeasurement && runs.atHigh && runs.high != runs.nominal) {
    slope = Finite((*runs.atHigh - *nominalMeasurement) / (runs.high - runs.nominal));
  } else if (nominalMeasurement && runs.atLow && runs.low != runs.nominal) {
    slope = Finite((*nominalMeasurement - *runs.atLow) / (runs.nominal - runs.low));
  }
  Sensitivity sensitivity;
  sensitivity.absolute = slope;
  // E.g. a slope of -1.875e-3 V/ohm, R1 = 1000 ohm and a measurement of 7.5 V give -0.25.
  if (slope && nominalMeasurement && *nominalMeasurement != 0) {
    sensitivity.relative = Finite(*slope * runs.nominal / *nominalMeasurement);
  }
  return sensitivity;
}

std::vector<std::optional<BarLengths>> ComputeBars(std::span<const std::optional<double>> sensitivities) {
  double largest = 0;
  double smallest = 0;
  for (const std::optional<double>& s : sensitivities) {
    if (!s || *s == 0) continue;
    double magnitude = std::abs(*s);
    largest = std::max(largest, magnitude);
    smallest = smallest == 0 ? magnitude : std::min(smallest, magnitude);
  }
  // E.g. magnitudes 1 and 0.25: the floor is max(0.025, 1e-6) = 0.025, so 0.25 gets log10(10) /
  // log10(40), about 0.62. With no non-zero magnitude, largest stays 0 and every bar stays 0.
  double floor = std::max(smallest / 10, largest * std::pow(10.0, -kLogBarDecades));
  std::vector<std::optional<BarLengths>> bars;
  bars.reserve(sensitivities.size());
  for (const std::optional<double>& s : sensitivities) {
    if (!s) {
      bars.emplace_back();
      continue;
    }
    double magnitude = std::abs(*s);
    BarLengths bar;
    if (largest > 0 && magnitude > 0) {
      bar.linear = magnitude / largest;
      bar.logarithmic = std::clamp(std::log10(magnitude / floor) / std::log10(largest / floor), 0.0, 1.0);
    }
    bars.push_back(bar);
  }
  return bars;
}

ParameterStep StepOf(double nominal, double variationPercent, bool positiveOnly) {
  double fraction = variationPercent / 100;
  ParameterStep step;
  step.low = nominal * (1 - fraction);
  step.high = nominal * (1 + fraction);
  // At 100 % the value below is exactly 0, and above 100 % it is negative. low is still computed,
  // but a positive-only value then gets no run below.
  step.lowAllowed = !positiveOnly || fraction < 1;
  return step;
}

}  // namespace corvant::server
