#pragma once
// How far a simulated trace is from its reference waveform, by the four
// curve-fit error modes. Each compares the two where both are defined (the
// overlap of their X ranges), reading either between its samples on a
// straight line (over the logarithm of X when the axis is logarithmic, as
// for AC sweeps), and gives one number, the root mean square of the point
// errors, as a fraction (0.02 is 2 %):
// - ReferenceOnly: at every reference point, the difference over the
//   reference's largest magnitude;
// - SimulationAlso: the same at every reference point and every simulated
//   point;
// - WeightReference: as SimulationAlso, with the two sets of points weighted
//   so that each set counts as much as the other whatever their densities;
// - Legacy: at every reference point, the difference relative to that
//   point's own reference value (every point a goal of its own); at most
//   kLegacyPointLimit reference points.

#include <cstddef>
#include <string>
#include <vector>

namespace corvant::server::opt {

enum class CurveFitMode { ReferenceOnly = 0, SimulationAlso = 1, WeightReference = 2, Legacy = 3 };
constexpr std::size_t kLegacyPointLimit = 250;

struct Curve {
  std::vector<double> x;  // ascending
  std::vector<double> y;
};

struct CurveFitResult {
  double error = 0;
  // The error split into residuals whose squares add up to the error's
  // square: one per reference point (0 outside the overlap), in the modes
  // with simulated points one more for all of them. Their number depends
  // only on the reference and the mode (CurveFitResidualCount), and for the
  // reference points they are smooth in the simulated values, as least
  // squares wants them.
  std::vector<double> residuals;
};

// False with a text when the curves do not overlap or a curve is not
// ascending in X.
bool CurveFitError(const Curve& simulated, const Curve& reference, CurveFitMode mode, bool logarithmicX,
                   CurveFitResult& result, std::string& why);
std::size_t CurveFitResidualCount(const Curve& reference, CurveFitMode mode);

// The curve with its points in ascending X, when they are in descending X
// (a DC sweep run downwards); false when they are in neither order.
bool MakeAscending(Curve& curve);

}  // namespace corvant::server::opt
