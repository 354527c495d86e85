/*
 * Computes the curve-fit error between a simulated trace and a reference waveform. It first checks
 * that both curves have points, pair each X with a Y, and are strictly ascending in X. Point
 * errors are taken only inside the overlap of the two X ranges, reading the other curve between
 * its samples through ValueAt, then weighted and gathered into a root mean square. On success the
 * residual vector always has CurveFitResidualCount entries for that reference and mode, whatever
 * the overlap.
 */
#include "server/engines/optimizer/error/CurveFitError.h"

#include <algorithm>
#include <cmath>

namespace corvant::server::opt {

namespace {

// Strict: a repeated X (x[i] >= x[i+1]) fails, while an empty or one-point vector passes.
bool IsAscending(const std::vector<double>& x) {
  return std::adjacent_find(x.begin(), x.end(), std::greater_equal<double>()) == x.end();
}

// The curve's value at x, which lies within its X range.
double ValueAt(const Curve& curve, double x, bool logarithmicX) {
  auto above = std::lower_bound(curve.x.begin(), curve.x.end(), x);
  std::size_t upper = static_cast<std::size_t>(above - curve.x.begin());
  if (upper == curve.x.size()) return curve.y.back();
  if (curve.x[upper] == x || upper == 0) return curve.y[upper];
  std::size_t lower = upper - 1;
  double x0 = curve.x[lower];
  double x1 = curve.x[upper];
  // The fraction t runs from 0 to 1 between two samples: linearly, x=2 between 1 and 3 gives 0.5;
  // over log X, x=100 between 10 and 1000 also gives 0.5.
  double t = logarithmicX ? std::log(x / x0) / std::log(x1 / x0) : (x - x0) / (x1 - x0);
  return curve.y[lower] + t * (curve.y[upper] - curve.y[lower]);
}

}  // namespace

bool MakeAscending(Curve& curve) {
  if (IsAscending(curve.x)) return true;
  // Reversing both vectors keeps each Y with its X: {3,2,1} becomes {1,2,3}, while {1,3,2} stays
  // out of order and returns false.
  std::reverse(curve.x.begin(), curve.x.end());
  std::reverse(curve.y.begin(), curve.y.end());
  return IsAscending(curve.x);
}

std::size_t CurveFitResidualCount(const Curve& reference, CurveFitMode mode) {
  bool simulatedPoints = mode == CurveFitMode::SimulationAlso || mode == CurveFitMode::WeightReference;
  return reference.x.size() + (simulatedPoints ? 1 : 0);
}

bool CurveFitError(const Curve& simulated, const Curve& reference, CurveFitMode mode, bool logarithmicX,
                   CurveFitResult& result, std::string& why) {
  if (simulated.x.empty() || reference.x.empty() || simulated.x.size() != simulated.y.size() ||
      reference.x.size() != reference.y.size()) {
    why = "a curve without points";
    return false;
  }
  if (!IsAscending(simulated.x) || !IsAscending(reference.x)) {
    why = "the X values are not in ascending order";
    return false;
  }
  // The first X is the smallest, so a logarithmic axis falls back to linear when either curve
  // starts at or below 0.
  if (logarithmicX && (simulated.x.front() <= 0 || reference.x.front() <= 0)) logarithmicX = false;
  const double low = std::max(simulated.x.front(), reference.x.front());
  const double high = std::min(simulated.x.back(), reference.x.back());
  auto inside = [&](double x) { return x >= low && x <= high; };
  const bool simulatedPoints = mode == CurveFitMode::SimulationAlso || mode == CurveFitMode::WeightReference;

  double largest = 0;
  for (double y : reference.y) largest = std::max(largest, std::abs(y));
  const double scale = largest == 0 ? 1.0 : largest;

  std::vector<double> referenceErrors(reference.x.size(), 0.0);
  std::size_t referenceCount = 0;
  for (std::size_t i = 0; i < reference.x.size(); ++i) {
    if (!inside(reference.x[i])) continue;
    double difference = ValueAt(simulated, reference.x[i], logarithmicX) - reference.y[i];
    // Legacy scales each point by its own reference |Y|, except a zero Y, which takes the shared
    // scale.
    double pointScale = mode == CurveFitMode::Legacy && reference.y[i] != 0 ? std::abs(reference.y[i]) : scale;
    referenceErrors[i] = difference / pointScale;
    ++referenceCount;
  }
  double simulatedSum = 0;
  std::size_t simulatedCount = 0;
  if (simulatedPoints) {
    for (std::size_t i = 0; i < simulated.x.size(); ++i) {
      if (!inside(simulated.x[i])) continue;
      double error = (simulated.y[i] - ValueAt(reference, simulated.x[i], logarithmicX)) / scale;
      simulatedSum += error * error;
      ++simulatedCount;
    }
  }
  if (referenceCount == 0 && simulatedCount == 0) {
    why = "the simulated trace and the reference waveform have no X in common";
    return false;
  }
  // The weight of one point's squared error in the mean, by set.
  double referenceWeight = 1.0 / static_cast<double>(referenceCount + simulatedCount);
  double simulatedWeight = referenceWeight;
  // WeightReference gives each set half the mean. With 10 reference and 40 simulated points in the
  // overlap, each reference point weighs 0.05 and each simulated point 0.0125, in place of 0.02
  // each. When one set is empty, the equal weights stay.
  if (mode == CurveFitMode::WeightReference && referenceCount > 0 && simulatedCount > 0) {
    referenceWeight = 0.5 / static_cast<double>(referenceCount);
    simulatedWeight = 0.5 / static_cast<double>(simulatedCount);
  }
  result.residuals.clear();
  double mean = 0;
  for (double error : referenceErrors) {
    result.residuals.push_back(error * std::sqrt(referenceWeight));
    mean += referenceWeight * error * error;
  }
  if (simulatedPoints) {
    result.residuals.push_back(std::sqrt(simulatedWeight * simulatedSum));
    mean += simulatedWeight * simulatedSum;
  }
  // Example, ReferenceOnly with 4 reference points in the overlap and errors 0.1, 0, 0, 0: the
  // mean is 0.01/4 = 0.0025, the error is 0.05, and the first residual is 0.1·√0.25 = 0.05.
  result.error = std::sqrt(mean);
  return true;
}

}  // namespace corvant::server::opt
