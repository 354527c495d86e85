/*
 * Checks how an axis map turns values into pixel positions and back. It covers rounding against
 * cutting, upward Y axes, logarithmic spacing, and scales without extent. It also checks that
 * positions are clamped for values far outside the scale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/chart/SRGAxisMap.h"

namespace {

TEST(AxisMap, IndexedAxisRoundsToTheNearestPixel) {
  // First index 0 and 11 points on a 500-pixel-wide plot whose left edge is 100.
  const SRGAxisMap map(CScale(0, 10), false, 100, 500, 0.5);
  EXPECT_EQ(map.ToDevice(5), 350);
  EXPECT_EQ(map.ToDevice(0), 100);
  EXPECT_EQ(map.ToDevice(10), 600);
  EXPECT_EQ(map.ToDevice(0.999), 150);  // 149.95 rounds up
}

TEST(AxisMap, ValueAxisCutsTowardZeroAndRunsUpwardForY) {
  const SRGAxisMap x(CScale(0, 3), false, 10, 100, 0.0);
  EXPECT_EQ(x.ToDevice(1), 43);  // 43.33
  EXPECT_EQ(x.ToDevice(2), 76);  // 76.67: cut, not rounded
  // A negative extent runs the axis upward from pixel 200, and FromDevice(150) gives (150 - 200) /
  // -100 * 3 = 1.5.
  const SRGAxisMap y(CScale(0, 3), false, 200, -100, 0.0);
  EXPECT_EQ(y.ToDevice(0), 200);
  EXPECT_EQ(y.ToDevice(3), 100);
  EXPECT_EQ(y.ToDevice(1), 166);  // 200 - 33.33
  EXPECT_NEAR(y.FromDevice(150), 1.5, 1e-12);
}

TEST(AxisMap, LogarithmicAxisGivesEveryDecadeTheSameRoom) {
  // Three decades over 300 pixels gives each decade 100 pixels.
  const SRGAxisMap map(CScale(1, 1000), true, 0, 300, 0.0);
  EXPECT_EQ(map.ToDevice(1), 0);
  EXPECT_EQ(map.ToDevice(10), 100);
  EXPECT_EQ(map.ToDevice(100), 200);
  EXPECT_EQ(map.ToDevice(1000), 300);
  EXPECT_NEAR(map.FromDevice(150), std::sqrt(1000.0), 1e-9);
  // Values at or below 0 sit where 0.001 would.
  EXPECT_EQ(map.ToDevice(0), map.ToDevice(-5));
  // 0.001 lies three decades below 1, so at 100 pixels a decade it maps to -300.
  EXPECT_EQ(map.ToDevice(0), -300);
}

TEST(AxisMap, LogarithmicScaleStartingAtZeroStartsAtAThousandth) {
  // The zero end becomes 0.001, so five decades share 500 pixels, and 1 lands three decades up at
  // 300.
  const SRGAxisMap map(CScale(0, 100), true, 0, 500, 0.0);
  ASSERT_TRUE(map.IsValid());
  EXPECT_EQ(map.ToDevice(0.001), 0);
  EXPECT_EQ(map.ToDevice(1), 300);
  EXPECT_EQ(map.ToDevice(100), 500);
}

TEST(AxisMap, AScaleWithoutExtentPlacesNothing) {
  EXPECT_FALSE(SRGAxisMap(CScale(4, 4), false, 0, 100, 0.0).IsValid());
  EXPECT_FALSE(SRGAxisMap().IsValid());
  EXPECT_FALSE(SRGAxisMap(CScale(0, INFINITY), false, 0, 100, 0.0).IsValid());
}

TEST(AxisMap, FarAwayValuesStayWithinAnInt) {
  const SRGAxisMap map(CScale(0, 1), false, 0, 100, 0.0);
  // Positions are clamped to plus or minus a billion, and NaN maps to 0.
  EXPECT_EQ(map.ToDevice(1e300), 1000000000);
  EXPECT_EQ(map.ToDevice(-1e300), -1000000000);
  EXPECT_EQ(map.ToDevice(NAN), 0);
}

}  // namespace
