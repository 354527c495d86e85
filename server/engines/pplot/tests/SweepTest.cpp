// The values of one sweep, the nesting of several into runs, and the sweep
// table's text.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "server/engines/pplot/files/ValueTable.h"
#include "server/engines/pplot/sweep/SweepPlan.h"
#include "server/engines/pplot/sweep/SweepPoints.h"
#include "server/engines/pplot/tests/ListedParameter.h"

namespace corvant::server::pplot {
namespace {

using testing::ListedParameter;

// One sweep to check: the kind given to SweepValues, the text given to ParsePointList, and the
// values expected. An empty list means the pair of calls must fail and leave an error.
struct PointsCase {
  int kind;
  const char* points;
  std::vector<double> expected;  // empty: refused
};

TEST(SweepValues, GivesEachKindsPoints) {
  // The ratio between neighbours in a sweep with two points per decade, 10^(1/2). For example,
  // "1,100,2" expects 1, 3.162..., 10, 31.62..., 100.
  const double r10 = std::sqrt(10.0);
  const PointsCase cases[] = {
      {0, "3,1,2,1", {3, 1, 2, 1}},
      {0, "1k, 2.2k", {1000, 2200}},
      {1, "1k,5k,1k", {1000, 2000, 3000, 4000, 5000}},
      {1, "0,0.3,0.1", {0, 0.1, 0.2, 0.3}},
      {1, "10,1,-3", {10, 7, 4, 1}},
      {1, "0,10,4", {0, 4, 8}},
      {1, "5,5,1", {5}},
      {2, "1,100,2", {1, r10, 10, 10 * r10, 100}},
      {2, "1,5,2", {1, r10, 5}},
      {2, "100,1,1", {100, 10, 1}},
      {2, "-1,-100,1", {-1, -10, -100}},
      {2, "1,1000,1.4", {1, 10, 100, 1000}},
      {3, "1,16,1", {1, 2, 4, 8, 16}},
      {3, "1,8,2", {1, std::sqrt(2.0), 2, 2 * std::sqrt(2.0), 4, 4 * std::sqrt(2.0), 8}},
      {0, "", {}},
      {1, "1,10", {}},
      {1, "1,10,0", {}},
      {1, "1,10,-1", {}},
      {2, "0,10,5", {}},
      {2, "-1,10,5", {}},
      {3, "1,10,0", {}},
      {4, "1,2,3", {}},
      {0, "1,x", {}},
  };
  // The cases fix how each kind treats its end. A linear "0,10,4" stops at 8 because 12 would pass
  // 10. A logarithmic "1,5,2" still ends on 5, although 5 is off the sqrt(10) grid. A step of 1.4
  // per decade yields one point per decade here.
  for (const PointsCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + ": " + c.points);
    std::vector<double> points, values;
    std::string error;
    // SweepValues runs only when the text parsed, because of the &&. Both calls share one error
    // string, so a parse failure keeps its own message. The limit of 1000 is far above every case.
    bool ok = ParsePointList(c.points, points, error) && SweepValues(c.kind, points, 1000, values, error);
    EXPECT_EQ(ok, !c.expected.empty()) << error;
    // Failure and a non-empty error must always come together; a success must leave the error
    // empty.
    EXPECT_EQ(ok, error.empty()) << error;
    if (!ok) continue;
    ASSERT_EQ(values.size(), c.expected.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
      // The tolerance scales with the expected value. For an expected 0, as in "0,0.3,0.1", it is
      // zero, so the start must be exact.
      EXPECT_NEAR(values[i], c.expected[i], 1e-12 * std::fabs(c.expected[i]));
    }
    // Adding 0.1 three times gives 0.30000000000000004, not 0.3. The last value must therefore be
    // the end exactly as written, not a sum of steps.
    EXPECT_EQ(values.back(), c.expected.back()) << "the last value is the end as written";
  }
}

// The third argument is the most values a sweep may have. From 1 to 10 in steps of 1 gives 10
// values and passes; 1 to 11 gives 11 and is refused. A step of 1e-300 over a span of 1 would mean
// 1e300 values, so the count must be refused before any list is built.
TEST(SweepValues, RefusesMoreValuesThanTheLimit) {
  std::vector<double> values;
  std::string error;
  EXPECT_TRUE(SweepValues(1, {1, 10, 1}, 10, values, error));
  EXPECT_FALSE(SweepValues(1, {1, 11, 1}, 10, values, error));
  EXPECT_FALSE(SweepValues(1, {0, 1, 1e-300}, 1000, values, error)) << "no list of 1e300 values is made";
  EXPECT_FALSE(SweepValues(2, {1, 1e10, 1e300}, 1000, values, error));
  EXPECT_FALSE(SweepValues(0, {1, 2, 3}, 2, values, error));
}

// A level name is read without regard to case: "outer" gives 0 and "innerN" gives N. Anything else
// gives -1, including inner0, a missing or negative number, or trailing text.
TEST(SweepLevel, ReadsOuterAndInnerLevels) {
  EXPECT_EQ(SweepLevel("Outer"), 0);
  EXPECT_EQ(SweepLevel("inner1"), 1);
  EXPECT_EQ(SweepLevel("INNER12"), 12);
  for (const char* bad : {"", "inner", "inner0", "inner-1", "inner1x", "middle"}) EXPECT_EQ(SweepLevel(bad), -1) << bad;
}

// Twelve runs come from 3 values of r1, times 2 of PARAM, times 2 of c1. The trailing 0 given to
// r2 keeps it out of the plan.
TEST(SweepPlan, NestsTheSweepsOuterSlowest) {
  ObjectList<CPplotParameter> parameters;
  parameters.Add(ListedParameter("c1", "c", "inner2", 0, "1n,2n"));
  parameters.Add(ListedParameter("r1", "r", "Outer", 1, "1k,3k,1k"));
  parameters.Add(ListedParameter("r2", "r", "inner1", 0, "5k,6k", 0));
  parameters.Add(ListedParameter("PARAM", "vstep", "inner1", 0, "1,2"));
  SweepPlan plan;
  std::vector<ParameterProblem> problems;
  ASSERT_EQ(plan.Build(parameters, 1000, problems), 0);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(plan.RunCount(), 12u);
  // Parameters are ordered by level, not by the order they were added. c1, added first, is
  // innermost and comes last. The index is the position in the input list: r1 was added second, so
  // its index is 1.
  ASSERT_EQ(plan.Parameters().size(), 3u) << "r2 is off";
  EXPECT_EQ(plan.Parameters()[0].fullName, "r1::r");
  EXPECT_EQ(plan.Parameters()[0].index, 1u);
  EXPECT_EQ(plan.Parameters()[1].fullName, "PARAM::vstep");
  EXPECT_EQ(plan.Parameters()[2].fullName, "c1::c");
  // The outer level changes slowest. Each r1 value holds for 2 x 2 = 4 runs, while inner2
  // alternates on every run.
  EXPECT_EQ(plan.RunValuesOf(0), (std::vector<double>{1e3, 1e3, 1e3, 1e3, 2e3, 2e3, 2e3, 2e3, 3e3, 3e3, 3e3, 3e3}));
  EXPECT_EQ(plan.RunValuesOf(1), (std::vector<double>{1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2}));
  EXPECT_EQ(plan.RunValuesOf(2), (std::vector<double>{1e-9, 2e-9, 1e-9, 2e-9, 1e-9, 2e-9, 1e-9, 2e-9, 1e-9, 2e-9,
                                                      1e-9, 2e-9}));
}

TEST(SweepPlan, RefusesTooManyRunsNoParametersAndInvalidOnes) {
  std::vector<ParameterProblem> problems;
  SweepPlan plan;
  ObjectList<CPplotParameter> parameters;
  parameters.Add(ListedParameter("r1", "r", "outer", 1, "1,10,1"));
  parameters.Add(ListedParameter("r2", "r", "inner1", 1, "1,10,1"));
  EXPECT_EQ(plan.Build(parameters, 100, problems), 0);
  // Ten values times ten values makes 100 runs, so a limit of 99 refuses the plan. A refused Build
  // leaves no runs.
  EXPECT_EQ(plan.Build(parameters, 99, problems), 10354) << "10 x 10 runs";
  EXPECT_EQ(plan.RunCount(), 0u);
  // One parameter alone that takes more values than a sweep may run.
  EXPECT_EQ(plan.Build(parameters, 9, problems), 10354);
  // With a limit of 9, each ten-value parameter is too long on its own, so each gets its own
  // problem.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].reason, "r1::r: the sweep has more than 9 values");
  ObjectList<CPplotParameter> longAndBroken;
  longAndBroken.Add(ListedParameter("r1", "r", "outer", 1, "1,100,1"));
  longAndBroken.Add(ListedParameter("r2", "r", "inner1", 1, "1,10,0"));
  // r1's 100 values exceed the limit of 50, but the invalid step of r2 decides the code returned.
  EXPECT_EQ(plan.Build(longAndBroken, 50, problems), 10328) << "an invalid parameter is said as such";

  ObjectList<CPplotParameter> off;
  off.Add(ListedParameter("r1", "r", "outer", 1, "1,10,1", 0));
  // A list whose only parameter is off fails like an empty list.
  EXPECT_EQ(plan.Build(off, 1000, problems), 10323);
  EXPECT_EQ(plan.Build(ObjectList<CPplotParameter>(), 1000, problems), 10323);

  ObjectList<CPplotParameter> invalid;
  invalid.Add(ListedParameter("r1", "r", "outer", 1, "1,10,0"));
  invalid.Add(ListedParameter("r2", "r", "inner1", 0, "1"));
  invalid.Add(ListedParameter("r3", "r", "inner1", 0, "2"));
  invalid.Add(ListedParameter("r4", "r", "middle", 0, "2"));
  invalid.Add(ListedParameter("r5", "r", "inner3", 0, ""));
  EXPECT_EQ(plan.Build(invalid, 1000, problems), 10328);
  // Exactly five problems here, after earlier Builds that also reported problems, means each Build
  // replaces the list rather than appending to it.
  ASSERT_EQ(problems.size(), 5u);
  EXPECT_EQ(problems[0].reason, "r1::r: the step is 0");
  EXPECT_EQ(problems[1].reason, "The sweep variable inner1 has been applied more than once.");
  // The repeated level is charged to the second parameter that uses it, r3, at position 2.
  EXPECT_EQ(problems[2].index, 2u);
  EXPECT_EQ(problems[3].reason.rfind("r4::r: the sweep level 'middle'", 0), 0u) << problems[3].reason;
  EXPECT_EQ(problems[4].reason, "r5::r: the sweep has no values");
}

// Each refused sweep names its parameter and what is wrong with its values,
// so the user can find and mend it.
TEST(SweepPlan, NamesTheParameterAndTheValueOfABadSweep) {
  // A value of 2^20 + 1 characters, beginning with 'a', to check that long values are shortened in
  // messages.
  const std::string longValue = "a" + std::string(1 << 20, 'x');
  // The kind is checked before the values. So kind -1 with an empty list reports the kind, not "no
  // values".
  struct Case {
    int kind;
    std::string points;
    std::string reason;
  } cases[] = {
      {0, "abc", "r1::r: the value 'abc' is not a number"},
      {0, "1k,10kk%%", "r1::r: the value '10kk%%' is not a number"},
      {0, "1e400", "r1::r: the value '1e400' is out of range"},
      {1, "1,-1e400,1", "r1::r: the value '-1e400' is out of range"},
      {0, "", "r1::r: the sweep has no values"},
      {0, " , ,", "r1::r: the sweep has no values"},
      {0, "5k,,10k", "r1::r: the list '5k,,10k' has no value in place 2"},
      {1, "1k,10k,1k,", "r1::r: the list '1k,10k,1k,' has no value in place 4"},
      {0, ",5k", "r1::r: the list ',5k' has no value in place 1"},
      {7, "1,2",
       "r1::r: The parametric plot setting sweepType is 7, not one of 0 (Discrete), 1 (Linear), 2 (LogarithmicDec) "
       "and 3 (LogarithmicOct)."},
      {-1, "",
       "r1::r: The parametric plot setting sweepType is -1, not one of 0 (Discrete), 1 (Linear), 2 (LogarithmicDec) "
       "and 3 (LogarithmicOct)."},
      {2, "0,10,5", "r1::r: a logarithmic sweep from 0 to 10 crosses or touches 0"},
      {3, "-1,10,5", "r1::r: a logarithmic sweep from -1 to 10 crosses or touches 0"},
      {2, "1,10,0", "r1::r: the number of points per decade is below 1"},
      {1, "1,10", "r1::r: a linear sweep needs a start, an end and a step"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " [" + c.points + "]");
    ObjectList<CPplotParameter> parameters;
    parameters.Add(ListedParameter("r1", "r", "outer", c.kind, c.points.c_str()));
    SweepPlan plan;
    std::vector<ParameterProblem> problems;
    // Every bad sweep is refused with the same code and exactly one problem, whose reason must
    // match word for word.
    EXPECT_EQ(plan.Build(parameters, 1000, problems), 10328);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].reason, c.reason);
  }

  // A value of a megabyte is named by its ends, not printed whole.
  ObjectList<CPplotParameter> parameters;
  parameters.Add(ListedParameter("r1", "r", "outer", 0, longValue.c_str()));
  SweepPlan plan;
  std::vector<ParameterProblem> problems;
  EXPECT_EQ(plan.Build(parameters, 1000, problems), 10328);
  ASSERT_EQ(problems.size(), 1u);
  // The message stays under 300 characters. It keeps the value's start ("axx") and marks the cut
  // with "..." before its end.
  EXPECT_LT(problems[0].reason.size(), 300u);
  EXPECT_EQ(problems[0].reason.rfind("r1::r: the value 'axx", 0), 0u) << problems[0].reason;
  EXPECT_NE(problems[0].reason.find("...xx"), std::string::npos);
}

