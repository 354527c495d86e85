/*
 * Tests the three tick generators. Each takes two ends, the most intervals there is room for and,
 * except for the index one, whether the ends may be widened. Each returns a scale together with
 * the tick values on it. Table cases are traced with SCOPED_TRACE so a failure names its inputs,
 * and values are compared within 1e-12 to allow for floating-point steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/chart/TickValues.h"

namespace {

// One linear case: the ends, the room, whether widening is allowed, and the expected scale and
// tick values.
struct LinearCase {
  double lo;
  double hi;
  int maxIntervals;
  bool extend;
  CScale scale;
  std::vector<double> values;
};

TEST(TickValues, LinearTicksStepByOneTwoOrFiveTimesAPowerOfTen) {
  const LinearCase cases[] = {
      {0, 97, 5, true, CScale(0, 100), {0, 20, 40, 60, 80, 100}},
      {0.13, 0.91, 4, true, CScale(0, 1), {0, 0.5, 1}},  // step 0.2 would need five intervals
      {-3, 7, 10, true, CScale(-3, 7), {-3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7}},
      {2, 4, 4, false, CScale(2, 4), {2, 2.5, 3, 3.5, 4}},
      {0.3, 0.9, 3, false, CScale(0.3, 0.9), {0.4, 0.6, 0.8}},
      {97, 0, 5, true, CScale(0, 100), {0, 20, 40, 60, 80, 100}},  // ends given the other way round
      {5, 5, 4, true, CScale(4.5, 5.5), {4.5, 5, 5.5}},
      {0, 0, 2, true, CScale(-1, 1), {-1, 0, 1}},
      {5, 5, 4, false, CScale(5, 5), {5}},
  };
  for (const LinearCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << " .. " << c.hi << " in " << c.maxIntervals);
    const SRGTickValues ticks = SRGLinearTicks(c.lo, c.hi, c.maxIntervals, c.extend);
    EXPECT_DOUBLE_EQ(ticks.scale.GetMin(), c.scale.GetMin());
    EXPECT_DOUBLE_EQ(ticks.scale.GetMax(), c.scale.GetMax());
    ASSERT_EQ(ticks.values.size(), c.values.size());
    for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_NEAR(ticks.values[i], c.values[i], 1e-12);
  }
}

TEST(TickValues, NeverMoreIntervalsThanThereIsRoomFor) {
  // Rooms of 1 to 12 intervals are tried with ends from tiny to large. Each result has at least
  // two ticks, no more intervals than the room and a scale that covers 0 to hi.
  for (int room = 1; room <= 12; ++room) {
    for (double hi : {1.0, 7.3, 123.0, 1e6, 3.3e-7}) {
      const SRGTickValues ticks = SRGLinearTicks(0.0, hi, room, true);
      ASSERT_GE(ticks.values.size(), 2u);
      EXPECT_LE(static_cast<int>(ticks.values.size()) - 1, room) << hi;
      EXPECT_LE(ticks.scale.GetMin(), 0.0);
      EXPECT_GE(ticks.scale.GetMax(), hi);
    }
  }
}

TEST(TickValues, EndsThatAreNotFiniteGiveNoTicks) {
  EXPECT_TRUE(SRGLinearTicks(0, INFINITY, 5, true).values.empty());
  EXPECT_TRUE(SRGLinearTicks(NAN, 1, 5, true).values.empty());
  EXPECT_TRUE(SRGLinearTicks(0, INFINITY, 5, true).scale.IsEmpty());
  // Decade ticks give nothing for a non-finite end either.
  EXPECT_TRUE(SRGDecadeTicks(1, INFINITY, 5, true).values.empty());
}

TEST(TickValues, DecadeTicksWidenToWholeDecades) {
  const SRGTickValues ticks = SRGDecadeTicks(0.5, 2000, 10, true);
  // 0.5 widens down to 0.1 and 2000 widens up to 10000. That gives six ticks, one for each power
  // of ten from 0.1 to 10000.
  EXPECT_DOUBLE_EQ(ticks.scale.GetMin(), 0.1);
  EXPECT_DOUBLE_EQ(ticks.scale.GetMax(), 10000);
  ASSERT_EQ(ticks.values.size(), 6u);
  EXPECT_DOUBLE_EQ(ticks.values.front(), 0.1);
  EXPECT_DOUBLE_EQ(ticks.values.back(), 10000);

  // A scale of one decade's value still spans a decade; crowded decades are thinned.
  EXPECT_EQ(SRGDecadeTicks(10, 10, 5, true).scale, CScale(10, 100));
  // 1e-6 to 1e6 holds 12 decades, so a room of 3 leaves 1e-6, 1e-2, 1e2 and 1e6.
  EXPECT_EQ(SRGDecadeTicks(1e-6, 1e6, 3, true).values.size(), 4u);  // every fourth decade
}

TEST(TickValues, FixedDecadeScaleKeepsItsEndsAndAZeroEnd) {
  const SRGTickValues ticks = SRGDecadeTicks(0.0, 100.0, 10, false);
  EXPECT_EQ(ticks.scale, CScale(0.0, 100.0));
  // The ticks run 0.001, 0.01, 0.1, 1, 10 and 100, while the scale keeps its end at 0.
  ASSERT_EQ(ticks.values.size(), 6u);  // 0 counts as 0.001
  EXPECT_DOUBLE_EQ(ticks.values.front(), 0.001);
  EXPECT_DOUBLE_EQ(ticks.values.back(), 100.0);
}

TEST(TickValues, IndexTicksAreWholeIndexes) {
  const SRGTickValues ticks = SRGIndexTicks(0, 10, 7);
  EXPECT_EQ(ticks.scale, CScale(0, 10));
  // Step 1 would take 10 intervals, more than the room of 7, so the step is 2.
  EXPECT_EQ(ticks.values, (std::vector<double>{0, 2, 4, 6, 8, 10}));
  EXPECT_EQ(SRGIndexTicks(3, 5, 10).values, (std::vector<double>{3, 4, 5}));
  EXPECT_EQ(SRGIndexTicks(7, 7, 10).values, (std::vector<double>{7}));
  // A last index below the first gives no ticks.
  EXPECT_TRUE(SRGIndexTicks(0, -1, 10).values.empty());
  // The last index is labelled, in place of a tick too close to it.
  EXPECT_EQ(SRGIndexTicks(0, 11, 7).values, (std::vector<double>{0, 2, 4, 6, 8, 11}));
}

}  // namespace
