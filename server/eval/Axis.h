#pragma once
// The run's X axis (time, frequency or the swept value) as measurements
// read it: between two samples a waveform is taken to run straight, and
// values, crossings and window edges are interpolated that way. In an AC
// run whose frequencies are all positive the straight line runs over the
// logarithm of the frequency, as AC sweeps are logarithmic; integrals always
// run over X itself.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace corvant::server::eval {

enum class Slope { Rising, Falling, Either };

struct Crossing {
  std::size_t segment;  // between points segment and segment + 1
  double x;
  bool rising;
};

class Axis {
 public:
  Axis(const std::vector<double>& x, bool logarithmic);

  std::size_t Size() const { return x_.size(); }
  // Whether X never decreases; positions along X can be looked up only then.
  bool Increasing() const;
  double X(std::size_t i) const { return x_[i]; }
  double First() const { return x_.front(); }
  double Last() const { return x_.back(); }

  // True when the axis increases and x lies within it (a hair beyond either end counts as the
  // end, so a window up to the stop time is never refused for rounding); the
  // segment and the fraction of the way along it.
  bool Locate(double x, std::size_t& segment, double& fraction) const;
  // The interpolated value of y at x; x must be located.
  double ValueAt(std::span<const double> y, double x) const;
  // The X where the straight piece from (i, y0) to (i + 1, y1) meets level.
  double CrossingX(std::size_t i, double y0, double y1, double level) const;

  // Every crossing of level, in X order. A rising crossing goes from below
  // the level to at or above it, a falling one from above to at or below, so
  // a trace that touches the level and stays counts once and a trace that
  // starts on it has not crossed it.
  std::vector<Crossing> Crossings(std::span<const double> y, double level, Slope slope) const;

  // The integral over [a, b] of y (or of y squared), with y straight between
  // samples; a and b must be located and a <= b.
  double Integral(std::span<const double> y, double a, double b) const;
  double IntegralOfSquare(std::span<const double> y, double a, double b) const;

 private:
  // Whether interpolation runs over the logarithm of X.
  bool Logarithmic() const;
  // Where interpolation measures its fractions: X or its logarithm.
  double U(double x) const;
  double FromU(double u) const;
  // y at x on the straight line over X itself through the segment's ends.
  double LinearAt(std::span<const double> y, std::size_t segment, double x) const;
  template <typename Piece>
  double IntegrateWith(std::span<const double> y, double a, double b, Piece piece) const;

  const std::vector<double>& x_;
  // Both take a pass over the axis, so they are found when first needed:
  // most measurements need neither.
  bool logarithmicAxis_;
  mutable std::optional<bool> logarithmic_;
  mutable std::optional<bool> increasing_;
};

}  // namespace corvant::server::eval
