// Interpolation, crossings and integrals along the run's X axis.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "server/eval/Axis.h"

namespace corvant::server::eval {
namespace {

// Locate gives a segment index and the fraction along it: X = 3 on {0, 1, 2, 4} lies halfway along
// segment 2 (from 2 to 4), and the last point is segment 2 at fraction 1.
TEST(AxisTest, LocatesWithinTheAxisAndAHairBeyondItsEnds) {
  const std::vector<double> x{0, 1, 2, 4};
  const Axis axis(x, false);
  std::size_t segment = 9;
  double fraction = -1;
  ASSERT_TRUE(axis.Locate(3, segment, fraction));
  EXPECT_EQ(segment, 2u);
  EXPECT_DOUBLE_EQ(fraction, 0.5);
  ASSERT_TRUE(axis.Locate(4, segment, fraction));
  EXPECT_EQ(segment, 2u);
  EXPECT_DOUBLE_EQ(fraction, 1.0);
  // 1e-12 past either end is still located, 0.001 past is not, and NaN never locates.
  EXPECT_TRUE(axis.Locate(4 + 1e-12, segment, fraction));
  EXPECT_TRUE(axis.Locate(-1e-12, segment, fraction));
  EXPECT_FALSE(axis.Locate(4.001, segment, fraction));
  EXPECT_FALSE(axis.Locate(-0.001, segment, fraction));
  EXPECT_FALSE(axis.Locate(std::nan(""), segment, fraction));
}

// On the log axis 31.62 lies halfway between 10 and 100 in log10, so y reads 1.5; on the linear
// axis halfway is 55.
TEST(AxisTest, InterpolatesOverTheLogarithmOfAPositiveAcAxis) {
  const std::vector<double> f{1, 10, 100};
  const std::vector<double> y{0, 1, 2};  // log10 f
  EXPECT_NEAR(Axis(f, true).ValueAt(y, 31.6227766016838), 1.5, 1e-12);
  EXPECT_NEAR(Axis(f, false).ValueAt(y, 55), 1.5, 1e-12);
  EXPECT_NEAR(Axis(f, true).CrossingX(1, 1, 2, 1.5), 31.6227766016838, 1e-9);
  // An axis that reaches 0 cannot be logarithmic.
  const std::vector<double> withZero{0, 10, 100};
  // The log flag has no effect here, so the linear midpoint 55 again reads 1.5.
  EXPECT_NEAR(Axis(withZero, true).ValueAt(y, 55), 1.5, 1e-12);
}

TEST(AxisTest, ATouchCountsOnceAndAStartOnTheLevelIsNoCrossing) {
  const std::vector<double> x{0, 1, 2, 3, 4};
  const Axis axis(x, false);
  // The trace reaches 1 at X = 1, stays on it to X = 2 and rises, giving one rising crossing at 1;
  // it then falls from 2 to 0, crossing 1 halfway at 3.5.
  const std::vector<double> touch{0, 1, 1, 2, 0};
  const auto crossings = axis.Crossings(touch, 1, Slope::Either);
  ASSERT_EQ(crossings.size(), 2u);
  EXPECT_DOUBLE_EQ(crossings[0].x, 1);
  EXPECT_TRUE(crossings[0].rising);
  EXPECT_DOUBLE_EQ(crossings[1].x, 3.5);
  EXPECT_FALSE(crossings[1].rising);
  EXPECT_EQ(axis.Crossings(touch, 1, Slope::Rising).size(), 1u);
  const std::vector<double> start{1, 2, 3, 4, 5};
  // A trace that starts exactly on the level and only rises has no crossing.
  EXPECT_TRUE(axis.Crossings(start, 1, Slope::Either).empty());
}

TEST(AxisTest, IntegralsTakeWindowEdgesBetweenSamples) {
  const std::vector<double> x{0, 1, 3};
  const Axis axis(x, false);
  const std::vector<double> y{0, 2, 2};
  // Trapezoids: 1 over [0, 1] plus 4 over [1, 3] is 5; from 0.5 the ramp piece gives 0.75 and the
  // flat piece up to 2 gives 2.
  EXPECT_DOUBLE_EQ(axis.Integral(y, 0, 3), 5);
  EXPECT_DOUBLE_EQ(axis.Integral(y, 0.5, 2), 0.75 + 2);
  EXPECT_DOUBLE_EQ(axis.Integral(y, 0.25, 0.75), 0.5);
  // With y straight from 0 to 2, ∫(2x)² over [0, 1] is 4/3; the flat 2 squared over width 2 gives
  // 8.
  EXPECT_DOUBLE_EQ(axis.IntegralOfSquare(y, 0, 1), 4.0 / 3);
  EXPECT_DOUBLE_EQ(axis.IntegralOfSquare(y, 1, 3), 8);
}

}  // namespace
}  // namespace corvant::server::eval
