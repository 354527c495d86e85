#pragma once
// The box the optimizer searches: every parameter that varies, between its
// minimum and maximum, on a linear scale or, for a range of positive values,
// on a logarithmic one (component values spread over decades), and for a
// parameter with a discrete table restricted to the table's values.
//
// Three coordinates name a point of one parameter:
// - its value, in the parameter's own unit;
// - its fraction of the range, 0 at the minimum and 1 at the maximum, on the
//   parameter's scale;
// - an unbounded coordinate u for the least-squares engines: the fraction is
//   the logistic function of u, so every u lies inside the range and the
//   mapping is smooth.

#include <cstddef>
#include <vector>

namespace corvant::server::opt {

struct ParameterRange {
  double min = 0;
  double max = 0;
  // Values the parameter may take, ascending; empty when any value of the range may be taken.
  std::vector<double> table;
};

class ParameterSpace {
 public:
  ParameterSpace() = default;
  explicit ParameterSpace(std::vector<ParameterRange> ranges);

  std::size_t Count() const { return ranges_.size(); }
  const ParameterRange& Range(std::size_t i) const { return ranges_[i]; }
  bool IsLogarithmic(std::size_t i) const { return logarithmic_[i]; }
  bool IsDiscrete(std::size_t i) const { return !ranges_[i].table.empty(); }

  double Fraction(std::size_t i, double value) const;
  double ValueAt(std::size_t i, double fraction) const;

  // The logistic map and its inverse; the fraction is kept a little inside
  // the range so that the map's slope does not vanish at a bound.
  double ValueOfUnbounded(std::size_t i, double u) const;
  double UnboundedOf(std::size_t i, double value) const;
  static constexpr double kEdgeFraction = 1e-3;

  // The table value nearest to the value on the parameter's scale; the value
  // itself, kept in the range, for a parameter without a table.
  double Snap(std::size_t i, double value) const;
  // The position of the table value nearest to the value; 0 without a table.
  std::size_t NearestIndex(std::size_t i, double value) const;

  // Whether every parameter with a table holds one of its table values.
  bool OnTables(const std::vector<double>& point) const;

  // The values a search may pick: the table's, or steps + 1 values spaced
  // evenly on the parameter's scale from minimum to maximum (steps >= 1).
  std::vector<double> Choices(std::size_t i, int steps) const;

 private:
  std::vector<ParameterRange> ranges_;
  std::vector<bool> logarithmic_;
};

}  // namespace corvant::server::opt
