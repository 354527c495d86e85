#pragma once
// The geometry of a plot axis, as plain functions so that tests check it at
// a fixed size: a range of values (linear or logarithmic), its mapping to
// pixels and back, the range that shows a set of values, tick positions and
// the engineering text of a value.

#include <string>
#include <vector>

namespace corvant::waveview {

struct AxisRange {
  double min = 0.0;
  double max = 1.0;
  bool log = false;  // then min > 0

  bool operator==(const AxisRange&) const = default;
};

// The pixel of a value: min at pixelAtMin, max at pixelAtMax (a Y axis runs
// upward, so its min is the larger pixel). Log ranges map decades evenly.
double ToPixel(const AxisRange& range, double value, double pixelAtMin, double pixelAtMax);
double FromPixel(const AxisRange& range, double pixel, double pixelAtMin, double pixelAtMax);

// The range that shows every finite value (only the positive ones on a log
// axis), with a margin on a linear axis when asked for; a single value gets
// a range around it, and no value at all the range 0..1 (1..10 on a log axis).
AxisRange RangeOf(const std::vector<const std::vector<double>*>& series, bool log, bool margin = true);

// The range between two pixels (in either order) of the current range; the
// same range when they are less than minPixels apart.
AxisRange ZoomRange(const AxisRange& range, double pixelA, double pixelB, double pixelAtMin, double pixelAtMax,
                    double minPixels = 4.0);

// At most about maxTicks round values inside the range: steps of 1, 2 or 5
// times a power of ten on a linear axis; decades on a log axis (with 2 and 5
// between them when the range spans few decades).
std::vector<double> Ticks(const AxisRange& range, int maxTicks);

// A value in engineering form with up to four significant digits and the
// unit after the scale letters: "1.125k", "-3.01", "20m", "1.5uV", "2Meg".
std::string EngineeringText(double value, const std::string& unit = {});

}  // namespace corvant::waveview
