/*
 * Checks how the server's pplot parameter and specification objects convert to and from the
 * program's parameter and measurement records. A pull (the FromServer calls) builds a record from
 * a server object. A push (the ToServer calls) returns a newly owned server object built from a
 * record. Several tests chain a push and a pull to show that names, codes, states and sweeps
 * survive the round trip. Sweep points are comma-separated text on the server side and numbers of
 * precision 14 in the records. The last test hands the held server object to the push, so that a
 * sweep left unchanged keeps the server's own text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/exchange/PPlotExchange.h"

namespace {

using namespace corvant::model::exchange;

// Drops each number's precision so a whole point list can be compared with plain doubles in one
// EXPECT_EQ.
std::vector<double> Values(const std::vector<CZWDoubleEx>& numbers) {
  std::vector<double> values;
  for (const CZWDoubleEx& number : numbers) values.push_back(number.GetValue());
  return values;
}

TEST(PPlotExchange, AParameterTakesItsSweepWithThePointsAsNumbers) {
  CPplotParameter object;
  object.setNotes("Okay");
  object.setState(2);
  object.setRefDes("R1");
  object.setParamName("R");
  object.setSortLock(true);
  object.setSortIndex(3);
  object.setSweepVariable("Outer");
  object.setSweepType(2);
  // Engineering suffixes in the point text act as multipliers, so 1k is stored as 1000.
  object.setPoints("1,1k,10");
  const CQXPPlotParameterData record = PPlotParameterFromServer(object);
  EXPECT_EQ(record.GetNotes(), "Okay");
  EXPECT_EQ(record.GetState(), 2);
  EXPECT_EQ(record.GetFullName(), "R1::R") << "the part and parameter as the profile spells them";
  // The sweep variable is lowercased on the way in, so Outer is stored as outer.
  EXPECT_EQ(record.GetSweepVariable(), "outer");
  EXPECT_EQ(record.GetSweepType(), 2);
  // A true sort lock arrives in the record as the integer 1.
  EXPECT_EQ(record.GetSortLock(), 1);
  EXPECT_EQ(record.GetSortIndex(), 3);
  EXPECT_EQ(Values(record.GetPoints()), (std::vector<double>{1.0, 1000.0, 10.0}));
  EXPECT_EQ(record.GetPoints()[1].GetPrecision(), 14);
  // With sweep type 2 the three points read as start, end and points per decade, so 1,1k,10 gives
  // Start:1,End:1000,Points/decade:10.
  EXPECT_EQ(record.GetSweepDescription(), "Start:1,End:1000,Points/decade:10");
  // The pull leaves the run values empty, which is the state in which NeedsSweepPreparation still
  // reports a switched-on parameter.
  EXPECT_TRUE(record.GetRunValues().empty());

  // A default server object has no point text, and that yields an empty point list rather than an
  // unset number.
  EXPECT_TRUE(PPlotParameterFromServer(CPplotParameter()).GetPoints().empty());
}

TEST(PPlotExchange, AMeasurementOrATraceExpression) {
  CPplotSpecification object;
  object.setState(0);
  object.setProfileName("TRAN");
  object.setName("Max( V(Out) )");
  object.setNotes("Not evaluated");
  object.setSortIndex(1);
  const CQXPPlotMeasurementData measurement = PPlotMeasurementFromServer(object);
  EXPECT_EQ(measurement.GetState(), 0);
  // The profile name is lowercased (TRAN becomes tran) and joined to the name with ::, while the
  // expression keeps its case.
  EXPECT_EQ(measurement.GetFullName(), "tran::Max( V(Out) )") << "the measurement keeps the user's spelling";
  EXPECT_EQ(measurement.GetNotes(), "Not evaluated");
  EXPECT_EQ(measurement.GetSortIndex(), 1);
  // The measurement flag is a code, not a bool: a default server object pulls as 1 (measurement),
  // and one set to false pulls as 2.
  EXPECT_EQ(measurement.GetIsMeasurement(), 1);

  object.setIsMeasurement(false);
  EXPECT_EQ(PPlotMeasurementFromServer(object).GetIsMeasurement(), 2);
}

TEST(PPlotExchange, RunValuesKeepFourteenDigits) {
  // The middle value has fifteen decimals, so EXPECT_DOUBLE_EQ shows that the stored value is not
  // rounded to the precision of 14.
  const std::vector<CZWDoubleEx> numbers = RunValuesFromServer({1.0, 2.123456789012345, -3e-9});
  ASSERT_EQ(numbers.size(), 3u);
  EXPECT_EQ(numbers[1].GetPrecision(), 14);
  EXPECT_DOUBLE_EQ(numbers[0].GetValue(), 1.0);
  EXPECT_DOUBLE_EQ(numbers[1].GetValue(), 2.123456789012345);
  EXPECT_DOUBLE_EQ(numbers[2].GetValue(), -3e-9);
}

TEST(PPlotExchange, AParameterGoesWithItsPointListAndValidity) {
  struct Case {
    const char* notes;
    bool valid;
  };
  // Server validity follows the notes text alone: Okay in any case is valid, and any other text,
  // including an empty one, is not.
  for (const Case& c : {Case{"Okay", true}, Case{"OKAY", true}, Case{"Not found", false}, Case{"", false}}) {
    SCOPED_TRACE(c.notes);
    CQXPPlotParameterData record;
    record.SetNotes(c.notes);
    record.SetRefDes("R1");
    record.SetParamName("R");
    record.SetSweepVariable("Inner2");
    record.SetSweepType(PPLOT_SWEEP_LINEAR);
    record.SetPoints({CZWDoubleEx(1.0, 14), CZWDoubleEx(10.0, 14), CZWDoubleEx(0.5, 14)});
    record.SetSortLock(1);
    record.SetSortIndex(4);
    const std::unique_ptr<CPplotParameter> object = PPlotParameterToServer(record);
    // The flag starts at the opposite of the expected value, so the check fails if isValid leaves
    // it untouched.
    bool flag = !c.valid;
    object->isValid(flag);
    EXPECT_EQ(flag, c.valid);
    std::string text;
    object->points(text);
    // Points go back as plain numbers without suffixes, and 0.5 keeps its decimal point.
    EXPECT_EQ(text, "1,10,0.5");
    object->sweepVariable(text);
    EXPECT_EQ(text, "inner2");
    object->refDes(text);
    EXPECT_EQ(text, "R1");
    object->sortLock(flag);
    EXPECT_TRUE(flag);
    int number = 0;
    object->sortIndex(number);
    EXPECT_EQ(number, 4);
    object->sweepType(number);
    // PPLOT_SWEEP_LINEAR goes to the server as type 1.
    EXPECT_EQ(number, 1);
  }
}

TEST(PPlotExchange, ItemsComeBackAsTheyWentOut) {
  CQXPPlotMeasurementData trace;
  trace.SetProfileName("tran");
  trace.SetName("v(out)");
  trace.SetIsMeasurement(2);
  trace.SetState(0);
  trace.SetSortLock(1);
  const CQXPPlotMeasurementData back = PPlotMeasurementFromServer(*PPlotMeasurementToServer(trace));
  EXPECT_EQ(back.GetFullName(), "tran::v(out)");
  EXPECT_EQ(back.GetIsMeasurement(), 2);
  EXPECT_EQ(back.GetState(), 0);
  EXPECT_EQ(back.GetSortLock(), 1);

  CQXPPlotParameterData parameter;
  parameter.SetRefDes("c1");
  parameter.SetParamName("c");
  parameter.SetSweepType(PPLOT_SWEEP_DISCRETE);
  // The discrete sweep is set from its description text. Comparing descriptions after the trip
  // shows that the values survive the server's point text.
  parameter.ParseSweepDescription("Values:1n,2.2n,4.7n");
  const CQXPPlotParameterData parameterBack = PPlotParameterFromServer(*PPlotParameterToServer(parameter));
  EXPECT_EQ(parameterBack.GetSweepDescription(), parameter.GetSweepDescription());
  EXPECT_EQ(parameterBack.GetSweepType(), PPLOT_SWEEP_DISCRETE);
}

// A default parameter counts as switched on. State 0 switches it off, and once run values exist
// the sweep counts as already built.
TEST(PPlotExchange, OnlyASwitchedOnParameterWithoutRunsNeedsItsSweepBuilt) {
  CQXPPlotParameterData parameter;
  EXPECT_TRUE(NeedsSweepPreparation(parameter));
  parameter.SetState(0);
  EXPECT_FALSE(NeedsSweepPreparation(parameter));
  parameter.SetState(1);
  parameter.SetRunValues({CZWDoubleEx(1.0, 14)});
  EXPECT_FALSE(NeedsSweepPreparation(parameter));
}

}  // namespace

namespace {

// A sweep the program reads back unchanged goes to the server as the server
// holds it: a value the program cannot read is not replaced by the unset
// number, and the user's own spelling stays. A changed sweep goes as the
// program writes it.
TEST(PPlotExchange, AnUnchangedSweepGoesBackAsTheServerHoldsIt) {
  // held is the point text on the server object, recordType is the sweep type set on the pulled
  // record, and sent is the text the push must write.
  struct Case {
    int type;
    const char* held;
    std::vector<double> changedTo;  // empty: the record is left as pulled
    int recordType;
    const char* sent;
  } cases[] = {
      {0, "abc", {}, 0, "abc"},
      {0, "1e400", {}, 0, "1e400"},
      {0, "1k,2.2k", {}, 0, "1k,2.2k"},
      {2, "0,10,5", {}, 2, "0,10,5"},
      {7, "1,2", {}, 7, "1,2"},
      {0, "1k,2.2k", {1000, 3300}, 0, "1000,3300"},
      {0, "abc", {5}, 0, "5"},
      {0, "1k,2k,3k", {}, 1, "1000,2000,3000"},
  };
  // The first five cases keep both the points and the type, so the held text goes back verbatim,
  // even when it is unreadable (abc, 1e400) or uses suffixes. The last three cases change the
  // points or the type and get the program's own formatting.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.held) + " type " + std::to_string(c.type));
    CPplotParameter held;
    held.setRefDes("R1");
    held.setParamName("r");
    held.setSweepType(c.type);
    held.setPoints(c.held);
    CQXPPlotParameterData record = PPlotParameterFromServer(held);
    if (!c.changedTo.empty()) {
      std::vector<CZWDoubleEx> points;
      for (double value : c.changedTo) points.emplace_back(value, 14);
      record.SetPoints(points);
    }
    // The type is set in every case, but only the last case changes it (0 to 1), and that alone
    // turns 1k,2k,3k into 1000,2000,3000.
    record.SetSweepType(c.recordType);
    std::string sent;
    // The points getter must return 0 before its text is compared.
    ASSERT_EQ(PPlotParameterToServer(record, {&held})->points(sent), 0);
    EXPECT_EQ(sent, c.sent);
  }
}

}  // namespace
