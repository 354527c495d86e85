#include "server/engines/smoke/StressValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace corvant::server {
namespace {

TEST(StressValues, FiguresOfWaveformsWorkedOutByHand) {
  struct Case {
    const char* what;
    std::vector<double> time, value;
    StressValues expected;
  };
  const Case cases[] = {
      // A ramp from 0 to 1: mean 1/2, mean square 1/3, exact for a straight segment.
      {"ramp", {0, 1}, {0, 1}, {1, 0.5, std::sqrt(1.0 / 3)}},
      // Constant -2: the magnitude of each figure is 2.
      {"negative constant", {0, 0.5, 3}, {-2, -2, -2}, {2, 2, 2}},
      // 0 for 3 s then 4 held 1 s, on an uneven grid: the time weights count, not the samples.
      {"uneven steps", {0, 3, 3, 4}, {0, 0, 4, 4}, {4, 1, 2}},
      // +1 and -1 for a second each: average 0, RMS 1.
      {"square wave", {0, 1, 1, 2}, {1, 1, -1, -1}, {1, 0, 1}},
      {"single sample", {5}, {-3}, {3, 3, 3}},
  };
  for (const Case& c : cases) {
    StressValues stress;
    ASSERT_TRUE(ComputeStress(c.time, c.value, stress)) << c.what;
    EXPECT_NEAR(stress.peak, c.expected.peak, 1e-12) << c.what;
    EXPECT_NEAR(stress.average, c.expected.average, 1e-12) << c.what;
    EXPECT_NEAR(stress.rms, c.expected.rms, 1e-12) << c.what;
  }
}

TEST(StressValues, AFinelySampledSineHasItsAnalyticFigures) {
  std::vector<double> time, value;
  const int points = 20001;
  for (int i = 0; i < points; ++i) {
    double t = 2e-3 * i / (points - 1);  // two periods of 1 kHz
    time.push_back(t);
    value.push_back(5 * std::sin(2 * std::numbers::pi * 1000 * t) + 1);
  }
  StressValues stress;
  ASSERT_TRUE(ComputeStress(time, value, stress));
  EXPECT_NEAR(stress.peak, 6, 1e-6);
  EXPECT_NEAR(stress.average, 1, 1e-9);
  EXPECT_NEAR(stress.rms, std::sqrt(1 + 25.0 / 2), 1e-6);
}

TEST(StressValues, RefusesWhatIsNoWaveform) {
  StressValues stress;
  std::vector<double> none;
  std::vector<double> two{0, 1};
  std::vector<double> three{0, 1, 2};
  std::vector<double> backwards{0, 2, 1};
  EXPECT_FALSE(ComputeStress(none, none, stress));
  EXPECT_FALSE(ComputeStress(two, three, stress));
  EXPECT_FALSE(ComputeStress(backwards, three, stress));
}

}  // namespace
}  // namespace corvant::server