// Names holding a quote or a tab, and a column with no values, must come back unchanged. Columns
// may differ in length.
TEST(ValueTable, ReadsBackWhatItWrote) {
  std::vector<RunValues> columns = {
      {"r1::r", {1000, 2000, 3000, 4000}},
      {"response.sim::highcutoff(v(out),3)", {1125.3954, FLT_MIN, DBL_MAX, 998.5}},
      {"quote\"d\tname", {0.1}},
      {"empty", {}},
  };
  std::string text = FormatValueTable({"a comment", "and another"}, columns);
  // FLT_MIN prints as roughly 1.17549e-38 and DBL_MAX as roughly 1.79769e+308. Neither exponent
  // may appear, so neither marker is written as a number.
  EXPECT_EQ(text.find("e-38"), std::string::npos) << "no marker is written as a number:\n" << text;
  EXPECT_EQ(text.find("e+308"), std::string::npos) << text;
  std::vector<RunValues> read;
  std::string error;
  ASSERT_TRUE(ParseValueTable(text, read, error)) << error << "\n" << text;
  ASSERT_EQ(read.size(), columns.size());
  // Both markers read back as FLT_MIN, so the table keeps only the fact that a value is missing,
  // not which marker it was.
  std::vector<std::vector<double>> expected = {
      columns[0].values, {1125.3954, FLT_MIN, FLT_MIN, 998.5}, columns[2].values, columns[3].values};
  for (std::size_t c = 0; c < columns.size(); ++c) {
    EXPECT_EQ(read[c].fullName, columns[c].fullName);
    EXPECT_EQ(read[c].values, expected[c]) << "runs without a value read back as missing";
  }
  // A measurement whose every run failed keeps its column, all of it missing.
  text = FormatValueTable({}, {{"r1::r", {1, 2}}, {"m", {FLT_MIN, DBL_MAX}}});
  // The output is a header of quoted, tab-separated names, then one row per run. A missing value
  // leaves its cell empty, so a column with no values at all still keeps its name.
  EXPECT_EQ(text, "\"r1::r\"\t\"m\"\n1\t\n2\t\n");
}

TEST(ValueTable, NamesTheLineOfABadTable) {
  // Each error must name the line at fault, or say that no line names the columns.
  const std::pair<const char*, const char*> cases[] = {
      {"* nothing\n", "no line naming"},
      {"r1::r\n1\n", "line 1"},
      {"\"a\"\t\"b\n", "line 1"},
      {"\"a\"\n1\t2\n", "line 2: the row has more cells"},
      {"\"a\"\t\"b\"\n1\tx\n", "line 2: 'x' is not a number"},
  };
  for (const auto& [text, expected] : cases) {
    // The vector starts non-empty, so the test can check that a refused table leaves it exactly as
    // it was.
    std::vector<RunValues> read = {{"kept", {1}}};
    std::string error;
    EXPECT_FALSE(ParseValueTable(text, read, error)) << text;
    EXPECT_NE(error.find(expected), std::string::npos) << error;
    EXPECT_EQ(read.size(), 1u) << "a bad table changes nothing";
  }
}

}  // namespace
}  // namespace corvant::server::pplot
