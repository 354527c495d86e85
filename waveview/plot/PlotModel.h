#pragma once
// What one plot of the viewer shows: curves over one X axis (time,
// frequency or another swept quantity), each a name and its points. A curve
// of an AC run is complex and shows as its magnitude in dB or its phase in
// degrees; frequency runs over a log axis. The plot keeps its zoom; the
// read-out and hit tests that the widget needs are plain functions here.

#include <complex>
#include <optional>
#include <string>
#include <vector>

#include "waveview/plot/AxisScale.h"

namespace corvant::waveview {

enum class XKind { Time, Frequency, Other };
enum class ComplexView { MagnitudeDb, PhaseDegrees };

struct Curve {
  std::string name;
  std::vector<double> x;
  std::vector<double> re;
  std::vector<double> im;  // empty for a real curve; else as long as re

  bool IsComplex() const { return !im.empty(); }
  std::size_t Size() const { return std::min(x.size(), re.size()); }
};

// The X kind a scale's or column's name stands for ("time", "Frequency").
XKind KindOfScale(const std::string& name);

class PlotModel {
 public:
  PlotModel() = default;
  PlotModel(std::string title, XKind kind, std::string xName);

  const std::string& Title() const { return title_; }
  XKind Kind() const { return kind_; }
  const std::string& XName() const { return xName_; }
  const std::vector<Curve>& Curves() const { return curves_; }
  void AddCurve(Curve curve);

  bool HasComplex() const;
  ComplexView View() const { return view_; }
  // Changes what complex curves show; the Y zoom goes with it.
  void SetView(ComplexView view);

  // The values a curve shows on the Y axis in the current view.
  std::vector<double> YValues(const Curve& curve) const;
  // Whether X runs over a log axis: the user's choice once made; else a
  // frequency, or values that step by a steady ratio (a logarithmic sweep)
  // over a decade or more. Never with a value at or below zero.
  bool XLog() const;
  bool CanLogX() const;
  // The user's choice; the X zoom goes with it.
  void SetXLog(bool log);
  // "Time (s)", "Frequency (Hz)", or the scale's own name.
  std::string XTitle() const;
  std::string XUnit() const;
  // "Magnitude (dB)" or "Phase (deg)" while complex curves are shown, else empty.
  std::string YTitle() const;
  std::string YUnit() const;

  // The ranges shown: the zoom's, or the ranges of every curve.
  AxisRange XRange() const;
  AxisRange YRange() const;
  bool Zoomed() const { return zoom_.has_value(); }
  void ZoomTo(const AxisRange& x, const AxisRange& y) { zoom_ = {x, y}; }
  void ResetZoom() { zoom_.reset(); }

 private:
  std::string title_;
  XKind kind_ = XKind::Other;
  std::string xName_;
  std::vector<Curve> curves_;
  ComplexView view_ = ComplexView::MagnitudeDb;
  std::optional<bool> xLogChoice_;
  std::optional<std::pair<AxisRange, AxisRange>> zoom_;
};

// Whether the values, taken in increasing order, step by a steadier ratio
// than difference over at least a decade: the points of a logarithmic sweep.
bool LogSpaced(std::vector<double> values);

// The value of each curve at x, straight between its points (over log X on a
// log axis); nothing for a curve that does not reach x.
std::vector<std::optional<double>> ValuesAt(const PlotModel& plot, double x);

// The plot's drawing area in pixels.
struct PlotArea {
  double left = 0, top = 0, right = 1, bottom = 1;
};

// The curve that passes within tolerance pixels of the point, the nearest
// one when several do; -1 for none.
int CurveAt(const PlotModel& plot, const PlotArea& area, double px, double py, double tolerance = 5.0);

}  // namespace corvant::waveview
