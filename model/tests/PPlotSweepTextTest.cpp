/*
 * Checks the two text forms of a parametric plot sweep, the description shown to the user and the
 * comma list sent to the server, and the reading of a description back into points. Each case
 * builds its parameter through Sweep, which parses every point text at precision 14, so
 * engineering suffixes scale and unreadable text gives the unset number. Range sweeps (linear,
 * octave, decade) need three points for a description, while discrete ones list every value. The
 * last test checks that assignment carries the sweep and the other record fields.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

#include "model/QXPPlotParameterData.h"

namespace {

// The value a point takes when its text could not be read; the server list prints it as
// 1.17549e-38.
constexpr double kUnsetBound = FLT_MIN;

// Parameter of the given sweep type whose points are parsed from the texts at precision 14; an
// empty list gives no points.
CQXPPlotParameterData Sweep(int type, std::initializer_list<const char*> points) {
  CQXPPlotParameterData parameter;
  parameter.SetSweepType(type);
  std::vector<CZWDoubleEx> numbers;
  for (const char* p : points) numbers.emplace_back(p, 14);
  parameter.SetPoints(numbers);
  return parameter;
}

// Only the numeric values, so point lists can be compared with EXPECT_EQ without their precision
// or unit.
std::vector<double> PointValues(const CQXPPlotParameterData& parameter) {
  std::vector<double> values;
  for (const CZWDoubleEx& p : parameter.GetPoints()) values.push_back(p.GetValue());
  return values;
}

TEST(SweepText, DescriptionsAndServerLists) {
  struct Case {
    int type;
    std::initializer_list<const char*> points;
    const char* description;
    const char* serverList;
  };
  // Log counts show two ways: 2.7 per octave is truncated to 2 in the description but rounded to 3
  // in the server list, and -2.7 gives -2 and -3. Values show six significant digits, so
  // 1.23456789 becomes 1.23457. An unknown type such as 7 gets no description but still sends its
  // points.
  const Case cases[] = {
      {PPLOT_SWEEP_LINEAR, {"1k", "10k", "1k"}, "Start:1000,End:10000,Step:1000", "1000,10000,1000"},
      {PPLOT_SWEEP_LINEAR, {"1", "10", "0.5"}, "Start:1,End:10,Step:0.5", "1,10,0.5"},
      {PPLOT_SWEEP_LINEAR, {"1.23456789", "2", "1"}, "Start:1.23457,End:2,Step:1", "1.23457,2,1"},
      {PPLOT_SWEEP_LOG_OCT, {"1", "64", "2.7"}, "Start:1,End:64,Points/octave:2", "1,64,3"},
      {PPLOT_SWEEP_LOG_DEC, {"1", "1000", "10"}, "Start:1,End:1000,Points/decade:10", "1,1000,10"},
      {PPLOT_SWEEP_LOG_DEC, {"1", "1000", "-2.7"}, "Start:1,End:1000,Points/decade:-2", "1,1000,-3"},
      {PPLOT_SWEEP_DISCRETE, {"1", "2.2", "47"}, "Values:1,2.2,47", "1,2.2,47"},
      {PPLOT_SWEEP_DISCRETE, {"1", "2", "3", "4"}, "Values:1,2,3,4", "1,2,3,4"},
      {PPLOT_SWEEP_DISCRETE, {}, "", ""},
      {PPLOT_SWEEP_LINEAR, {}, "", ""},
      // An incomplete range sweep has no description, but its points still go out.
      {PPLOT_SWEEP_LINEAR, {"1", "2"}, "", "1,2"},
      {7, {"1", "2", "3"}, "", "1,2,3"},
      // A point that could not be read shows as such, not as the unset number.
      {PPLOT_SWEEP_DISCRETE, {"1k", "abc"}, "Values:1000,?", "1000,1.17549e-38"},
      {PPLOT_SWEEP_LINEAR, {"abc", "2", "1"}, "Start:?,End:2,Step:1", "1.17549e-38,2,1"},
  };
  for (const Case& c : cases) {
    const CQXPPlotParameterData parameter = Sweep(c.type, c.points);
    // The expected description doubles as the trace label, so a failing row is named by its text
    // (empty for rows that have none).
    SCOPED_TRACE(c.description);
    EXPECT_EQ(parameter.GetSweepDescription(), c.description);
    EXPECT_EQ(parameter.GetPointsText(), c.serverList);
  }
}

// "%.0f" rounds an exact half to even in some C libraries and away from zero
// in others; the point count is rounded first, so it is the same everywhere.
TEST(SweepText, ExactHalvesRoundAwayFromZero) {
  struct Case {
    const char* count;
    const char* serverList;
  };
  // Halves go away from zero in both signs (0.5 to 1, -2.5 to -3), 2.49 goes down to 2, and a
  // count as large as 1e300 is still written out in full.
  const Case cases[] = {{"0.5", "1,8,1"},  {"1.5", "1,8,2"},   {"2.5", "1,8,3"},   {"3.5", "1,8,4"},
                        {"2.49", "1,8,2"}, {"-2.5", "1,8,-3"}, {"1e300", "1,8,1e+300"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const CQXPPlotParameterData parameter = Sweep(PPLOT_SWEEP_LOG_OCT, {"1", "8", c.count});
    CString expected(c.serverList);
    // The digits "%.0f" prints for 1e300 depend on the C library, so this row's expectation is
    // rebuilt with the same format instead of being taken from the table.
    if (CString(c.count) == "1e300") expected = CString("1,8,") + CString(FormatString("%.0f", 1e300));
    EXPECT_EQ(parameter.GetPointsText(), expected);
  }
  // Only the third point of a logarithmic sweep is a count.
  EXPECT_EQ(Sweep(PPLOT_SWEEP_LOG_DEC, {"2.5", "8.5", "2.5", "4.5"}).GetPointsText(), "2.5,8.5,3,4.5");
  // A linear step is a plain value, so 2.5 is not rounded.
  EXPECT_EQ(Sweep(PPLOT_SWEEP_LINEAR, {"1", "8", "2.5"}).GetPointsText(), "1,8,2.5");
}

TEST(SweepText, ReadingDescriptions) {
  struct Case {
    const char* name;
    int type;
    const char* text;
    std::vector<double> points;
  };
  // Each field loses the length of its expected label, and the label itself is not checked. A
  // discrete text is trimmed and then loses seven characters, so "Points:" reads like "Values:"
  // and "V:4,5" leaves an unreadable first field. "Begin:1" gives 1, but "Stop:9" cut by four
  // leaves ":9". Range text is not trimmed, so a leading blank spoils the start. A count reads as
  // an int: sign and blanks first, stopping at a non-digit, 0 without digits or room, 2147483647
  // on overflow.
  const Case cases[] = {
      {"discrete, trimmed, empty fields dropped", PPLOT_SWEEP_DISCRETE, "  Values:1,2,,3 ", {1, 2, 3}},
      {"discrete with suffixes", PPLOT_SWEEP_DISCRETE, "Values:10k,2.2u", {10000, 2.2e-6}},
      {"discrete trailing comma", PPLOT_SWEEP_DISCRETE, "Values:5,", {5}},
      {"discrete label cut by length only", PPLOT_SWEEP_DISCRETE, "Points:4,5", {4, 5}},
      {"discrete label too short", PPLOT_SWEEP_DISCRETE, "V:4,5", {kUnsetBound, 5}},
      {"discrete blanks inside a field are skipped by the number", PPLOT_SWEEP_DISCRETE, "Values: 7, 8",
       {7, 8}},
      {"linear", PPLOT_SWEEP_LINEAR, "Start:1,End:10,Step:0.5", {1, 10, 0.5}},
      {"linear with a leading blank", PPLOT_SWEEP_LINEAR, " Start:1,End:10,Step:0.5", {kUnsetBound, 10, 0.5}},
      {"linear other labels", PPLOT_SWEEP_LINEAR, "Begin:1,Stop:9,Incr:1", {1, kUnsetBound, 1}},
      {"linear more fields", PPLOT_SWEEP_LINEAR, "Start:1,End:2,Step:3,Step:4", {1, 2, 3, 4}},
      {"linear incomplete", PPLOT_SWEEP_LINEAR, "Start:1", {1}},
      {"decade", PPLOT_SWEEP_LOG_DEC, "Start:1,End:1000,Points/decade:10", {1, 1000, 10}},
      {"decade count truncated", PPLOT_SWEEP_LOG_DEC, "Start:1,End:1000,Points/decade:7.9", {1, 1000, 7}},
      {"octave count with sign and blanks", PPLOT_SWEEP_LOG_OCT, "Start:1,End:8,Points/octave:  -3x", {1, 8, -3}},
      {"octave count without digits", PPLOT_SWEEP_LOG_OCT, "Start:1,End:8,Points/octave:abc", {1, 8, 0}},
      {"octave count field too short", PPLOT_SWEEP_LOG_OCT, "Start:1,End:8,Pts:4", {1, 8, 0}},
      {"octave count too large", PPLOT_SWEEP_LOG_OCT, "Start:1,End:8,Points/octave:99999999999", {1, 8, 2147483647}},
      {"an empty description", PPLOT_SWEEP_LINEAR, "", {}},
      {"an unknown sweep type", 9, "Start:1,End:10,Step:1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from one point, 42, shows that parsing replaces the list: an empty description or
    // an unknown type such as 9 leaves no points at all.
    CQXPPlotParameterData parameter = Sweep(c.type, {"42"});
    parameter.ParseSweepDescription(c.text);
    EXPECT_EQ(PointValues(parameter), c.points);
    // Every point read back carries precision 14, whatever the source text.
    for (const CZWDoubleEx& p : parameter.GetPoints()) EXPECT_EQ(p.GetPrecision(), 14);
  }
}

// For each sweep type, a description written from points parses back to the same values. This
// includes a start that could not be read, whose "?" reads back as the unset number. The count 5
// is whole, so the log types lose nothing to truncation.
TEST(SweepText, DescriptionsReadBackIntoTheirPoints) {
  for (int type : {PPLOT_SWEEP_DISCRETE, PPLOT_SWEEP_LINEAR, PPLOT_SWEEP_LOG_DEC, PPLOT_SWEEP_LOG_OCT}) {
    SCOPED_TRACE(type);
    for (const char* start : {"0.001", "abc"}) {
      const CQXPPlotParameterData source = Sweep(type, {start, "47k", "5"});
      CQXPPlotParameterData target;
      target.SetSweepType(type);
      target.ParseSweepDescription(source.GetSweepDescription());
      EXPECT_EQ(PointValues(target), PointValues(source)) << source.GetSweepDescription().str();
    }
  }
}

// Copy assignment onto a default-built record must carry every field set here.
TEST(SweepText, CopiesKeepTheSweep) {
  CQXPPlotParameterData source = Sweep(PPLOT_SWEEP_LOG_DEC, {"1", "100", "5"});
  source.SetRefDes("R2");
  source.SetSweepVariable("Outer");
  source.SetNotes("Invalid range");
  source.SetRole(PPLOT_ROLE_X_AXIS);
  source.SetSortIndex(3);
  source.SetSortLock(1);
  const std::vector<CZWDoubleEx> runs = {CZWDoubleEx(1.0, 14), CZWDoubleEx(10.0, 14)};
  // AssignPoints replaces the sweep's three points 1, 100, 5 with the two run values, and the copy
  // must then hold exactly those.
  source.AssignPoints(runs.begin(), runs.end());
  source.SetRunValues(runs);
  CQXPPlotParameterData copy;
  copy = source;
  EXPECT_EQ(copy.GetFullName(), source.GetFullName());
  // The setter lower-cases the sweep variable, so "Outer" comes back as "outer".
  EXPECT_EQ(copy.GetSweepVariable(), "outer");
  EXPECT_EQ(copy.GetNotes(), "Invalid range");
  EXPECT_EQ(copy.GetSweepType(), PPLOT_SWEEP_LOG_DEC);
  EXPECT_EQ(copy.GetRole(), PPLOT_ROLE_X_AXIS);
  EXPECT_EQ(copy.GetSortIndex(), 3);
  EXPECT_EQ(copy.GetSortLock(), 1);
  EXPECT_EQ(PointValues(copy), (std::vector<double>{1, 10}));
  EXPECT_EQ(copy.GetRunValues().size(), 2u);
}

}  // namespace
