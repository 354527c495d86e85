/*
 * Checks the finite-difference and bar-scaling helpers in isolation, each against hand-worked
 * numbers. StepOf turns a value and a percent variation into the low and high parameter values.
 * Differentiate turns the nominal measurement and the two runs into absolute and relative
 * sensitivities, falling back to one-sided differences or to no value. ComputeBars maps a list of
 * sensitivities to linear and logarithmic bar lengths between 0 and 1.
 */
#include "server/engines/sensitivity/SensitivityMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvant::server {
namespace {

// The output of a divider, v = V R2 / (R1 + R2), as a function of R1.
double DividerOutput(double r1) { return 10 * 3e3 / (r1 + 3e3); }

// The exact slope here is -30000/16e6 = -1.875e-3 per ohm. R/(R1+R2) = 1000/4000, squared 0.0625,
// so the factor 0.07 leaves a little margin over the error term.
TEST(SensitivityMath, CentralDifferencesMeetTheAnalyticDerivativeToSecondOrder) {
  // dv/dR1 = -V R2 / (R1 + R2)^2 = -10 * 3000 / 4000^2 at R1 = 1k.
  const double exact = -10 * 3e3 / (4e3 * 4e3);
  for (double variation : {10.0, 1.0, 0.1}) {
    ParameterStep step = StepOf(1e3, variation, true);
    ParameterRuns runs{1e3, step.low, step.high, DividerOutput(step.low), DividerOutput(step.high)};
    Sensitivity s = Differentiate(DividerOutput(1e3), runs);
    ASSERT_TRUE(s.absolute && s.relative);
    // The central difference's error is f''' h^2 / 6 relative: (h/R)^2 (R/(R1+R2))^2 here.
    double h = variation / 100;
    EXPECT_NEAR(*s.absolute, exact, std::abs(exact) * h * h * 0.07) << variation;
    // The relative sensitivity is -1.875e-3 * 1000 / 7.5 = -0.25. The extra 1e-12 keeps the
    // tolerance from shrinking to nearly nothing at 0.1 %.
    EXPECT_NEAR(*s.relative, exact * 1e3 / DividerOutput(1e3), 0.25 * h * h * 0.07 + 1e-12) << variation;
  }
}

TEST(SensitivityMath, OneSidedWhenOnlyOneRunExists) {
  // Only the high run exists, so its low value 0.0 plays no part: (13 - 10) / (3 - 2) = 3, and
  // relative 3 * 2 / 10 = 0.6.
  ParameterRuns upOnly{2.0, 0.0, 3.0, std::nullopt, 13.0};
  Sensitivity up = Differentiate(10.0, upOnly);
  EXPECT_DOUBLE_EQ(*up.absolute, 3.0);
  EXPECT_DOUBLE_EQ(*up.relative, 3.0 * 2.0 / 10.0);
  ParameterRuns downOnly{2.0, 1.0, 3.0, 8.0, std::nullopt};
  // (10 - 8) / (2 - 1) = 2, from the low run alone.
  EXPECT_DOUBLE_EQ(*Differentiate(10.0, downOnly).absolute, 2.0);
  ParameterRuns neither{2.0, 1.0, 3.0, std::nullopt, std::nullopt};
  EXPECT_FALSE(Differentiate(10.0, neither).absolute);
  EXPECT_FALSE(Differentiate(10.0, neither).relative);
}

TEST(SensitivityMath, WithoutTheNominalMeasurementOnlyTheCentralDifferenceAndNoRelativeOne) {
  ParameterRuns both{2.0, 1.0, 3.0, 8.0, 12.0};
  Sensitivity central = Differentiate(std::nullopt, both);
  // The central difference (12 - 8) / (3 - 1) needs no nominal measurement, but the relative one
  // divides by it.
  EXPECT_DOUBLE_EQ(*central.absolute, 2.0);
  EXPECT_FALSE(central.relative);
  ParameterRuns upOnly{2.0, 1.0, 3.0, std::nullopt, 12.0};
  EXPECT_FALSE(Differentiate(std::nullopt, upOnly).absolute);
}

TEST(SensitivityMath, NoRelativeSensitivityOfAMeasurementOfZero) {
  ParameterRuns runs{2.0, 1.0, 3.0, -1.0, 1.0};
  // The absolute value is (1 - -1) / (3 - 1) = 1. The relative one would divide by the measurement
  // 0.
  Sensitivity s = Differentiate(0.0, runs);
  EXPECT_DOUBLE_EQ(*s.absolute, 1.0);
  EXPECT_FALSE(s.relative);
}

TEST(SensitivityMath, AStepThatWouldReachZeroIsNotAllowedForPositiveValues) {
  // 10 * (1 - 100/100) = 0, which a positive-only parameter may not take.
  ParameterStep full = StepOf(10.0, 100, true);
  EXPECT_FALSE(full.lowAllowed);
  EXPECT_DOUBLE_EQ(full.high, 20.0);
  EXPECT_TRUE(StepOf(10.0, 100, false).lowAllowed) << "a parameter may go to 0";
  // The step scales the value, so a negative one has low -5 * 0.6 = -3 above high -5 * 1.4 = -7.
  ParameterStep forty = StepOf(-5.0, 40, false);
  EXPECT_DOUBLE_EQ(forty.low, -3.0);
  EXPECT_DOUBLE_EQ(forty.high, -7.0);
}

TEST(SensitivityMath, BarsScaleByTheLargestMagnitudeLinearlyAndByDecades) {
  std::vector<std::optional<double>> sensitivities{-2.0, 0.2, 0.02, 0.0, std::nullopt};
  auto bars = ComputeBars(sensitivities);
  ASSERT_EQ(bars.size(), 5u);
  // Linear: |s| / 2.
  EXPECT_DOUBLE_EQ(bars[0]->linear, 1.0);
  EXPECT_DOUBLE_EQ(bars[1]->linear, 0.1);
  EXPECT_DOUBLE_EQ(bars[2]->linear, 0.01);
  // Logarithmic: the floor is a decade below 0.02, so 2 stands three decades above it.
  EXPECT_DOUBLE_EQ(bars[0]->logarithmic, 1.0);
  EXPECT_NEAR(bars[1]->logarithmic, 2.0 / 3, 1e-12);
  EXPECT_NEAR(bars[2]->logarithmic, 1.0 / 3, 1e-12);
  EXPECT_EQ(bars[3]->linear, 0.0);
  EXPECT_EQ(bars[3]->logarithmic, 0.0);
  EXPECT_FALSE(bars[4]);
}

TEST(SensitivityMath, LogarithmicBarsSpanAtMostSixDecades) {
  std::vector<std::optional<double>> sensitivities{1.0, 1e-3, 1e-12};
  auto bars = ComputeBars(sensitivities);
  // The floor is capped at 1e-6, six decades under 1. 1e-3 is three of those six decades up,
  // giving 0.5.
  EXPECT_NEAR(bars[1]->logarithmic, 0.5, 1e-12);
  EXPECT_EQ(bars[2]->logarithmic, 0.0) << "numerical noise far below the rest gets no bar";
  EXPECT_GT(bars[2]->linear, 0.0);
  std::vector<std::optional<double>> equal{3.0, -3.0};
  auto same = ComputeBars(equal);
  // With both magnitudes equal, the floor still lies a decade below them, so both reach the top.
  EXPECT_EQ(same[0]->logarithmic, 1.0);
  EXPECT_EQ(same[1]->logarithmic, 1.0);
}

}  // namespace
}  // namespace corvant::server
