#pragma once
// Which values of a design a Monte Carlo analysis varies, and how one run
// draws them.
//
// Every part and every .param parameter whose ";@" properties give a
// tolerance above 0 % takes part, in netlist order (the parts, then the
// parameters). Its nominal value is the number its value text stands for (a
// plain number, or a "{name}" chain of parameters ending in one). Each run
// draws, for every varied value in that order, a relative deviation d and
// sets the value to nominal x (1 + d):
// - dist=gauss (the default): d is normal with the tolerance at three
//   standard deviations, on each side its own: a draw z of a standard normal
//   gives d = z x plus/3 for z >= 0 and d = z x minus/3 for z < 0, so a
//   +2%/-5% part has a standard deviation of 2/3 % above its nominal value
//   and 5/3 % below it. The Gaussian is not cut at three sigma (0.27 % of the
//   draws lie beyond the tolerance), except that a draw that would change the
//   value's sign is drawn again.
// - dist=uniform: d is uniform between -minus and +plus.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "server/engines/common/BatchRunner.h"
#include "server/engines/common/DesignValues.h"

namespace corvant::server::montecarlo {

struct VariedValue {
  std::string name;  // a part's reference or a parameter's name, as written
  double nominal = 0;
  Tolerance tolerance;
};

// A value with a tolerance that cannot be varied, and why: its value is an
// expression, or a "{name}" naming no parameter.
constexpr int kValueIsExpression = 10361;
constexpr int kValueNamesNoParameter = 10362;
struct IgnoredValue {
  std::string name;
  int status = 0;
};

// The varied values among the design's values (ListDesignValues), in their
// order, and those it must leave.
void CollectVariedValues(const std::vector<DesignValue>& values, std::vector<VariedValue>& varied,
                         std::vector<IgnoredValue>& ignored);

// One draw of the value.
double SampleValue(const VariedValue& value, std::mt19937_64& generator);

// The values of run `run` (from 1): one override per varied value, in order.
RunOverrides SampleRun(const std::vector<VariedValue>& varied, std::uint64_t seed, std::uint64_t run);

}  // namespace corvant::server::montecarlo
