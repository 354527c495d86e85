/*
 * Checks CQXMonteCarloData and CQXMonteCarloSettings through their getters and setters. Runs are
 * plain doubles, and FLT_MIN, DBL_MAX, NaN and infinities mark runs without a value. Most tests
 * build a record with WithRuns, set the cursors as text, then call the cursor fills,
 * GetResultsInCursorRange, ComputeYield or ComputeStatistics and compare both the numbers and
 * their text forms. The range cache belongs to each object and is not carried by copies.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "model/QXMonteCarloData.h"
#include "model/QXMonteCarloSettings.h"

namespace {

// FLT_MIN widened to double is the value every unset number holds; a run equal to it counts as
// having no value.
constexpr double kUnset = FLT_MIN;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Takes the runs by value and moves them in, leaving cursors and statistics at their defaults.
CQXMonteCarloData WithRuns(std::vector<double> runs) {
  CQXMonteCarloData record;
  record.SetResults(std::move(runs));
  return record;
}

TEST(MonteCarloData, Defaults) {
  CQXMonteCarloData record;
  EXPECT_EQ(record.GetState(), 1);
  EXPECT_EQ(record.GetSeverity(true), 1024);
  EXPECT_EQ(record.GetNotes(), "Okay");
  // Each statistic starts unset at FLT_MIN with 14 digits of precision.
  for (CZWDoubleEx* number : {&record.GetMin(), &record.GetMax(), &record.GetYield(), &record.GetMean(),
                              &record.GetStdDev(), &record.Get3Sigma(), &record.Get6Sigma(), &record.GetMedian()}) {
    EXPECT_EQ(number->GetValue(), kUnset);
    EXPECT_EQ(number->GetPrecision(), 14);
  }
  EXPECT_EQ(record.GetMinText(), "");
  EXPECT_TRUE(record.GetResults().empty());
}

// Empty cursors take a value just outside the extreme valid runs, so that
// every run lies between them whatever its sign.
TEST(MonteCarloData, CursorFillEnclosesTheRuns) {
  struct Case {
    const char* name;
    std::vector<double> runs;
    double min;
    double max;
  };
  // An empty cursor moves outward by half a percent of the extreme's magnitude: 2 gives 2 × 0.995
  // = 1.99 and 4 gives 4 × 1.005 = 4.02, while -4 gives -4 × 1.005 = -4.02 and -2 gives -1.99.
  // Zero stays 0.0.
  const Case cases[] = {
      {"positive runs", {2.0, 4.0}, 1.99, 4.02},
      {"a negative smallest run", {-4.0, 2.0}, -4.02, 2.01},
      {"negative runs only", {-4.0, -2.0}, -4.02, -1.99},
      {"a zero extreme is a run like any other", {0.0, 5.0}, 0.0, 5.025},
      {"markers are no extremes", {2.0, 4.0, FLT_MIN, DBL_MAX}, 1.99, 4.02},
      {"NaN and infinities are no extremes", {kNaN, -kInf, 3.0, kInf}, 2.985, 3.015},
      {"no valid run leaves both empty", {FLT_MIN, DBL_MAX, kNaN}, kUnset, kUnset},
      {"no run leaves both empty", {}, kUnset, kUnset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQXMonteCarloData record = WithRuns(c.runs);
    EXPECT_DOUBLE_EQ(record.GetMinValue(), c.min);
    EXPECT_DOUBLE_EQ(record.GetMaxValue(), c.max);
    // Rechecks the enclosing property for every valid run, skipping the same markers the record
    // ignores.
    for (double run : c.runs) {
      if (std::isfinite(run) && run != FLT_MIN && run != DBL_MAX) {
        EXPECT_LE(record.GetMinValue(), run);
        EXPECT_GE(record.GetMaxValue(), run);
      }
    }
  }
}

// Filling only touches an unset cursor, so cursors set from text survive along with their 14-digit
// precision.
TEST(MonteCarloData, CursorFillKeepsAGivenCursor) {
  CQXMonteCarloData record = WithRuns({-4.0, 2.0});
  record.SetMin("-1");
  record.SetMax("1");
  record.FillCursorMinFromResults();
  record.FillCursorMaxFromResults();
  EXPECT_EQ(record.GetMinValue(), -1.0);
  EXPECT_EQ(record.GetMaxValue(), 1.0);
  EXPECT_EQ(record.GetMin().GetPrecision(), 14);
}

TEST(MonteCarloData, ValuesBetweenTheCursorsAreValidRunsOnly) {
  // Cursor ends are inclusive: with min "1" the run 1.0 is kept, -2.0 is dropped, and FLT_MIN and
  // NaN never appear.
  CQXMonteCarloData record = WithRuns({1.0, FLT_MIN, 3.0, DBL_MAX, 5.0, kNaN, -2.0});
  record.SetMin("1");
  // An unset maximum leaves the range open upward, where the DBL_MAX marker is.
  EXPECT_EQ(record.GetResultsInCursorRange(), (std::vector<double>{1.0, 3.0, 5.0}));
  record.SetMax("3");
  EXPECT_EQ(record.GetResultsInCursorRange(), (std::vector<double>{1.0, 3.0}));
  // The same address twice shows the range is held in the record and returned by reference, not
  // rebuilt into a new vector on each call.
  EXPECT_EQ(&record.GetResultsInCursorRange(), &record.GetResultsInCursorRange());
}

TEST(MonteCarloData, YieldIsAPercentOfAllRuns) {
  struct Case {
    const char* name;
    std::vector<double> runs;
    const char* min;
    const char* max;
    double yield;
  };
  // Yield divides passes by every run, markers included, and keeps six decimals: 2 of 7 gives
  // 28.571429, and 2 of 4 gives 50.
  const Case cases[] = {
      {"half of 1..4 between 2 and 3", {1, 2, 3, 4}, "2", "3", 50.0},
      // Not known to lie between the cursors: a run without a value is no pass.
      {"runs without a value count as outside", {1, 2, 3, 4, FLT_MIN, DBL_MAX, kNaN}, "2", "3", 28.571429},
      {"no run gave a value", {FLT_MIN, DBL_MAX}, "0", "1", 0.0},
      {"no run between the cursors", {1, 2}, "5", "6", 0.0},
      {"every run", {-1, 0, 1}, "-1", "1", 100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQXMonteCarloData record = WithRuns(c.runs);
    record.SetMin(c.min);
    record.SetMax(c.max);
    // ComputeYield returns the same text GetYieldText shows afterwards; a whole number prints
    // without decimals, as "50%".
    const CString text = record.ComputeYield();
    EXPECT_DOUBLE_EQ(record.GetYield().GetValue(), c.yield);
    EXPECT_EQ(record.GetYield().GetUnit(), "%");
    EXPECT_EQ(text, record.GetYieldText());
  }
  CQXMonteCarloData half = WithRuns({1, 2, 3, 4});
  half.SetMin("2");
  half.SetMax("3");
  EXPECT_EQ(half.ComputeYield(), "50%");
}

TEST(MonteCarloData, StatisticsOfAllRunsAndOfTheRestrictedRange) {
  CQXMonteCarloData record = WithRuns({10.0, 1.0, FLT_MIN, 4.0, 2.0, DBL_MAX, 3.0});
  record.SetMin("1");
  record.SetMax("4");
  // With false, mean and median use all five valid runs: (10+1+4+2+3)/5 = 4, and the sorted
  // 1,2,3,4,10 has 3 in the middle. Each of those runs lies within three standard deviations of 4,
  // so 3Sigma is 100.
  record.ComputeStatistics(false);
  // Four of the seven runs; the two without a value are no pass.
  EXPECT_DOUBLE_EQ(record.GetYield().GetValue(), 57.142857);
  EXPECT_EQ(record.GetYield().GetUnit(), "%");
  EXPECT_DOUBLE_EQ(record.GetMean().GetValue(), 4.0);
  EXPECT_DOUBLE_EQ(record.GetMedian().GetValue(), 3.0);
  EXPECT_DOUBLE_EQ(record.Get3Sigma().GetValue(), 100.0);
  EXPECT_EQ(record.Get6Sigma().GetUnit(), "%");

  // With true, only 1,2,3,4 inside the cursors count, giving mean and median 2.5. The deviations
  // ±1.5 and ±0.5 give (2×2.25 + 2×0.25)/4 = 1.25, so the spread divides by n, not n-1. Yield
  // stays at 4 of 7 either way.
  record.ComputeStatistics(true);
  EXPECT_DOUBLE_EQ(record.GetYield().GetValue(), 57.142857);
  EXPECT_DOUBLE_EQ(record.GetMean().GetValue(), 2.5);
  EXPECT_DOUBLE_EQ(record.GetMedian().GetValue(), 2.5);
  EXPECT_DOUBLE_EQ(record.GetStdDev().GetValue(), std::sqrt(1.25));
}

TEST(MonteCarloData, StatisticsFillEmptyCursorsFirst) {
  CQXMonteCarloData record = WithRuns({-4.0, -2.0, -3.0});
  // No cursor was set, so ComputeStatistics first fills them by the usual rule, -4 to -4.02 and -2
  // to -1.99, and then counts all three runs as passes.
  record.ComputeStatistics(true);
  EXPECT_DOUBLE_EQ(record.GetMin().GetValue(), -4.02);
  EXPECT_DOUBLE_EQ(record.GetMax().GetValue(), -1.99);
  EXPECT_DOUBLE_EQ(record.GetYield().GetValue(), 100.0);
  EXPECT_DOUBLE_EQ(record.GetMean().GetValue(), -3.0);
}

TEST(MonteCarloData, StatisticsOfConstantAndOfFailedRuns) {
  CQXMonteCarloData constant = WithRuns({5.0, 5.0, 5.0});
  // A zero spread must still give 0 and "100%" rather than dividing by zero.
  constant.ComputeStatistics(false);
  EXPECT_EQ(constant.GetStdDev().GetValue(), 0.0);
  EXPECT_EQ(constant.GetStdDevText(), "0");
  EXPECT_EQ(constant.Get3SigmaText(), "100%") << "runs that do not spread all lie at the mean";
  EXPECT_EQ(constant.Get6SigmaText(), "100%");
  EXPECT_EQ(constant.GetMeanText(), "5");

  CQXMonteCarloData failed = WithRuns({FLT_MIN, DBL_MAX});
  failed.SetMin("0");
  failed.SetMax("1");
  EXPECT_EQ(failed.ComputeYield(), "0%") << "no run gave a value: none passed";
  // When no run has a value, yield is 0%, but mean, spread, median and both sigma texts stay empty
  // instead of showing numbers.
  failed.ComputeStatistics(false);
  EXPECT_EQ(failed.GetYieldText(), "0%");
  for (const CString& text : {failed.GetMeanText(), failed.GetStdDevText(), failed.GetMedianText(),
                              failed.Get3SigmaText(), failed.Get6SigmaText()}) {
    EXPECT_EQ(text, "");
  }
  CQXMonteCarloData none = WithRuns({});
  // An empty run list gives empty yield text rather than 0%, since there is nothing to divide by.
  EXPECT_EQ(none.ComputeYield(), "") << "no run, no yield";
}

TEST(MonteCarloData, CopiesLeaveTheRangeCacheBehind) {
  CQXMonteCarloData source = WithRuns({1.0, 2.0, 3.0});
  source.SetName("m1");
  source.SetProfileName(std::string("TRAN"));
  source.SetStartingRun("7");
  source.SetMin("1.5");
  source.SetState(0);
  source.SetSeverity(2);
  // Min 1.5 with no max keeps 2.0 and 3.0, and this call fills the source's cache before it is
  // copied.
  ASSERT_EQ(source.GetResultsInCursorRange().size(), 2u);

  const CQXMonteCarloData constructed(source);
  EXPECT_EQ(constructed.GetResults(), source.GetResults());
  CQXMonteCarloData target = WithRuns({9.0});
  target.SetMin("8");
  // Calling once fills the target's own cache, which holds {9.0} because min is 8.
  target.GetResultsInCursorRange();
  const std::vector<double>* targetCache = &target.GetResultsInCursorRange();
  // Assignment takes runs, names, starting run, cursor, state and severity. The reference taken
  // earlier still sees {9.0}, so the target's cache object is left in place. The full name joins
  // the lowercased profile and the name with "::".
  target = source;
  EXPECT_EQ(target.GetResults(), source.GetResults());
  EXPECT_EQ(*targetCache, std::vector<double>{9.0});  // the target's own cache stays as it was
  EXPECT_EQ(target.GetFullName(), "tran::m1");
  EXPECT_EQ(target.GetStartingRun(), "7");
  EXPECT_EQ(target.GetMinText(), source.GetMinText());
  EXPECT_EQ(target.GetState(), 0);
  EXPECT_EQ(target.GetSeverity(false), 2);
}

TEST(MonteCarloSettings, DefaultsAndCopies) {
  CQXMonteCarloSettings settings;
  EXPECT_EQ(settings.GetMultipleCores(), 1);
  EXPECT_EQ(settings.GetRuns(), "");
  for (double bound : {settings.GetRunsMin(), settings.GetStartingRunMin(), settings.GetSeedMin(),
                       settings.GetBinsMin()}) {
    // -2.2250738585072014e-308 is the negative of DBL_MIN; every lower bound starts there and
    // every upper bound at DBL_MAX.
    EXPECT_EQ(bound, -2.2250738585072014e-308);
  }
  for (double bound : {settings.GetRunsMax(), settings.GetStartingRunMax(), settings.GetSeedMax(),
                       settings.GetBinsMax()}) {
    EXPECT_EQ(bound, DBL_MAX);
  }
  // Copy assignment must carry fields of the record itself and of its nested data-collection
  // record alike.
  settings.SetRuns("100");
  settings.SetSeed("42");
  settings.SetBinsMax(50.0);
  settings.GetDataCollection().SetSaveMode(1);
  settings.SetMultipleCores(0);
  CQXMonteCarloSettings copy;
  copy = settings;
  EXPECT_EQ(copy.GetRuns(), "100");
  EXPECT_EQ(copy.GetSeed(), "42");
  EXPECT_EQ(copy.GetBinsMax(), 50.0);
  EXPECT_EQ(copy.GetDataCollection().GetSaveMode(), 1);
  EXPECT_EQ(copy.GetMultipleCores(), 0);
}

}  // namespace
