/*
 * Maps axis values to pixels and back, picks ranges and ticks, and formats labels. A log range is
 * handled by working in log10 coordinates through Coordinate and back through Value. That makes
 * ToPixel, FromPixel and ZoomRange plain linear interpolations in those coordinates. RangeOf
 * derives a range from data, Ticks picks round values inside a range, and EngineeringText formats
 * each value for a label.
 */
#include "waveview/plot/AxisScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace corvant::waveview {

namespace {

// This relies on a log range keeping min > 0, since log10 of zero or less is not finite.
double Coordinate(const AxisRange& range, double value) { return range.log ? std::log10(value) : value; }

double Value(const AxisRange& range, double coordinate) { return range.log ? std::pow(10.0, coordinate) : coordinate; }

// A linear axis shows its values with this share of the span left free on
// either side, so no curve runs along the frame.
constexpr double kMargin = 0.05;

}  // namespace

double ToPixel(const AxisRange& range, double value, double pixelAtMin, double pixelAtMax) {
  const double low = Coordinate(range, range.min);
  const double high = Coordinate(range, range.max);
  // A range of no width puts every value at the middle pixel instead of dividing by zero.
  if (high == low) return (pixelAtMin + pixelAtMax) / 2;
  // On 0..10 over pixels 100..600, the value 5 maps to 100 + 0.5 * 500 = 350.
  return pixelAtMin + (Coordinate(range, value) - low) / (high - low) * (pixelAtMax - pixelAtMin);
}

double FromPixel(const AxisRange& range, double pixel, double pixelAtMin, double pixelAtMax) {
  // A pixel span of no width returns the range's minimum.
  if (pixelAtMax == pixelAtMin) return range.min;
  const double low = Coordinate(range, range.min);
  const double high = Coordinate(range, range.max);
  // On the log range 10..1e5 over 0..400, coordinates run from 1 to 5, so pixel 150 gives 1 +
  // 0.375 * 4 = 2.5, which is 10^2.5, about 316.2.
  return Value(range, low + (pixel - pixelAtMin) / (pixelAtMax - pixelAtMin) * (high - low));
}

AxisRange RangeOf(const std::vector<const std::vector<double>*>& series, bool log, bool margin) {
  // If no value is accepted, low stays above high, which the !(low <= high) tests below catch.
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (const std::vector<double>* values : series)
    for (double value : *values)
      if (std::isfinite(value) && (!log || value > 0)) {
        low = std::min(low, value);
        high = std::max(high, value);
      }
  if (log) {
    if (!(low <= high)) return {1.0, 10.0, true};
    // A single log value gets half a decade each side: 100 gives about 31.6..316.2.
    if (low == high) return {low / std::sqrt(10.0), high * std::sqrt(10.0), true};
    return {low, high, true};
  }
  if (!(low <= high)) return {0.0, 1.0, false};
  if (low == high) {
    // A single linear value gets half its magnitude each side: 4 gives 2..6, and 0 gives -1..1.
    const double half = low == 0 ? 1.0 : std::abs(low) * 0.5;
    return {low - half, high + half, false};
  }
  // For values -1..3 the span is 4, so the margin is 0.2 and the range becomes -1.2..3.2.
  const double free = margin ? (high - low) * kMargin : 0.0;
  return {low - free, high + free, false};
}

AxisRange ZoomRange(const AxisRange& range, double pixelA, double pixelB, double pixelAtMin, double pixelAtMax,
                    double minPixels) {
  // A drag shorter than minPixels counts as a click and keeps the range.
  if (std::abs(pixelA - pixelB) < minPixels) return range;
  double a = FromPixel(range, pixelA, pixelAtMin, pixelAtMax);
  double b = FromPixel(range, pixelB, pixelAtMin, pixelAtMax);
  // The bounds are ordered so a drag in either direction yields min < max.
  if (a > b) std::swap(a, b);
  return {a, b, range.log};
}

std::vector<double> Ticks(const AxisRange& range, int maxTicks) {
  std::vector<double> ticks;
  if (maxTicks < 2 || !(range.max > range.min)) return ticks;
  if (range.log) {
    const int first = static_cast<int>(std::floor(std::log10(range.min)));
    const int last = static_cast<int>(std::ceil(std::log10(range.max)));
    const int decades = last - first;
    // The decade step rounds up; 4 decades with 6 ticks give a step of 1.
    const int step = std::max(1, (decades + maxTicks - 1) / maxTicks);
    // The 2 and 5 ticks appear only when every decade has room for three ticks: 10..1000 spans 2
    // decades, and 6 <= 8.
    const bool between = decades * 3 <= maxTicks;
    for (int decade = first; decade <= last; decade += step)
      for (double mantissa : {1.0, 2.0, 5.0}) {
        if (mantissa != 1.0 && !between) continue;
        const double value = mantissa * std::pow(10.0, decade);
        // The relative tolerance keeps end decades that pow computes a little off the bound.
        if (value >= range.min * (1 - 1e-9) && value <= range.max * (1 + 1e-9)) ticks.push_back(value);
      }
    return ticks;
  }
  // For 0..1 with 6 ticks, rough is 0.2, power is 0.1, and the first factor reaching rough is 2,
  // so the step is 0.2.
  const double rough = (range.max - range.min) / (maxTicks - 1);
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (double factor : {1.0, 2.0, 5.0, 10.0})
    if (factor * power >= rough) {
      step = factor * power;
      break;
    }
  // Each tick is its own multiple of the step, so no error adds up along the axis.
  for (double k = std::ceil(range.min / step - 1e-9); k * step <= range.max + step * 1e-9; ++k)
    ticks.push_back(k == 0 ? 0.0 : k * step);
  return ticks;
}

std::string EngineeringText(double value, const std::string& unit) {
  // Non-finite values get fixed words instead of a number.
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Inf" : "-Inf");
  static const struct {
    double scale;
    const char* letter;
  } kScales[] = {{1e12, "T"}, {1e9, "G"}, {1e6, "Meg"}, {1e3, "k"}, {1.0, ""},
                 {1e-3, "m"}, {1e-6, "u"}, {1e-9, "n"}, {1e-12, "p"}, {1e-15, "f"}};
  const double magnitude = std::abs(value);
  const char* letter = "";
  double scaled = value;
  // Magnitudes outside 1e-15..1e15 use exponent form, for example 1e-20 gives "1.000e-20"; zero
  // skips both branches and prints "0" with no letter.
  if (magnitude >= 1e-15 && magnitude < 1e15) {
    for (const auto& scale : kScales)
      if (magnitude >= scale.scale * (1 - 5e-5)) {
        scaled = value / scale.scale;
        letter = scale.letter;
        break;
      }
  } else if (magnitude != 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3e", value);
    return text + unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", scaled);
  return std::string(text) + letter + unit;
}

}  // namespace corvant::waveview
