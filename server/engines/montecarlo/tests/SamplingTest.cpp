// The draws of a Monte Carlo run: generators per run, the spread of a
// toleranced value, and which values of a design are varied.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/testing/Sandbox.h"
#include "server/engines/montecarlo/sampling/RunGenerator.h"
#include "server/engines/montecarlo/sampling/ToleranceSampler.h"

namespace corvant::server::montecarlo {
namespace {

// These are population moments: the deviation divides by n, not n - 1.
struct Moments {
  double mean = 0;
  double deviation = 0;
};

// Works in two passes, first the mean and then the spread about it. An empty vector would divide
// by zero, but every caller here passes values.
Moments MomentsOf(const std::vector<double>& values) {
  Moments moments;
  for (double value : values) moments.mean += value;
  moments.mean /= static_cast<double>(values.size());
  for (double value : values) moments.deviation += (value - moments.mean) * (value - moments.mean);
  moments.deviation = std::sqrt(moments.deviation / static_cast<double>(values.size()));
  return moments;
}

// Each draw comes from a fresh generator for seed 7 and run 1..count. So the values are the first
// draw of separate runs, as each run would get it, not successive draws from one stream.
std::vector<double> Draws(const VariedValue& value, int count) {
  std::vector<double> draws;
  for (int run = 1; run <= count; ++run) {
    std::mt19937_64 generator = RunGenerator(7, static_cast<std::uint64_t>(run));
    draws.push_back(SampleValue(value, generator));
  }
  return draws;
}

TEST(RunGenerator, DependsOnSeedAndRunAlone) {
  EXPECT_EQ(RunGenerator(1, 5)(), RunGenerator(1, 5)());
  EXPECT_NE(RunGenerator(1, 5)(), RunGenerator(1, 6)());
  EXPECT_NE(RunGenerator(1, 5)(), RunGenerator(2, 5)());
  // If seed and run were combined by adding them, (1, 0) and (0, 1) would give the same generator.
  EXPECT_NE(RunGenerator(1, 0)(), RunGenerator(0, 1)()) << "seed and run are not simply added";
}

TEST(RunGenerator, UniformAndNormalDrawsHaveTheirMoments) {
  std::mt19937_64 generator = RunGenerator(3, 1);
  std::vector<double> uniform, normal;
  constexpr int kDraws = 200000;
  for (int i = 0; i < kDraws; ++i) {
    double u = UniformDraw(generator);
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    uniform.push_back(u);
    normal.push_back(NormalDraw(generator));
  }
  // Bounds at about five standard errors.
  Moments u = MomentsOf(uniform), z = MomentsOf(normal);
  // A uniform draw on [0, 1) has variance 1/12. With 200000 draws the mean's standard error is
  // about 0.00065, so the bound is about 0.0032.
  EXPECT_NEAR(u.mean, 0.5, 5 * std::sqrt(1.0 / 12 / kDraws));
  EXPECT_NEAR(u.deviation, std::sqrt(1.0 / 12), 0.002);
  EXPECT_NEAR(z.mean, 0.0, 5 / std::sqrt(kDraws));
  // For a normal draw the standard error of the mean is 1/sqrt(n), and that of the deviation is
  // about 1/sqrt(2n).
  EXPECT_NEAR(z.deviation, 1.0, 5 / std::sqrt(2.0 * kDraws));
}

TEST(SampleValue, AGaussianToleranceIsThreeStandardDeviations) {
  VariedValue resistor{"R1", 1000, {5, 5, ToleranceDistribution::Gaussian}};
  constexpr int kRuns = 20000;
  Moments m = MomentsOf(Draws(resistor, kRuns));
  // A 5 % tolerance on 1000 is 50, taken as three sigma, so sigma is 16.67.
  const double sigma = 1000 * 0.05 / 3;
  EXPECT_NEAR(m.mean, 1000, 5 * sigma / std::sqrt(kRuns));
  EXPECT_NEAR(m.deviation, sigma, 5 * sigma / std::sqrt(2.0 * kRuns));
}

TEST(SampleValue, AnAsymmetricGaussianSpreadsEachSideByItsOwnTolerance) {
  VariedValue capacitor{"C1", 1e-6, {2, 8, ToleranceDistribution::Gaussian}};
  std::vector<double> above, below;
  // Each draw becomes its relative distance from nominal and is split by side. The first tolerance
  // figure is the plus side: 2 % above, 8 % below.
  for (double value : Draws(capacitor, 20000)) (value >= 1e-6 ? above : below).push_back(value / 1e-6 - 1);
  // Each side is half a normal: its mean distance is sigma sqrt(2/pi).
  const double halfNormal = std::sqrt(2 / std::acos(-1.0));
  EXPECT_NEAR(static_cast<double>(above.size()) / 20000, 0.5, 0.02);
  // Above nominal: 0.02 / 3 × 0.798 ≈ 0.0053. Below: -0.08 / 3 × 0.798 ≈ -0.0213. Each bound
  // scales with its own side's sigma.
  EXPECT_NEAR(MomentsOf(above).mean, 0.02 / 3 * halfNormal, 0.0003);
  EXPECT_NEAR(MomentsOf(below).mean, -0.08 / 3 * halfNormal, 0.0012);
}

TEST(SampleValue, AUniformToleranceStaysWithinItsLimits) {
  // Plus 10 % and minus 20 % of 10m give limits of 8m to 11m. That is a width of 3m, so the mean
  // is 9.5m and the deviation is 3m / sqrt(12) ≈ 0.87m.
  VariedValue inductor{"L1", 10e-3, {10, 20, ToleranceDistribution::Uniform}};
  std::vector<double> draws = Draws(inductor, 20000);
  for (double value : draws) {
    ASSERT_GE(value, 8e-3);
    ASSERT_LE(value, 11e-3);
  }
  Moments m = MomentsOf(draws);
  EXPECT_NEAR(m.mean, 9.5e-3, 0.02e-3) << "the middle of 8m .. 11m";
  EXPECT_NEAR(m.deviation, 3e-3 / std::sqrt(12.0), 0.02e-3);
}

TEST(SampleValue, AGaussianDrawNeverChangesTheValuesSign) {
  // Taking 99 % as three sigma gives sigma = 33 % of 50. A plain normal would fall below zero
  // whenever z < -3.03, about 0.12 % of the time, or roughly 60 of these 50000 draws.
  VariedValue wide{"R9", 50, {99, 99, ToleranceDistribution::Gaussian}};
  for (double value : Draws(wide, 50000)) ASSERT_GT(value, 0);
}

TEST(SampleRun, EachRunIsTheSameWhateverRunsCameBefore) {
  std::vector<VariedValue> varied = {{"R1", 10e3, {1, 1, ToleranceDistribution::Gaussian}},
                                     {"vstep", 1, {5, 5, ToleranceDistribution::Uniform}}};
  // The overrides come back in the order of the varied list, one per value.
  RunOverrides run7 = SampleRun(varied, 42, 7);
  ASSERT_EQ(run7.size(), 2u);
  EXPECT_EQ(run7[0].name, "R1");
  EXPECT_EQ(run7[1].name, "vstep");
  // Drawing runs 1 to 6 in between must not change run 7, so SampleRun carries no state from one
  // call to the next.
  for (int other = 1; other < 7; ++other) SampleRun(varied, 42, static_cast<std::uint64_t>(other));
  RunOverrides again = SampleRun(varied, 42, 7);
  EXPECT_EQ(again[0].value, run7[0].value);
  EXPECT_EQ(again[1].value, run7[1].value);
  // Changing either the run (8) or the seed (43) changes R1's draw.
  EXPECT_NE(SampleRun(varied, 42, 8)[0].value, run7[0].value);
  EXPECT_NE(SampleRun(varied, 43, 7)[0].value, run7[0].value);
}

TEST(CollectVariedValues, TakesToleranceValuesInNetlistOrderAndNamesThoseItCannotVary) {
  corvant::testing::TempDir folder;
  // What each line tests: "+2%/-5%" is an asymmetric tolerance. rval's "2k" feeds R3 through
  // braces. fixed has a zero tolerance. twice is an expression and R4 names a parameter that does
  // not exist. R2 reuses rval with no tolerance of its own.
  auto netlist = folder.WriteFile("d.cir",
                                  "varied values\n"
                                  ".param rval=2k ;@ tol=10% dist=uniform\n"
                                  ".param fixed=1 ;@ tol=0%\n"
                                  ".param twice={2*rval} ;@ tol=1%\n"
                                  "V1 in 0 1\n"
                                  "R1 in a 1k ;@ tol=+2%/-5%\n"
                                  "R2 a 0 {rval}\n"
                                  "R3 a b {rval} ;@ tol=1%\n"
                                  "R4 b 0 {nosuch} ;@ tol=1%\n"
                                  "C1 b 0 1n\n");
  Design design;
  std::string error;
  ASSERT_TRUE(design.Read(netlist, error)) << error;
  std::vector<VariedValue> varied;
  std::vector<IgnoredValue> ignored;
  CollectVariedValues(ListDesignValues(design), varied, ignored);
  // The expected order puts elements before the parameter rval, and R4 before twice, although the
  // .param lines come first in the text.
  ASSERT_EQ(varied.size(), 3u);
  EXPECT_EQ(varied[0].name, "R1");
  EXPECT_EQ(varied[0].tolerance.plusPercent, 2);
  EXPECT_EQ(varied[0].tolerance.minusPercent, 5);
  EXPECT_EQ(varied[1].name, "R3");
  EXPECT_EQ(varied[1].nominal, 2000) << "a parameter's number through the braces";
  EXPECT_EQ(varied[2].name, "rval");
  EXPECT_EQ(varied[2].tolerance.distribution, ToleranceDistribution::Uniform);
  // fixed, R2, V1 and C1 appear in neither list; only values with a nonzero tolerance are either
  // varied or ignored.
  ASSERT_EQ(ignored.size(), 2u);
  EXPECT_EQ(ignored[0].name, "R4");
  EXPECT_EQ(ignored[0].status, 10362);
  EXPECT_EQ(ignored[1].name, "twice");
  // Each ignored value carries its own code: one for the expression and another for the unknown
  // parameter.
  EXPECT_EQ(ignored[1].status, 10361);
}

}  // namespace
}  // namespace corvant::server::montecarlo
