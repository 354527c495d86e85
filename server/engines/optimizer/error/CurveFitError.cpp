#include "server/engines/optimizer/error/CurveFitError.h"

#include <algorithm>
#include <cmath>

namespace corvant::server::opt {

namespace {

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
  double t = logarithmicX ? std::log(x / x0) / std::log(x1 / x0) : (x - x0) / (x1 - x0);
  return curve.y[lower] + t * (curve.y[upper] - curve.y[lower]);
}

struct WeightedErrors {
  double sum = 0;
  double weight = 0;
  void Add(double error, double w) {
    sum += w * error * error;
    weight += w;
  }
};

}  // namespace

bool MakeAscending(Curve& curve) {
  if (IsAscending(curve.x)) return true;
  std::reverse(curve.x.begin(), curve.x.end());
  std::reverse(curve.y.begin(), curve.y.end());
  return IsAscending(curve.x);
}

bool CurveFitError(const Curve& simulated, const Curve& reference, CurveFitMode mode, bool logarithmicX,
                   double& error, std::string& why) {
  if (simulated.x.empty() || reference.x.empty() || simulated.x.size() != simulated.y.size() ||
      reference.x.size() != reference.y.size()) {
    why = "a curve without points";
    return false;
  }
  if (!IsAscending(simulated.x) || !IsAscending(reference.x)) {
    why = "the X values are not in ascending order";
    return false;
  }
  if (logarithmicX && (simulated.x.front() <= 0 || reference.x.front() <= 0)) logarithmicX = false;
  const double low = std::max(simulated.x.front(), reference.x.front());
  const double high = std::min(simulated.x.back(), reference.x.back());
  auto inside = [&](double x) { return x >= low && x <= high; };

  double largest = 0;
  for (double y : reference.y) largest = std::max(largest, std::abs(y));
  const double scale = largest == 0 ? 1.0 : largest;

  WeightedErrors referencePart;
  WeightedErrors simulationPart;
  for (std::size_t i = 0; i < reference.x.size(); ++i) {
    if (!inside(reference.x[i])) continue;
    double difference = ValueAt(simulated, reference.x[i], logarithmicX) - reference.y[i];
    double pointScale = mode == CurveFitMode::Legacy && reference.y[i] != 0 ? std::abs(reference.y[i]) : scale;
    referencePart.Add(difference / pointScale, 1);
  }
  if (mode == CurveFitMode::SimulationAlso || mode == CurveFitMode::WeightReference) {
    for (std::size_t i = 0; i < simulated.x.size(); ++i) {
      if (!inside(simulated.x[i])) continue;
      simulationPart.Add((simulated.y[i] - ValueAt(reference, simulated.x[i], logarithmicX)) / scale, 1);
    }
  }
  if (referencePart.weight == 0 && simulationPart.weight == 0) {
    why = "the simulated trace and the reference waveform have no X in common";
    return false;
  }
  double mean = 0;
  if (mode == CurveFitMode::WeightReference && referencePart.weight > 0 && simulationPart.weight > 0) {
    mean = 0.5 * (referencePart.sum / referencePart.weight + simulationPart.sum / simulationPart.weight);
  } else {
    mean = (referencePart.sum + simulationPart.sum) / (referencePart.weight + simulationPart.weight);
  }
  error = std::sqrt(mean);
  return true;
}

}  // namespace corvant::server::opt
