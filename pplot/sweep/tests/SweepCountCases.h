#pragma once
// Sweeps and the number of values each takes, shared by the tests of the
// sweep rules and of the engine that runs the sweeps, so that both are held
// to the same counts.

#include <cstddef>
#include <vector>

#include "pplot/sweep/SweepCount.h"

namespace corvant::pplot::testing {

struct SweepCountCase {
  int kind;
  std::vector<double> points;
  std::size_t count;  // 0: the sweep defines no values
};

inline const std::vector<SweepCountCase>& SweepCountCases() {
  static const std::vector<SweepCountCase> cases = {
      {kDiscreteSweep, {3, 1, 2, 1}, 4},
      {kDiscreteSweep, {5e3, 10e3, 20e3, 40e3}, 4},
      {kDiscreteSweep, {}, 0},
      {kLinearSweep, {1e3, 5e3, 1e3}, 5},
      {kLinearSweep, {0, 0.3, 0.1}, 4},
      {kLinearSweep, {10, 1, -3}, 4},
      {kLinearSweep, {10, 1, -1}, 10},
      {kLinearSweep, {0, 10, 4}, 3},
      {kLinearSweep, {5, 5, 1}, 1},
      {kLinearSweep, {1, 10, -1}, 0},
      {kLinearSweep, {10, 1, 1}, 0},
      {kLinearSweep, {1, 10, 0}, 0},
      {kLinearSweep, {1, 10}, 0},
      {kLinearSweep, {0, 1, 1e-300}, kCountBeyondReach},
      {kDecadeSweep, {1, 100, 2}, 5},
      {kDecadeSweep, {1, 5, 2}, 3},
      {kDecadeSweep, {100, 1, 1}, 3},
      {kDecadeSweep, {-1, -100, 1}, 3},
      {kDecadeSweep, {-10, -2, 10}, 8},
      {kDecadeSweep, {1, 1000, 1.4}, 4},
      {kDecadeSweep, {1, 1000, 10}, 31},
      {kDecadeSweep, {1, 1e10, 1e300}, kCountBeyondReach},
      {kDecadeSweep, {0, 10, 5}, 0},
      {kDecadeSweep, {10, 0, 5}, 0},
      {kDecadeSweep, {-1, 10, 5}, 0},
      {kDecadeSweep, {1, -10, 5}, 0},
      {kDecadeSweep, {1, 10, 0}, 0},
      {kOctaveSweep, {1, 16, 1}, 5},
      {kOctaveSweep, {1, 8, 2}, 7},
      {kOctaveSweep, {1, 100, 3}, 21},
      {kOctaveSweep, {1, 10, 0.4}, 0},
      {4, {1, 2, 3}, 0},
      {-1, {1}, 0},
  };
  return cases;
}

}  // namespace corvant::pplot::testing
