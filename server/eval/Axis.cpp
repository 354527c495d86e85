/*
 * Axis locates a position as a segment and a fraction, interpolates values and level crossings on
 * straight pieces, and integrates y and y squared exactly for such pieces. Whether X increases,
 * and whether fractions run over log X, are worked out on first use and cached. Locate refuses
 * every position when X does not increase. Values and crossings interpolate in U, which is X or
 * its logarithm, while integrals always run over X. The axis keeps a reference to the caller's
 * vector, which must outlive it.
 */
#include "server/eval/Axis.h"

#include <algorithm>
#include <cmath>

namespace corvant::server::eval {

namespace {

// How far beyond an end of the axis, relative to its span, still counts as
// that end.
constexpr double kEndTolerance = 1e-9;

double Lerp(double a, double b, double t) { return a + t * (b - a); }

// Exact integrals of a straight piece of width h from a to b.
double PieceIntegral(double h, double a, double b) { return h * (a + b) / 2.0; }
// For a piece from a to b over width h, the square integrates to h(a^2 + ab + b^2) / 3; a ramp
// from 0 to 1 over width 1 gives 1/3.
double PieceIntegralOfSquare(double h, double a, double b) { return h * (a * a + a * b + b * b) / 3.0; }

}  // namespace

Axis::Axis(const std::vector<double>& x, bool logarithmic) : x_(x), logarithmicAxis_(logarithmic) {}

bool Axis::Increasing() const {
  // is_sorted accepts equal neighbours, so a step with a repeated X still counts as increasing.
  if (!increasing_) increasing_ = std::is_sorted(x_.begin(), x_.end());
  return *increasing_;
}

bool Axis::Logarithmic() const {
  // A single zero or negative X makes fractions run over X itself.
  if (!logarithmic_)
    logarithmic_ = logarithmicAxis_ && !x_.empty() && std::all_of(x_.begin(), x_.end(), [](double v) { return v > 0.0; });
  return *logarithmic_;
}

double Axis::U(double x) const { return Logarithmic() ? std::log(x) : x; }

double Axis::FromU(double u) const { return Logarithmic() ? std::exp(u) : u; }

bool Axis::Locate(double x, std::size_t& segment, double& fraction) const {
  if (x_.empty() || !Increasing() || !std::isfinite(x)) return false;
  // A span of 2e-3 s gives a slack of 2e-12 s; an axis of one point has no slack.
  const double slack = (x_.back() - x_.front()) * kEndTolerance;
  if (x < x_.front() - slack || x > x_.back() + slack) return false;
  if (x_.size() == 1) {
    segment = 0;
    fraction = 0.0;
    return true;
  }
  x = std::clamp(x, x_.front(), x_.back());
  // The last point not beyond x, kept below the final point so a segment
  // always follows it.
  auto it = std::upper_bound(x_.begin(), x_.end(), x);
  // For X = {0, 3, 3, 4} and x = 3, upper_bound gives index 3, so the result is segment 2 (3 to 4)
  // with fraction 0. At x = 4 it gives the end, capped to index 3, so again segment 2, now with
  // fraction 1.
  segment = std::min<std::size_t>(static_cast<std::size_t>(it - x_.begin()), x_.size() - 1) - 1;
  const double u0 = U(x_[segment]);
  const double u1 = U(x_[segment + 1]);
  // A zero-width segment gives fraction 0, its start.
  fraction = u1 > u0 ? (U(x) - u0) / (u1 - u0) : 0.0;
  return true;
}

double Axis::ValueAt(std::span<const double> y, double x) const {
  std::size_t i = 0;
  double t = 0.0;
  Locate(x, i, t);
  return i + 1 < y.size() ? Lerp(y[i], y[i + 1], t) : y[i];
}

double Axis::CrossingX(std::size_t i, double y0, double y1, double level) const {
  // A flat piece gives t = 0, its left end. On a logarithmic axis, halfway from 10 to 1000 is 100.
  const double t = y1 != y0 ? (level - y0) / (y1 - y0) : 0.0;
  return FromU(Lerp(U(x_[i]), U(x_[i + 1]), t));
}

std::vector<Crossing> Axis::Crossings(std::span<const double> y, double level, Slope slope) const {
  std::vector<Crossing> crossings;
  for (std::size_t i = 0; i + 1 < y.size(); ++i) {
    const bool rising = y[i] < level && y[i + 1] >= level;
    const bool falling = y[i] > level && y[i + 1] <= level;
    if ((rising && slope != Slope::Falling) || (falling && slope != Slope::Rising))
      crossings.push_back({i, CrossingX(i, y[i], y[i + 1], level), rising});
  }
  return crossings;
}

double Axis::LinearAt(std::span<const double> y, std::size_t segment, double x) const {
  if (segment + 1 >= y.size()) return y[segment];
  const double width = x_[segment + 1] - x_[segment];
  // Interpolates over X, not U, so integrals stay linear in X even on a logarithmic axis.
  return width > 0.0 ? Lerp(y[segment], y[segment + 1], (x - x_[segment]) / width) : y[segment];
}

template <typename Piece>
double Axis::IntegrateWith(std::span<const double> y, double a, double b, Piece piece) const {
  std::size_t ia = 0, ib = 0;
  double ta = 0.0, tb = 0.0;
  Locate(a, ia, ta);
  Locate(b, ib, tb);
  // Clamping after Locate drops the slack beyond either end, so nothing is integrated outside the
  // samples.
  a = std::clamp(a, x_.front(), x_.back());
  b = std::clamp(b, x_.front(), x_.back());
  const double ya = LinearAt(y, ia, a);
  const double yb = LinearAt(y, ib, b);
  if (ia == ib) return piece(b - a, ya, yb);
  // For X = {0, 1, 2}, y = {0, 1, 0} and [0.5, 1.5], the first piece is 0.5 x (0.5 + 1) / 2 =
  // 0.375. There is no middle piece, and the last is also 0.375, for a total of 0.75.
  double sum = piece(x_[ia + 1] - a, ya, y[ia + 1]);
  for (std::size_t i = ia + 1; i < ib; ++i) sum += piece(x_[i + 1] - x_[i], y[i], y[i + 1]);
  return sum + piece(b - x_[ib], y[ib], yb);
}

double Axis::Integral(std::span<const double> y, double a, double b) const {
  return IntegrateWith(y, a, b, PieceIntegral);
}

double Axis::IntegralOfSquare(std::span<const double> y, double a, double b) const {
  return IntegrateWith(y, a, b, PieceIntegralOfSquare);
}

}  // namespace corvant::server::eval
