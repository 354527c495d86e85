// The checks of a sweep while it is edited and when it is accepted, and the
// live step count.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "pplot/sweep/SweepChecks.h"
#include "pplot/sweep/SweepCount.h"

namespace corvant::pplot {
namespace {

// Passed as the step or value limit to every check in this file, unless a case passes its own.
constexpr int kLimit = 1000;

// Marks the entry as given, unlike kEmpty, which keeps SweepEntry's default member values.
SweepEntry Given(double value) { return {true, value}; }
constexpr SweepEntry kEmpty{};

// What a check told, as one text: the message (with "+limit" when the limit
// fills it) or the step text's number, and the field.
std::string Told(const SweepIssue& issue) {
  // An issue with no message and no step text prints as "nothing", whatever valid says.
  if (issue.IsEmpty()) return "nothing";
  // A nonzero message wins over the step text. For example, message 2056 with withLimit set gives
  // "2056+limit".
  std::string text = issue.message != 0 ? std::to_string(issue.message) + (issue.withLimit ? "+limit" : "")
                                        : "step text " + std::to_string(issue.stepSize);
  // A field is appended only when the issue names one, so "2163" for an empty start carries no "
  // at ...".
  return issue.field != kNoField ? text + " at " + std::to_string(issue.field) : text;
}

// Each case runs the same entries through the check as if the named field were being edited. The
// same entries can tell different things by field: {1,10,0} is invalid at both the step and the
// start fields, but only the step field reports a message.
TEST(SweepChecks, LinearWhileEditing) {
  struct Case {
    LinearEntries entries;
    int field;
    bool valid;
    const char* told;
  } cases[] = {
      {{Given(1), Given(10), Given(1)}, kStepField, true, "nothing"},
      {{Given(10), Given(1), Given(-1)}, kStartField, true, "nothing"},
      {{Given(1), Given(10), Given(-1)}, kStepField, false, "2057 at 1017"},
      {{Given(10), Given(1), Given(1)}, kEndField, false, "2057 at 1015"},
      {{Given(0), Given(10), Given(20)}, kEndField, false, "step text 1 at 1015"},
      {{Given(10), Given(0), Given(-20)}, kEndField, false, "step text 2 at 1015"},
      {{Given(0), Given(2000), Given(1)}, kEndField, false, "2056+limit at 1015"},
      {{Given(0), Given(1000), Given(1)}, kEndField, true, "nothing"},
      {{Given(1), Given(10), Given(0)}, kStepField, false, "2048 at 1017"},
      {{Given(1), Given(10), Given(0)}, kStartField, false, "nothing"},
      {{kEmpty, Given(10), Given(1)}, kStartField, false, "2163"},
      {{kEmpty, Given(10), Given(0)}, kStepField, false, "2048 at 1017"},
      {{Given(5), Given(5), Given(1)}, kEndField, false, "2057 at 1015"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.entries.start.value) + " " + std::to_string(c.entries.end.value) + " " +
                 std::to_string(c.entries.step.value) + " field " + std::to_string(c.field));
    // The field tells the check which entry the user is on; the limit caps the number of steps.
    const EditingCheck check = CheckLinearWhileEditing(c.entries, c.field, kLimit);
    EXPECT_EQ(check.valid, c.valid);
    EXPECT_EQ(Told(check.issue), c.told);
  }
}

// A range that crosses or touches 0 is reported at once, even when the other end is not yet typed.
// {0, empty, 10} at the start field still tells a message, though without a field.
TEST(SweepChecks, LogarithmicWhileEditingRefusesRangesThroughZeroAtOnce) {
  struct Case {
    LogarithmicEntries entries;
    int field;
    bool valid;
    const char* told;
  } cases[] = {
      {{Given(1), Given(1000), 10}, kLogEndField, true, "nothing"},
      {{Given(-10), Given(-2), 10}, kLogStartField, true, "nothing"},
      {{Given(0), Given(10), 10}, kLogEndField, false, "2052 at 1019"},
      {{Given(0), kEmpty, 10}, kLogStartField, false, "2058"},
      {{Given(1), Given(0), 10}, kPointsField, false, "2053 at 1021"},
      {{Given(-1), Given(10), 10}, kLogEndField, false, "2054 at 1019"},
      {{Given(1), Given(-10), 10}, kLogStartField, false, "2084 at 1021"},
      {{Given(10), Given(1), 10}, kLogEndField, false, "2055 at 1021"},
      {{Given(10), Given(1), 10}, kPointsField, false, "nothing"},
      {{Given(1), Given(10), 0}, kPointsField, false, "2059+limit at 1023"},
      {{Given(1), Given(10), 1001}, kPointsField, false, "2059+limit at 1023"},
      {{Given(1), Given(10), 1001}, kLogEndField, false, "nothing"},
      {{Given(1), Given(10), 0}, kLogEndField, false, "2058"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.entries.start.value) + " " + std::to_string(c.entries.end.value) + " " +
                 std::to_string(c.entries.points) + " field " + std::to_string(c.field));
    // Matches the linear call above: the entries, the field being edited and the limit.
    const EditingCheck check = CheckLogarithmicWhileEditing(c.entries, c.field, kLimit);
    EXPECT_EQ(check.valid, c.valid);
    EXPECT_EQ(Told(check.issue), c.told);
  }
}

