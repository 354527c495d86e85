/*
 * Converts between a parameter's value, its fraction of the range and the unbounded logistic
 * coordinate, and snaps values onto a parameter's table. The constructor puts every table in order
 * once: it drops values outside [min, max], sorts, removes duplicates and records which ranges are
 * logarithmic. NearestIndex, Snap and OnTables then rely on an ascending table holding only values
 * in range. Fraction does not clamp its result, while ValueAt clamps both the fraction and the
 * value.
 */
#include "server/engines/optimizer/space/ParameterSpace.h"

#include <algorithm>
#include <cmath>

namespace corvant::server::opt {

ParameterSpace::ParameterSpace(std::vector<ParameterRange> ranges) : ranges_(std::move(ranges)) {
  for (ParameterRange& range : ranges_) {
    std::erase_if(range.table, [&](double value) { return value < range.min || value > range.max; });
    std::sort(range.table.begin(), range.table.end());
    range.table.erase(std::unique(range.table.begin(), range.table.end()), range.table.end());
    // For example, [1e3, 1e5] is logarithmic, and [-1, 3] and [0, 1] are linear.
    logarithmic_.push_back(range.min > 0 && range.max > range.min);
  }
}

double ParameterSpace::Fraction(std::size_t i, double value) const {
  const ParameterRange& range = ranges_[i];
  // In a range with no width, every value is at the middle fraction, and ValueAt returns min.
  if (range.max <= range.min) return 0.5;
  if (logarithmic_[i]) {
    // On a logarithmic scale a value of 0 or less has no logarithm, so it counts as the minimum.
    if (value <= 0) return 0;
    return std::log(value / range.min) / std::log(range.max / range.min);
  }
  return (value - range.min) / (range.max - range.min);
}

double ParameterSpace::ValueAt(std::size_t i, double fraction) const {
  const ParameterRange& range = ranges_[i];
  fraction = std::clamp(fraction, 0.0, 1.0);
  if (range.max <= range.min) return range.min;
  // For example, fraction 0.5 of [1e3, 1e5] is 1e3 * 100^0.5 = 1e4. The final clamp keeps rounding
  // at the ends inside the bounds.
  double value = logarithmic_[i] ? range.min * std::pow(range.max / range.min, fraction)
                                 : range.min + fraction * (range.max - range.min);
  return std::clamp(value, range.min, range.max);
}

double ParameterSpace::ValueOfUnbounded(std::size_t i, double u) const {
  // u = 0 is the middle of the range. For a very large |u| the exponential overflows or vanishes,
  // which gives fraction 0 or 1, still inside the range.
  return ValueAt(i, 1.0 / (1.0 + std::exp(-u)));
}

double ParameterSpace::UnboundedOf(std::size_t i, double value) const {
  // Fractions are clamped to [0.001, 0.999], so u stays within about ±6.9 and a bound is mapped
  // slightly inside the range.
  double fraction = std::clamp(Fraction(i, value), kEdgeFraction, 1.0 - kEdgeFraction);
  return std::log(fraction / (1.0 - fraction));
}

std::size_t ParameterSpace::NearestIndex(std::size_t i, double value) const {
  const std::vector<double>& table = ranges_[i].table;
  if (table.empty()) return 0;
  // A value below the first entry takes index 0, and one above the last entry takes the last
  // index.
  auto above = std::lower_bound(table.begin(), table.end(), value);
  if (above == table.begin()) return 0;
  if (above == table.end()) return table.size() - 1;
  std::size_t upper = static_cast<std::size_t>(above - table.begin());
  double fraction = Fraction(i, value);
  // The distances are compared as fractions on the parameter's scale, and a tie goes to the lower
  // entry. For example, 1.6k lies between 1k and 2.2k: it is log 1.6 above 1k and log 1.375 below
  // 2.2k, so it is nearer 2.2k.
  return std::abs(Fraction(i, table[upper]) - fraction) < std::abs(fraction - Fraction(i, table[upper - 1]))
             ? upper
             : upper - 1;
}

double ParameterSpace::Snap(std::size_t i, double value) const {
  const ParameterRange& range = ranges_[i];
  if (range.table.empty()) return std::clamp(value, range.min, range.max);
  return range.table[NearestIndex(i, value)];
}

bool ParameterSpace::OnTables(const std::vector<double>& point) const {
  for (std::size_t i = 0; i < ranges_.size() && i < point.size(); ++i) {
    // Equality must be exact; parameters past the end of point are not checked.
    if (IsDiscrete(i) && !std::binary_search(ranges_[i].table.begin(), ranges_[i].table.end(), point[i])) return false;
  }
  return true;
}

std::vector<double> ParameterSpace::Choices(std::size_t i, int steps) const {
  if (IsDiscrete(i)) return ranges_[i].table;
  // steps below 1 count as 1, which gives just min and max.
  steps = std::max(1, steps);
  std::vector<double> choices;
  for (int k = 0; k <= steps; ++k) choices.push_back(ValueAt(i, static_cast<double>(k) / steps));
  return choices;
}

}  // namespace corvant::server::opt
