/*
 * Checks MakeSmokeRecord, which turns a RatingCheck into a CSmokeResultsData. A RatingCheck holds
 * a rating, a derating factor, the limited figures, and either measured stress or a reason. The
 * record's percentages are of the derated maximum. Its status is empty, a Warning above the
 * derated maximum, or a Fatal above the rating itself.
 */
#include "server/engines/smoke/SmokeRecord.h"

#include <gtest/gtest.h>

#include "server/engines/smoke/RatingMeasures.h"

namespace corvant::server {
namespace {

std::string Status(const CSmokeResultsData& record) {
  std::string text;
  record.getErrorString(text);
  return text;
}

// A resistor with a power rating, its power p(t) = sin^2 W: peak 1 W,
// average 1/2 W, RMS sqrt(3/8) W.
RatingCheck SinePower(double rating, double factor) {
  // Only the average is limited; the stress holds peak, average and RMS in that order.
  RatingCheck check{"R1", "PDM", "Power dissipation", rating, factor, kAverageFigure, StressValues{}, {}};
  check.stress = StressValues{1.0, 0.5, std::sqrt(3.0 / 8)};
  return check;
}

TEST(SmokeRecord, PercentagesAreOfTheDeratedMaximum) {
  CSmokeResultsData record = MakeSmokeRecord(SinePower(1.0, 0.55));
  double value = 0;
  unsigned mask = 0;
  record.getMaxOpValue(value);
  EXPECT_EQ(value, 1.0);
  record.getMaxOpMask(mask);
  EXPECT_EQ(mask, unsigned(kAverageFigure));
  record.getPeakDeratedMax(value);
  EXPECT_DOUBLE_EQ(value, 0.55);
  record.getPeakPercent(value);
  EXPECT_NEAR(value, 100 / 0.55, 1e-9);  // 181.82 %
  record.getAveragePercent(value);
  EXPECT_NEAR(value, 50 / 0.55, 1e-9);  // 90.91 %
  record.getRMSPercent(value);
  EXPECT_NEAR(value, std::sqrt(3.0 / 8) * 100 / 0.55, 1e-9);  // 111.35 %
  EXPECT_EQ(Status(record), "") << "only the average is limited, and it is within the derated maximum";
}

TEST(SmokeRecord, AWarningAboveTheDeratedMaximumAndAFatalAboveTheRating) {
  // 0.8 x 0.55 = 0.44, and 0.5 / 0.44 gives 113.6 %, a warning. With a 0.4 rating the 0.5 average
  // exceeds the rating itself, so the status is Fatal and gives the raw value.
  EXPECT_EQ(Status(MakeSmokeRecord(SinePower(0.8, 0.55))), "Warning: above the derated maximum 0.44: average 113.6%.");
  EXPECT_EQ(Status(MakeSmokeRecord(SinePower(0.4, 0.55))), "Fatal: above the rated maximum 0.4: average 0.5.");
  // The peak of 1 exceeds 0.9 but the RMS of 0.612 does not, so only the peak is named.
  RatingCheck peakAndRms = SinePower(0.9, 1);
  peakAndRms.mask = kPeakFigure | kRmsFigure;
  EXPECT_EQ(Status(MakeSmokeRecord(peakAndRms)), "Fatal: above the rated maximum 0.9: peak 1.");
  // A zero factor leaves no allowance; the percentage becomes kOverAnyLimitPercent instead of a
  // division by zero.
  RatingCheck zero = SinePower(1, 0);
  CSmokeResultsData none = MakeSmokeRecord(zero);
  double percent = 0;
  none.getAveragePercent(percent);
  EXPECT_EQ(percent, kOverAnyLimitPercent);
  EXPECT_EQ(Status(none), "Warning: above the derated maximum 0: average no allowance.");
}

TEST(SmokeRecord, AnUnmeasuredRatingLimitsNothingAndSaysWhy) {
  RatingCheck check{"Q1", "TJ", "Junction temperature", 150, 1, 0, std::nullopt, "the simulation gives no temperatures"};
  CSmokeResultsData record = MakeSmokeRecord(check);
  // Starts at 7 so that a getter writing nothing could not pass as 0.
  unsigned mask = 7;
  record.getMaxOpMask(mask);
  EXPECT_EQ(mask, 0u);
  EXPECT_EQ(Status(record), "Warning: not checked: the simulation gives no temperatures.");
}

}  // namespace
}  // namespace corvant::server