// These checks run on whole sweeps as accepted, not on entries being typed, so no field is being
// edited.
TEST(SweepChecks, AcceptedSweeps) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    SweepIssue issue;
    const char* told;
  } cases[] = {
      {"empty list", CheckDiscreteSweep(0, kLimit), "2046"},
      {"full list", CheckDiscreteSweep(1000, kLimit), "nothing"},
      {"list past the limit", CheckDiscreteSweep(1001, kLimit), "2047+limit"},
      {"step 0", CheckLinearSweep(1, 10, 0, kLimit), "2048 at 1017"},
      {"falling", CheckLinearSweep(10, 1, -1, kLimit), "nothing"},
      {"steps at the limit", CheckLinearSweep(0, 1000, 1, kLimit), "nothing"},
      {"steps past the limit", CheckLinearSweep(0, 1001, 1, kLimit), "2049+limit"},
      {"step away from the end", CheckLinearSweep(1, 10, -1, kLimit), "2057"},
      {"step away, far beyond the limit", CheckLinearSweep(0, 1, -1e-300, kLimit), "2057"},
      {"no whole step", CheckLinearSweep(0, 10, 20, kLimit), "2057"},
      {"no end", CheckLinearSweep(0, inf, 1, kLimit), "2049+limit"},
      {"points 0", CheckLogarithmicSweep(1, 10, 0, kLimit), "2051 at 1023"},
      {"start 0", CheckLogarithmicSweep(0, 10, 10, kLimit), "2052 at 1019"},
      {"end 0", CheckLogarithmicSweep(1, 0, 10, kLimit), "2053 at 1021"},
      {"start below 0", CheckLogarithmicSweep(-10, -2, 10, kLimit), "2054 at 1019"},
      {"end below 0", CheckLogarithmicSweep(1, -2, 10, kLimit), "2084 at 1021"},
      {"end not above start", CheckLogarithmicSweep(10, 10, 10, kLimit), "2055 at 1019"},
      {"points past the limit", CheckLogarithmicSweep(1, 10, 1001, kLimit), "2056+limit"},
      {"log sweep", CheckLogarithmicSweep(1, 1000, 10, kLimit), "nothing"},
      {"limit 0 refuses every sweep", CheckDiscreteSweep(1, 0), "2047+limit"},
  };
  for (const Case& c : cases) EXPECT_EQ(Told(c.issue), c.told) << c.name;
}

// For a discrete sweep the count comes from listCount, not from the points.
TEST(SweepChecks, LiveStepCount) {
  struct Case {
    int kind;
    std::vector<double> points;
    std::size_t listCount;
    std::size_t count;
    bool stands;
    bool shown;
  } cases[] = {
      {kDiscreteSweep, {}, 1, 1, true, true},
      {kLinearSweep, {1, 10, 1}, 0, 10, true, true},
      {kLinearSweep, {1, 10, -1}, 0, 0, false, false},
      {kLinearSweep, {0, 2000, 1}, 0, 1001, false, false},
      {kLinearSweep, {0, 998, 1}, 0, 999, true, true},
      {kLinearSweep, {0, 999, 1}, 0, 1000, true, false},
      {kDecadeSweep, {-10, -2, 10}, 0, 8, true, true},
      {kDecadeSweep, {0, 10, 10}, 0, 0, true, false},
      {kOctaveSweep, {-1, 10, 10}, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    const StepCount count = CountStepsWhileEditing(c.kind, c.points, c.listCount, kLimit);
    EXPECT_EQ(count.count, c.count) << c.kind;
    EXPECT_EQ(count.stands, c.stands) << c.kind;
    // ShowsStepCount depends only on the count and the limit, so a count of 0 is hidden as well.
    EXPECT_EQ(ShowsStepCount(count.count, kLimit), c.shown) << c.kind;
  }
}

// Pins the exact wording of the two step-size texts, one for a rising range and one for a falling
// range.
TEST(SweepChecks, StepSizeTexts) {
  EXPECT_STREQ(GetStepSizeText(kStepAboveRiseText),
               "Step size should be less than or equal to difference between End Value and Start Value");
  EXPECT_STREQ(GetStepSizeText(kStepBelowFallText),
               "Step size should be greater than or equal to difference between End Value and Start Value");
}

}  // namespace
}  // namespace corvant::pplot
