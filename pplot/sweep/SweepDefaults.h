#pragma once
// The sweeps a parameter is offered from its nominal value v, before the
// user has given it any: ranges from a tenth of v to ten times v (for a
// negative v from ten times v to a tenth of it), stepped by |v|, or with 10
// points per decade (2 per octave).

#include <vector>

namespace corvant::pplot {

// The range derived from v: start, end and step (v <= 0 gives start v x 10,
// end v / 10 and step -v; so 0 gives an empty range).
struct NominalRange {
  double start = 0;
  double end = 0;
  double step = 0;
};
NominalRange RangeFromNominal(double nominal);

// The points per decade and per octave of the default logarithmic sweeps,
// and those a nominal range starts with whatever its kind.
constexpr int kDefaultPointsPerDecade = 10;
constexpr int kDefaultPointsPerOctave = 2;
constexpr int kNominalPoints = 10;

// The default point list of a linear or logarithmic sweep of v: start, end
// and step (or points). Empty for v = 0 and for the other kinds, whose
// default (a discrete sweep of v itself) is written from v's own text.
std::vector<double> DefaultSweepPoints(int kind, double nominal);

}  // namespace corvant::pplot
