/*
 * Checks, case by case, the bar BarOf builds from a double: the value times a hundred, truncated
 * toward zero and held within the int32 range. belowMinimum is set for a nonzero or NaN value that
 * truncates to zero, and zero itself is not marked. For example, 0.004 gives 0 marked, 0.999 gives
 * 99, and infinity gives the int32 maximum.
 */
#include "sensitivity/SensitivityBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct BarCase {
  double value;
  std::int32_t shown;
  bool belowMinimum;
};

class SensitivityBarTest : public ::testing::TestWithParam<BarCase> {};

// Each check streams the input value, so a failure names the row of the table it came from.
TEST_P(SensitivityBarTest, TheValueTimesAHundredTruncatedWithTooSmallOnesMarked) {
  const BarCase& c = GetParam();
  const SensitivityBar bar = BarOf(c.value);
  EXPECT_EQ(bar.value, c.shown) << c.value;
  EXPECT_EQ(bar.belowMinimum, c.belowMinimum) << c.value;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Values, SensitivityBarTest,
    ::testing::Values(BarCase{0.004, 0, true}, BarCase{0.0, 0, false}, BarCase{0.5, 50, false},
                      BarCase{1.0, 100, false}, BarCase{0.999, 99, false},
                      // 0.29 x 100.0 is just below 29 in double precision.
                      BarCase{0.29, 28, false}, BarCase{-0.004, 0, true}, BarCase{-0.5, -50, false},
                      BarCase{std::numeric_limits<double>::quiet_NaN(), 0, true},
                      // Beyond what a cell holds: clamped, not converted out of range.
                      BarCase{1e300, std::numeric_limits<std::int32_t>::max(), false},
                      BarCase{kInfinity, std::numeric_limits<std::int32_t>::max(), false},
                      BarCase{-kInfinity, std::numeric_limits<std::int32_t>::min(), false},
                      BarCase{std::numeric_limits<double>::denorm_min(), 0, true}));

}  // namespace
