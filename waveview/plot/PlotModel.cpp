/*
 * Holds a plot's curves and derives what its axes show. YValues turns each curve into the numbers
 * drawn: real parts as they are, complex ones as dB magnitude or phase in degrees by the current
 * view. YRange, ValuesAt and CurveAt all go through YValues, so a view change reaches all three.
 * XLog picks the X scale from the user's choice, the kind, or the spacing of X values, and XRange
 * and ValuesAt follow it. A zoom replaces both computed ranges until reset; SetView and SetXLog
 * recompute only their own axis and keep the other zoomed.
 */
#include "waveview/plot/PlotModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace corvant::waveview {

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The distance from (px, py) to the segment from a to b.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax;
  const double dy = by - ay;
  const double length = dx * dx + dy * dy;
  // The projection is clamped to the segment; a segment of no length measures to a.
  double t = length == 0 ? 0 : ((px - ax) * dx + (py - ay) * dy) / length;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

}  // namespace

// Case-insensitive, so "TIME" and "Time" both give Time.
XKind KindOfScale(const std::string& name) {
  const std::string lower = Lower(name);
  if (lower == "time") return XKind::Time;
  if (lower == "frequency") return XKind::Frequency;
  return XKind::Other;
}

PlotModel::PlotModel(std::string title, XKind kind, std::string xName)
    : title_(std::move(title)), kind_(kind), xName_(std::move(xName)) {}

void PlotModel::AddCurve(Curve curve) {
  // Padding or cutting im to re's length, with zeros for padding, lets YValues index both by the
  // same i.
  if (curve.IsComplex() && curve.im.size() != curve.re.size()) curve.im.resize(curve.re.size());
  curves_.push_back(std::move(curve));
}

bool PlotModel::HasComplex() const {
  return std::any_of(curves_.begin(), curves_.end(), [](const Curve& curve) { return curve.IsComplex(); });
}

void PlotModel::SetView(ComplexView view) {
  if (view == view_) return;
  view_ = view;
  if (!zoom_) return;
  // zoom_ is cleared before YRange, which would otherwise return the old zoomed Y; the new Y is
  // the full range in the new view.
  const AxisRange x = zoom_->first;
  zoom_.reset();
  zoom_.emplace(x, YRange());
}

std::vector<double> PlotModel::YValues(const Curve& curve) const {
  std::vector<double> values(curve.Size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!curve.IsComplex()) {
      values[i] = curve.re[i];
      continue;
    }
    const std::complex<double> z(curve.re[i], curve.im[i]);
    // A zero magnitude gives -inf dB, which RangeOf skips; phase lies within -180..180.
    values[i] = view_ == ComplexView::MagnitudeDb ? 20.0 * std::log10(std::abs(z))
                                                  : std::arg(z) * 180.0 / std::numbers::pi;
  }
  return values;
}

bool LogSpaced(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // Duplicates are dropped because XLog joins every curve's X, and curves sharing one sweep would
  // add steps of zero.
  values.erase(std::unique(values.begin(), values.end()), values.end());
  // Needs at least three distinct positive values spanning a decade or more.
  if (values.size() < 3 || !(values.front() > 0) || values.back() < 10 * values.front()) return false;
  // How far the steps stray from their mean, relative to it.
  const auto spread = [&](auto step) {
    std::vector<double> steps;
    for (std::size_t i = 1; i < values.size(); ++i) steps.push_back(step(values[i - 1], values[i]));
    double mean = 0;
    for (double value : steps) mean += value / static_cast<double>(steps.size());
    double deviation = 0;
    for (double value : steps) deviation = std::max(deviation, std::fabs(value - mean));
    return deviation / mean;
  };
  // For 1, 10, 100 the log steps are equal, giving a spread of 0, while the steps 9 and 90 give
  // 40.5 / 49.5, about 0.82, so the values are log-spaced.
  return spread([](double a, double b) { return std::log(b / a); }) < spread([](double a, double b) { return b - a; });
}

bool PlotModel::CanLogX() const {
  for (const Curve& curve : curves_)
    for (double x : curve.x)
      if (!(x > 0)) return false;
  // An empty plot, or any X that is zero, negative or NaN, rules out a log axis.
  return !curves_.empty();
}

bool PlotModel::XLog() const {
  if (!CanLogX()) return false;
  // The user's choice is consulted only after CanLogX, so SetXLog(true) on a plot with X at 0
  // still shows linear.
  if (xLogChoice_) return *xLogChoice_;
  if (kind_ == XKind::Frequency) return true;
  std::vector<double> values;
  for (const Curve& curve : curves_) values.insert(values.end(), curve.x.begin(), curve.x.end());
  return LogSpaced(std::move(values));
}

