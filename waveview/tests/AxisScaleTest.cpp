// The plot's geometry: values to pixels and back, ranges, zoom, ticks and
// the engineering text of values.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "waveview/plot/AxisScale.h"

namespace corvant::waveview {
namespace {

// The linear case maps 0..10 over 500 pixels from 100, which is 50 pixels per unit.
TEST(AxisScale, ValuesMapToPixelsAndBackOnLinearAndLogAxes) {
  const AxisRange linear{0.0, 10.0, false};
  EXPECT_DOUBLE_EQ(ToPixel(linear, 0.0, 100, 600), 100);
  EXPECT_DOUBLE_EQ(ToPixel(linear, 5.0, 100, 600), 350);
  EXPECT_DOUBLE_EQ(FromPixel(linear, 350, 100, 600), 5.0);
  // A Y axis runs upward: its minimum is at the larger pixel.
  EXPECT_DOUBLE_EQ(ToPixel(linear, 10.0, 400, 20), 20);
  EXPECT_LT(ToPixel(linear, 7.0, 400, 20), ToPixel(linear, 6.0, 400, 20));

  // Four decades over 400 pixels give 100 pixels per decade, so 100 is one decade from the left
  // and 1000 two.
  const AxisRange log{10.0, 100000.0, true};
  // Every decade takes the same width.
  EXPECT_DOUBLE_EQ(ToPixel(log, 100.0, 0, 400), 100);
  EXPECT_DOUBLE_EQ(ToPixel(log, 1000.0, 0, 400), 200);
  // Pixel 150 is 1.5 decades above 10, which is 10^2.5.
  EXPECT_NEAR(FromPixel(log, 150, 0, 400), std::sqrt(10.0) * 100, 1e-9);
  // The round trip holds to a relative 1e-12 over an uneven pixel span.
  for (double value : {10.0, 1125.4, 99999.0}) EXPECT_NEAR(FromPixel(log, ToPixel(log, value, 3, 977), 3, 977), value, value * 1e-12);

  // A range of no width maps to the middle instead of dividing by zero.
  EXPECT_DOUBLE_EQ(ToPixel(AxisRange{2.0, 2.0, false}, 2.0, 0, 100), 50);
}

TEST(AxisScale, TheRangeShowsEveryFiniteValue) {
  // NaN and infinity are ignored, leaving -1..3, which the 5% margin widens by 0.2 on each side.
  const std::vector<double> a = {1.0, 3.0, NAN};
  const std::vector<double> b = {-1.0, INFINITY, 2.0};
  // On a log axis -5 and 0 are dropped, leaving 10..1000.
  const std::vector<double> positive = {-5.0, 0.0, 10.0, 1000.0};
  // One value of 4 gets half its size on each side: 2..6.
  const std::vector<double> single = {4.0};
  const std::vector<double> none;
  struct Case {
    const char* what;
    std::vector<const std::vector<double>*> series;
    bool log;
    bool margin;
    AxisRange expected;
  };
  const Case cases[] = {
      {"two series with a margin", {&a, &b}, false, true, {-1.2, 3.2, false}},
      {"without a margin", {&a, &b}, false, false, {-1.0, 3.0, false}},
      {"log keeps the positive values", {&positive}, true, true, {10.0, 1000.0, true}},
      {"one value", {&single}, false, true, {2.0, 6.0, false}},
      {"no value", {&none}, false, true, {0.0, 1.0, false}},
      {"no value on a log axis", {&none}, true, true, {1.0, 10.0, true}},
  };
  // The case text names any failing case in the message.
  for (const Case& c : cases) {
    const AxisRange range = RangeOf(c.series, c.log, c.margin);
    EXPECT_NEAR(range.min, c.expected.min, 1e-12) << c.what;
    EXPECT_NEAR(range.max, c.expected.max, 1e-12) << c.what;
    EXPECT_EQ(range.log, c.expected.log) << c.what;
  }
}

TEST(AxisScale, ARubberBandZoomsToTheValuesItSpans) {
  const AxisRange range{0.0, 100.0, false};
  // Pixels 200 and 500 of 100..600 are 20% and 80% along 0..100, given in reverse order.
  const AxisRange zoomed = ZoomRange(range, 500, 200, 100, 600);
  EXPECT_DOUBLE_EQ(zoomed.min, 20.0);
  EXPECT_DOUBLE_EQ(zoomed.max, 80.0);
  // A click is no zoom.
  EXPECT_EQ(ZoomRange(range, 300, 302, 100, 600), range);
  // At 100 pixels per decade from 1, pixels 100 and 300 are 10 and 1000.
  const AxisRange log = ZoomRange(AxisRange{1.0, 1e4, true}, 100, 300, 0, 400);
  EXPECT_NEAR(log.min, 10.0, 1e-9);
  EXPECT_NEAR(log.max, 1000.0, 1e-9);
  EXPECT_TRUE(log.log);
}

TEST(AxisScale, TicksAreRoundValuesInsideTheRange) {
  // A step of 0.2 over 0..1 includes both ends, which makes six ticks.
  const std::vector<double> unit = Ticks(AxisRange{0.0, 1.0, false}, 6);
  ASSERT_EQ(unit.size(), 6u);
  for (std::size_t i = 0; i < unit.size(); ++i) EXPECT_NEAR(unit[i], 0.2 * double(i), 1e-12);
  // Rough step 11.1 / 11 rounds up to 2, giving -2, 0, 2, 4, 6.
  const std::vector<double> wide = Ticks(AxisRange{-3.2, 7.9, false}, 12);
  ASSERT_GE(wide.size(), 2u);
  EXPECT_LE(wide.size(), 12u);
  EXPECT_GE(wide.front(), -3.2);
  EXPECT_LE(wide.back(), 7.9);
  EXPECT_NE(std::find(wide.begin(), wide.end(), 0.0), wide.end()) << "zero is a tick, exactly";
  for (std::size_t i = 1; i < wide.size(); ++i) EXPECT_NEAR(wide[i] - wide[i - 1], 2.0, 1e-12);
  // Decades on a log axis; 2 and 5 between them when there is room.
  EXPECT_EQ(Ticks(AxisRange{10.0, 1e5, true}, 6), (std::vector<double>{10.0, 100.0, 1000.0, 1e4, 1e5}));
  // Two decades need 6 ticks, within 8, so 2 and 5 are included.
  EXPECT_EQ(Ticks(AxisRange{10.0, 1000.0, true}, 8), (std::vector<double>{10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0}));
  // A range of no width has no ticks.
  EXPECT_TRUE(Ticks(AxisRange{1.0, 1.0, false}, 6).empty());
}

TEST(AxisScale, ValuesReadInEngineeringForm) {
  struct Case {
    double value;
    const char* unit;
    const char* text;
  };
  // 999.99 rounds up to "1k", 1e-20 is below the smallest scale and takes exponent form, and zero
  // prints plain "0".
  const Case cases[] = {{1125.4, "Hz", "1.125kHz"}, {-3.0103, "dB", "-3.01dB"}, {0.02, "", "20m"},
                        {1.5e-6, "V", "1.5uV"},    {2e6, "", "2Meg"},         {0.0, "s", "0s"},
                        {999.99, "", "1k"},        {1e-20, "", "1.000e-20"},  {NAN, "", "NaN"}};
  for (const Case& c : cases) EXPECT_EQ(EngineeringText(c.value, c.unit), c.text) << c.value;
}

}  // namespace
}  // namespace corvant::waveview
