// The runs read from the Monte Carlo settings, and the statistics texts of a
// measurement.

#include <gtest/gtest.h>

#include <cfloat>

#include "server/engines/montecarlo/MonteCarloPlan.h"
#include "server/engines/montecarlo/SpecificationStatistics.h"

namespace corvant::server::montecarlo {
namespace {

// One row of the plan table: the three settings texts, where a null pointer leaves that setting
// unset, and the status expected from ReadMonteCarloPlan. When that status is 0, the row also
// gives the plan it must fill and whether the starting run is set aside with a note.
struct PlanCase {
  const char* runs;
  const char* seed;
  const char* start;
  int status;
  std::uint64_t expectedRuns, expectedSeed, expectedFirst;
  bool startIgnored;
};

TEST(ReadMonteCarloPlan, ReadsRunsSeedAndStartingRun) {
  // Traced rows: "1k" gives 1000 runs, and an unset seed gives 1. A starting run of "0" or "2.5"
  // falls back to run 1 with a note, while "" or " " falls back to run 1 silently. Runs that are
  // unset, zero, negative, fractional, above 1000000 or not a number fail, with their own codes;
  // so does a seed of -1 or 2147483648.
  const PlanCase cases[] = {
      {"100", "5", "1", 0, 100, 5, 1, false},
      {"1k", "0", "20", 0, 1000, 0, 20, false},
      {"10", nullptr, nullptr, 0, 10, 1, 1, false},
      {"10", "1", "0", 0, 10, 1, 1, true},
      {"10", "1", "2.5", 0, 10, 1, 1, true},
      {"10", "1", "", 0, 10, 1, 1, false},
      {"10", "1", " ", 0, 10, 1, 1, false},
      {nullptr, "1", "1", 10322, 0, 0, 0, false},
      {"0", "1", "1", 10330, 0, 0, 0, false},
      {"-5", "1", "1", 10330, 0, 0, 0, false},
      {"1.5", "1", "1", 10330, 0, 0, 0, false},
      {"1000001", "1", "1", 10330, 0, 0, 0, false},
      {"many", "1", "1", 10330, 0, 0, 0, false},
      {"10", "-1", "1", 10333, 0, 0, 0, false},
      {"10", "2147483648", "1", 10333, 0, 0, 0, false},
  };
  for (const PlanCase& c : cases) {
    CMonteSettings settings;
    if (c.runs) settings.setNumOfRuns(c.runs);
    if (c.seed) settings.setSeed(c.seed);
    if (c.start) settings.setStartingRunNum(c.start);
    MonteCarloPlan plan;
    PlanProblems problems = ReadMonteCarloPlan(settings, plan);
    SCOPED_TRACE(std::string(c.runs ? c.runs : "-") + " " + (c.seed ? c.seed : "-") + " " + (c.start ? c.start : "-"));
    EXPECT_EQ(problems.status, c.status);
    // A nonzero status and a non-empty error text must always come together.
    EXPECT_EQ(problems.status != 0, !problems.error.empty());
    // After a refusal the plan's contents are not checked at all.
    if (c.status != 0) continue;
    EXPECT_EQ(plan.runs, c.expectedRuns);
    EXPECT_EQ(plan.seed, c.expectedSeed);
    EXPECT_EQ(plan.firstRun, c.expectedFirst);
    EXPECT_EQ(!problems.startingRunProblem.empty(), c.startIgnored);
  }
}

// The text starts as "<unset>", so a getter that leaves its argument untouched shows differently
// from one that writes an empty string. The getter's int result is ignored.
std::string TextOrUnset(int (CMonteSpecification::*getter)(std::string&) const,
                        const CMonteSpecification& specification) {
  std::string text = "<unset>";
  (specification.*getter)(text);
  return text;
}

TEST(SetStatistics, FiguresOverTheValidRunsWithTheCursorsOfTheProgram) {
  CMonteSpecification specification;
  // FLT_MIN and DBL_MAX count as runs that gave no value. The eight others, 2, 4, 4, 4, 5, 5, 7
  // and 9, sum to 40, so the mean is 5. Their squared deviations sum to 32, and 32 / 8 = 4 gives a
  // deviation of 2; that is the population form, dividing by n. The two middle values, 4 and 5,
  // give a median of 4.5.
  specification.setResults({2, 4, 4, 4, 5, 5, 7, 9, FLT_MIN, DBL_MAX});
  specification.setMin("3");
  specification.setMax("6k");
  SetStatistics(specification);
  EXPECT_EQ(TextOrUnset(&CMonteSpecification::mean, specification), "5");
  EXPECT_EQ(TextOrUnset(&CMonteSpecification::stdDev, specification), "2");
  EXPECT_EQ(TextOrUnset(&CMonteSpecification::median, specification), "4.5");
  EXPECT_EQ(TextOrUnset(&CMonteSpecification::yield, specification), "70.000000%")
      << "7 of the 10 runs from 3 to 6000: the two without a value are no pass";
  EXPECT_EQ(TextOrUnset(&CMonteSpecification::sigma3, specification), "100.000000%");
  EXPECT_EQ(TextOrUnset(&CMonteSpecification::min, specification), "3") << "the cursors stay the program's";
}

TEST(SetStatistics, EmptyCursorsStandHalfAPercentBeyondTheExtremeRuns) {
  CMonteSpecification specification;
  // With no cursors set, the unsorted runs give a lowest of -4 and a highest of 3. Each cursor
  // moves by half a percent of that run's size in the upward direction. Only 1, 2 and 3 fall
  // inside, so 3 of 4 runs pass.
  specification.setResults({-4, 2, 1, 3});
  SetStatistics(specification);
  EXPECT_EQ(TextOrUnset(&CMonteSpecification::yield, specification), "75.000000%")
      << "the lower cursor -3.98 leaves -4 outside, the upper 3.015 takes 3";
  // The derived cursors are only used for the yield; they are not written back into the
  // specification.
  EXPECT_EQ(TextOrUnset(&CMonteSpecification::min, specification), "<unset>");
}

// Runs that all gave no value: none passed, and there is nothing else to say.
TEST(SetStatistics, WithoutValidRunsTheYieldIsNoughtAndEveryOtherFigureEmpty) {
  // The earlier mean shows that SetStatistics overwrites stale figures rather than leaving them in
  // place.
  CMonteSpecification specification;
  specification.setMean("12");
  specification.setResults({FLT_MIN, DBL_MAX});
  SetStatistics(specification);
  EXPECT_EQ(TextOrUnset(&CMonteSpecification::yield, specification), "0.000000%");
  for (auto getter : {&CMonteSpecification::mean, &CMonteSpecification::stdDev, &CMonteSpecification::median,
                      &CMonteSpecification::sigma3, &CMonteSpecification::sigma6}) {
    // The expected text is "" and not "<unset>": the figures are written out as empty.
    EXPECT_EQ(TextOrUnset(getter, specification), "");
  }
}

}  // namespace
}  // namespace corvant::server::montecarlo