void PlotModel::SetXLog(bool log) {
  xLogChoice_ = log;
  if (!zoom_) return;
  const AxisRange y = zoom_->second;
  // The zoom is cleared first so XRange recomputes from the data under the new choice.
  zoom_.reset();
  zoom_.emplace(XRange(), y);
}

std::string PlotModel::XTitle() const {
  switch (kind_) {
    case XKind::Time: return "Time (s)";
    case XKind::Frequency: return "Frequency (Hz)";
    case XKind::Other: return xName_;
  }
  return xName_;
}

std::string PlotModel::XUnit() const {
  switch (kind_) {
    case XKind::Time: return "s";
    case XKind::Frequency: return "Hz";
    case XKind::Other: return "";
  }
  return "";
}

std::string PlotModel::YTitle() const {
  if (!HasComplex()) return "";
  return view_ == ComplexView::MagnitudeDb ? "Magnitude (dB)" : "Phase (deg)";
}

std::string PlotModel::YUnit() const {
  if (!HasComplex()) return "";
  return view_ == ComplexView::MagnitudeDb ? "dB" : "deg";
}

AxisRange PlotModel::XRange() const {
  if (zoom_) return zoom_->first;
  std::vector<const std::vector<double>*> series;
  for (const Curve& curve : curves_) series.push_back(&curve.x);
  // Time and frequency start and end where the run does.
  return RangeOf(series, XLog(), kind_ == XKind::Other);
}

AxisRange PlotModel::YRange() const {
  if (zoom_) return zoom_->second;
  std::vector<std::vector<double>> values;
  for (const Curve& curve : curves_) values.push_back(YValues(curve));
  std::vector<const std::vector<double>*> series;
  for (const auto& v : values) series.push_back(&v);
  // Y is always linear and always gets the margin.
  return RangeOf(series, false);
}

std::vector<std::optional<double>> ValuesAt(const PlotModel& plot, double x) {
  const bool log = plot.XLog();
  std::vector<std::optional<double>> values;
  for (const Curve& curve : plot.Curves()) {
    const std::vector<double> y = plot.YValues(curve);
    std::optional<double> value;
    for (std::size_t i = 0; i + 1 < y.size() && !value; ++i) {
      const double a = curve.x[i], b = curve.x[i + 1];
      // Each segment is tested in either order of its ends, so a sweep running downward is found
      // too.
      if (x < std::min(a, b) || x > std::max(a, b)) continue;
      double t = 0;
      // With a = 10, b = 1000 and x = 100 on a log axis t is 0.5, where linear interpolation would
      // give about 0.09.
      if (a != b) t = log ? (std::log10(x) - std::log10(a)) / (std::log10(b) - std::log10(a)) : (x - a) / (b - a);
      // The loop stops at the first segment containing x, so at a shared point the earlier
      // segment's value wins.
      value = y[i] + t * (y[i + 1] - y[i]);
    }
    // A one-point curve has no segment and answers only at its exact X.
    if (!value && y.size() == 1 && curve.x[0] == x) value = y[0];
    values.push_back(value);
  }
  return values;
}

int CurveAt(const PlotModel& plot, const PlotArea& area, double px, double py, double tolerance) {
  const AxisRange xr = plot.XRange();
  const AxisRange yr = plot.YRange();
  int best = -1;
  // Starting at the tolerance rejects farther segments; the <= test lets a later curve win a tie.
  double bestDistance = tolerance;
  for (std::size_t c = 0; c < plot.Curves().size(); ++c) {
    const Curve& curve = plot.Curves()[c];
    const std::vector<double> y = plot.YValues(curve);
    for (std::size_t i = 0; i < y.size(); ++i) {
      const double ax = ToPixel(xr, curve.x[i], area.left, area.right);
      // area.bottom is the Y minimum because Y runs upward.
      const double ay = ToPixel(yr, y[i], area.bottom, area.top);
      // The last point pairs with itself, so a one-point curve is tested as a point.
      const std::size_t j = i + 1 < y.size() ? i + 1 : i;
      const double bx = ToPixel(xr, curve.x[j], area.left, area.right);
      const double by = ToPixel(yr, y[j], area.bottom, area.top);
      // Segments with a non-finite pixel, such as -inf dB, are skipped.
      if (!std::isfinite(ax + ay + bx + by)) continue;
      const double distance = SegmentDistance(px, py, ax, ay, bx, by);
      if (distance <= bestDistance) {
        bestDistance = distance;
        best = static_cast<int>(c);
      }
    }
  }
  return best;
}

}  // namespace corvant::waveview
