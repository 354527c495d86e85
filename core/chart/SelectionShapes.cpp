/*
 * Builds selection outlines in pixels. AngleOf and OnCircle use the same convention: angle 0 is
 * straight up and angles grow clockwise on a screen whose y runs down. So an angle measured from a
 * point maps back onto that point's direction. The sector starts at the centre and walks the arc
 * in fixed steps. The ring walks the outer circle forward and the inner circle back, so its
 * outline closes without crossing itself.
 */
#include "core/chart/SelectionShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kSectorStep = std::numbers::pi / 256.0;
constexpr int kRingSteps = 360;

// The direction of a point from the centre, in [0, 2 pi).
double AngleOf(const CPoint& centre, const CPoint& point) {
  // atan2 gives -pi/2 for a point straight above the centre (y smaller); adding pi/2 turns that
  // into 0, and a point to the right into pi/2.
  double angle = std::atan2(point.y - centre.y, point.x - centre.x) + std::numbers::pi / 2.0;
  angle = std::fmod(angle, kTwoPi);
  // fmod keeps the sign of its argument, so negative results are moved up by a full turn.
  return angle < 0.0 ? angle + kTwoPi : angle;
}

POINT OnCircle(const CPoint& centre, double radius, double angle) {
  const double direction = angle - std::numbers::pi / 2.0;
  return POINT{static_cast<LONG>(std::lround(centre.x + radius * std::cos(direction))),
               static_cast<LONG>(std::lround(centre.y + radius * std::sin(direction)))};
}

}  // namespace

std::vector<POINT> SectorSelectionPolygon(const CPoint& centre, double radius, const CPoint& a, const CPoint& b) {
  double from = AngleOf(centre, a);
  double to = AngleOf(centre, b);
  // The arc always runs from the smaller angle to the larger one, so a sector never spans the
  // upward direction.
  if (from > to) std::swap(from, to);
  // Two equal directions still give a sliver one step wide.
  to = std::max(to, from + kSectorStep);
  std::vector<POINT> polygon{POINT{centre.x, centre.y}};
  // Example: a quarter turn (pi/2) gives 128 steps, so vertices at 0 to 128 steps, and then the
  // end vertex again.
  const int steps = static_cast<int>((to - from) / kSectorStep);
  for (int i = 0; i <= steps; ++i) polygon.push_back(OnCircle(centre, radius, from + i * kSectorStep));
  // This ends the arc exactly at the second direction even when the arc is not a whole number of
  // steps.
  polygon.push_back(OnCircle(centre, radius, to));
  return polygon;
}

std::vector<POINT> RingSelectionPolygon(const CPoint& centre, const CPoint& a, const CPoint& b) {
  const double first = std::hypot(a.x - centre.x, a.y - centre.y);
  const double second = std::hypot(b.x - centre.x, b.y - centre.y);
  const double outer = std::max(first, second);
  const double inner = std::min(first, second);
  std::vector<POINT> polygon;
  // Each circle gets 361 vertices, because its last vertex repeats its first.
  polygon.reserve(2 * (kRingSteps + 1));
  const double step = kTwoPi / kRingSteps;
  for (int i = 0; i <= kRingSteps; ++i) polygon.push_back(OnCircle(centre, outer, i * step));
  for (int i = kRingSteps; i >= 0; --i) polygon.push_back(OnCircle(centre, inner, i * step));
  return polygon;
}
