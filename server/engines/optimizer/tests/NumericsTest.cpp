// The optimizer's numerics on their own: the parameter box, discrete tables,
// the errors of standard and curve-fit specifications.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>

#include "platform/testing/Sandbox.h"
#include "server/engines/optimizer/error/CurveFitError.h"
#include "server/engines/optimizer/error/GoalError.h"
#include "server/engines/optimizer/error/SpecificationScore.h"
#include "server/engines/optimizer/space/DiscreteTable.h"
#include "server/engines/optimizer/space/ParameterSpace.h"

namespace corvant::server::opt {
namespace {

// [1e3, 1e5] is logarithmic, so its middle is 1e4. [-1, 3] is linear, so its middle is 1. A
// fraction of 2 is clamped to 1 and gives the maximum.
TEST(ParameterSpace, PositiveRangesAreLogarithmicOthersLinear) {
  ParameterSpace space({{1e3, 1e5, {}}, {-1, 3, {}}});
  EXPECT_TRUE(space.IsLogarithmic(0));
  EXPECT_FALSE(space.IsLogarithmic(1));
  EXPECT_NEAR(space.Fraction(0, 1e4), 0.5, 1e-12);
  EXPECT_NEAR(space.ValueAt(0, 0.5), 1e4, 1e-8);
  EXPECT_NEAR(space.Fraction(1, 1), 0.5, 1e-12);
  EXPECT_DOUBLE_EQ(space.ValueAt(1, 2.0), 3) << "fractions outside [0, 1] stay on the bound";
}

// A value on the bound maps to fraction 0.001, and back to about 1e3 * 100^0.001, roughly 1004.6,
// which is inside the range.
TEST(ParameterSpace, TheUnboundedCoordinateMapsBackInsideTheRange) {
  ParameterSpace space({{1e3, 1e5, {}}});
  for (double value : {2e3, 1e4, 9.9e4}) {
    EXPECT_NEAR(space.ValueOfUnbounded(0, space.UnboundedOf(0, value)), value, value * 1e-12);
  }
  // u of ±1e3 makes the exponential overflow or vanish, yet the value still stays within [1e3,
  // 1e5].
  for (double u : {-1e3, -30.0, 30.0, 1e3}) {
    double value = space.ValueOfUnbounded(0, u);
    EXPECT_GE(value, 1e3);
    EXPECT_LE(value, 1e5);
  }
  EXPECT_GT(space.ValueOfUnbounded(0, space.UnboundedOf(0, 1e3)), 1e3)
      << "a start on a bound is moved a little inside, where the map has a slope";
}

TEST(ParameterSpace, TablesKeepTheirValuesInTheRangeAndSnapOnTheScale) {
  // 15e3 and 100 lie outside [1e3, 1e4] and are dropped, the repeated 4.7e3 is kept once, and the
  // rest are sorted.
  ParameterSpace space({{1e3, 1e4, {15e3, 1e3, 2.2e3, 4.7e3, 4.7e3, 100}}});
  EXPECT_EQ(space.Range(0).table, (std::vector<double>{1e3, 2.2e3, 4.7e3}));
  // On the logarithmic scale 1.4k is log 1.4 above 1k but log(2.2/1.4) below 2.2k, so it snaps to
  // 1k. 9e3 lies above the last entry and takes 4.7k.
  EXPECT_EQ(space.Snap(0, 1.4e3), 1e3);
  EXPECT_EQ(space.Snap(0, 1.6e3), 2.2e3) << "1.6k is nearer 2.2k than 1k on the logarithmic scale";
  EXPECT_EQ(space.Snap(0, 9e3), 4.7e3);
  EXPECT_EQ(space.Choices(0, 10), space.Range(0).table);
  // min 0 is not positive, so the four steps are spaced linearly.
  ParameterSpace continuous({{0, 1, {}}});
  EXPECT_EQ(continuous.Choices(0, 4), (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
}

TEST(DiscreteTable, ReadsValuesAndSeriesOverDecades) {
  DiscreteTable plain;
  std::string error;
  // The comment lines and the empty line are skipped, and the comma and the tab both separate
  // values.
  ASSERT_TRUE(plain.Parse("* resistors\n1k, 2.2k\t4.7k\n\n# more\n10k\n", error)) << error;
  // 1k lies below the range and is left out; 10k sits on the maximum and is kept.
  EXPECT_EQ(plain.ValuesWithin(2e3, 1e4), (std::vector<double>{2.2e3, 4.7e3, 1e4}));

  DiscreteTable series;
  ASSERT_TRUE(series.Parse(".decades\n1.0 2.2 4.7\n", error)) << error;
  // 1.0 gives 1e3, 1e4 and 1e5; 2.2 and 4.7 fit in two decades each. Rounding to 12 digits makes
  // 4.7 * 1e3 exactly 4700, so the exact comparison holds.
  EXPECT_EQ(series.ValuesWithin(1e3, 1e5), (std::vector<double>{1e3, 2.2e3, 4.7e3, 1e4, 2.2e4, 4.7e4, 1e5}));
  // Only 4.7 has a multiple in [0.3e-9, 0.5e-9].
  EXPECT_EQ(series.ValuesWithin(0.3e-9, 0.5e-9), (std::vector<double>{0.47e-9}));
}

TEST(DiscreteTable, RefusesWhatIsNoTable) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Control and non-ASCII bytes are echoed as hex escapes. The long word is kept to 40 characters,
  // with an ellipsis in the middle.
  for (const Case& c : {Case{"1k\n2k x\n", "line 2: \"x\" is no number"},
                        Case{"1e999\n", "line 1: \"1e999\" is no number"},
                        Case{"* only a comment\n", "the table holds no value"},
                        Case{".decades\n1 -2\n", "a table of decades holds only positive values"},
                        Case{"\x01\x7f\xc3garbage\n", "line 1: \"\\x01\\x7F\\xC3garbage\" is no number"},
                        Case{"1k X0123456789012345678901234567890123456789\n",
                             "line 1: \"X012345678901234567...234567890123456789\" is no number"}}) {
    DiscreteTable table;
    std::string error;
    EXPECT_FALSE(table.Parse(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

// A table that cannot be read is named with the reason.
TEST(DiscreteTable, AFileThatCannotBeReadIsNamedWithWhy) {
  corvant::testing::TempDir dir;
  const std::string fifo = (dir.Path() / "fifo.table").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string file;
    std::string error;
  };
  for (const Case& c : {Case{(dir.Path() / "gone.table").string(), "the file does not exist"},
                        Case{dir.Path().string(), "it is a folder"},
                        Case{fifo, "it is no regular file (a FIFO, a device or a socket)"},
                        Case{"/dev/zero", "it is no regular file (a FIFO, a device or a socket)"},
                        Case{dir.WriteFile("huge.table", std::string(DiscreteTable::kMaxFileSize + 1, '1')).string(),
                             "it is larger than 1048576 bytes"}}) {
    DiscreteTable table;
    std::string error;
    EXPECT_FALSE(table.Read(c.file, error)) << c.file;
    EXPECT_EQ(error, "cannot read " + c.file + ": " + c.error);
  }
}

TEST(GoalError, IsTheRelativeDistanceToTheBandAndZeroInside) {
  struct Case {
    GoalBand band;
    double measured;
    double deviation;
    double relative;
  };
  // Inside the band the error is 0. Outside, the deviation is the distance to the nearer bound,
  // signed, and relative is that distance over the bound, so 10 / 1000 gives 0.01. Against a bound
  // of 0 the relative error equals the deviation.
  for (const Case& c : {Case{{1000.0, 1000.0}, 1010, 10, 0.01},
                        Case{{1000.0, 1000.0}, 990, -10, -0.01},
                        Case{{900.0, 1100.0}, 1000, 0, 0},
                        Case{{{}, 2.0}, 3, 1, 0.5},
                        Case{{-2.0, {}}, -3, -1, -0.5},
                        Case{{0.0, 0.0}, 0.25, 0.25, 0.25}}) {
    GoalError error = BandError(c.band, c.measured);
    EXPECT_DOUBLE_EQ(error.deviation, c.deviation) << c.measured;
    EXPECT_DOUBLE_EQ(error.relative, c.relative) << c.measured;
  }
}

TEST(SpecificationScore, AGoalIsMetWithinAMillionthOfItsBound) {
  struct Case {
    GoalBand band;
    double measured;
    bool met;
  };
  // 7.2e-5 over 40e3 is 1.8e-9 relative, and is met. 2e-6 relative, on either side, is not.
  // 2.0000001 against an upper bound of 2 is 5e-8 relative, and is met.
  for (const Case& c : {Case{{40e3, 40e3}, 40e3 + 7.2e-5, true}, Case{{40e3, 40e3}, 40e3 * (1 + 2e-6), false},
                        Case{{40e3, 40e3}, 40e3 * (1 - 2e-6), false}, Case{{900.0, 1100.0}, 1000, true},
                        Case{{{}, 2.0}, 2.0000001, true}, Case{{{}, 2.0}, 2.1, false}}) {
    SpecificationGoal goal;
    goal.band = c.band;
    Measured measured;
    measured.ok = true;
    measured.value = c.measured;
    EXPECT_EQ(Score(goal, measured, std::nullopt).met, c.met) << c.measured;
  }
}

TEST(CurveFitError, TheFourModesOnALineOffsetByAStep) {
  // The reference is y = x on 0..4; the simulation is y = x + 0.4 on 0..4 in
  // eight steps, so every point is off by 0.4 (10 % of the reference's peak).
  Curve reference{{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}};
  Curve simulated;
  for (int i = 0; i <= 8; ++i) {
    simulated.x.push_back(i * 0.5);
    simulated.y.push_back(i * 0.5 + 0.4);
  }
  std::string why;
  for (CurveFitMode mode : {CurveFitMode::ReferenceOnly, CurveFitMode::SimulationAlso, CurveFitMode::WeightReference,
                            CurveFitMode::Legacy}) {
    CurveFitResult fit;
    ASSERT_TRUE(CurveFitError(simulated, reference, mode, false, fit, why)) << why;
    // Legacy takes each point relative to its own value: 0.4/4 (at the zero
    // reference, relative to the peak), 0.4/1, 0.4/2, 0.4/3, 0.4/4.
    double expected = mode == CurveFitMode::Legacy ? std::sqrt((0.01 + 0.16 + 0.04 + 0.16 / 9 + 0.01) / 5) : 0.1;
    EXPECT_NEAR(fit.error, expected, 1e-12) << static_cast<int>(mode);
    ASSERT_EQ(fit.residuals.size(), CurveFitResidualCount(reference, mode));
    double squares = 0;
    for (double r : fit.residuals) squares += r * r;
    // The residuals' sum of squares equals the square of the error, so the error is the root of
    // that sum.
    EXPECT_NEAR(squares, fit.error * fit.error, 1e-12) << "the residuals split the error";
  }
}

TEST(CurveFitError, WeightingBalancesDenseAndSparseSets) {
  // Two reference points off by 1, forty simulated points matching inside:
  // weighted, the reference half counts as much as the simulated half.
  Curve reference{{0, 40}, {1, 1}};
  Curve simulated;
  for (int i = 0; i <= 40; ++i) {
    simulated.x.push_back(i);
    simulated.y.push_back(i == 0 || i == 40 ? 0 : 1);
  }
  std::string why;
  CurveFitResult plain;
  CurveFitResult weighted;
  ASSERT_TRUE(CurveFitError(simulated, reference, CurveFitMode::SimulationAlso, false, plain, why));
  ASSERT_TRUE(CurveFitError(simulated, reference, CurveFitMode::WeightReference, false, weighted, why));
  // Unweighted, all 43 points count alike: the 2 reference points and the 2 simulated end points
  // are each off by 1, giving 4/43.
  EXPECT_NEAR(plain.error * plain.error, 4.0 / 43, 1e-12);
  // Weighted, the reference set's mean square (2/2) and the simulated set's (2/41) each count for
  // half.
  EXPECT_NEAR(weighted.error * weighted.error, 0.5 * (2.0 / 2 + 2.0 / 41), 1e-12);
}

TEST(CurveFitError, InterpolatesOverTheLogarithmOfFrequency) {
  Curve reference{{100}, {2}};
  Curve simulated{{10, 1000}, {1, 3}};
  std::string why;
  CurveFitResult fit;
  ASSERT_TRUE(CurveFitError(simulated, reference, CurveFitMode::ReferenceOnly, true, fit, why));
  // On a linear axis, 100 would interpolate to about 1.18 rather than 2, and the error would not
  // be 0.
  EXPECT_NEAR(fit.error, 0, 1e-12) << "100 Hz lies halfway between 10 Hz and 1 kHz on a logarithmic axis";
}

TEST(CurveFitError, RefusesCurvesWithoutCommonGroundOrOrder) {
  std::string why;
  CurveFitResult fit;
  // The x ranges 0..1 and 2..3 do not overlap.
  EXPECT_FALSE(CurveFitError({{0, 1}, {0, 1}}, {{2, 3}, {0, 1}}, CurveFitMode::ReferenceOnly, false, fit, why));
  // A simulation whose x falls is refused.
  EXPECT_FALSE(CurveFitError({{1, 0}, {0, 1}}, {{0, 1}, {0, 1}}, CurveFitMode::ReferenceOnly, false, fit, why));
  Curve downwards{{3, 2, 1}, {30, 20, 10}};
  // MakeAscending reverses a falling curve, and y moves with its x.
  ASSERT_TRUE(MakeAscending(downwards));
  EXPECT_EQ(downwards.x, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(downwards.y, (std::vector<double>{10, 20, 30}));
}

}  // namespace
}  // namespace corvant::server::opt
