/*
 * Checks the P-plot records: parameter and measurement items, the CQXPPlotData lists that hold
 * them, and the numbered plot slots built from them. Helpers build items that are on or off by
 * component, name and sweep level, and Levels turns the parameter list into full-name and level
 * pairs so both order and level text can be compared. Items are found by full name without regard
 * to case, any state other than 0 counts as on, and BuildPlot turns the on items and their roles
 * into a CQXPPlotSettings stored in a slot numbered from 1. SetPlotAt, by what these tests expect,
 * indexes slots from 0.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "model/QXPPlotData.h"

namespace {

// The state is written through the reference GetState returns; the tests use 0 for off and 2 for
// on but not 1.
CQXPPlotParameterData Parameter(const char* component, const char* name, const char* level, int state = 1) {
  CQXPPlotParameterData parameter;
  parameter.SetRefDes(component);
  parameter.SetParamName(name);
  parameter.SetSweepVariable(level);
  parameter.GetState() = state;
  return parameter;
}

CQXPPlotMeasurementData Measurement(const char* profile, const char* name, int state = 1) {
  CQXPPlotMeasurementData measurement;
  measurement.SetProfileName(profile);
  measurement.SetName(name);
  measurement.GetState() = state;
  return measurement;
}

// Each value gets 14 digits of precision, which is the precision role texts show.
std::vector<CZWDoubleEx> Values(std::initializer_list<double> values) {
  std::vector<CZWDoubleEx> numbers;
  for (double v : values) numbers.emplace_back(v, 14);
  return numbers;
}

std::vector<std::string> Levels(const CQXPPlotData& data) {
  std::vector<std::string> levels;
  // Each entry reads like "p1::v@outer": full name, then level.
  for (const auto& p : data.GetParameters()) levels.push_back(p.GetFullName().str() + "@" + p.GetSweepVariable().str());
  return levels;
}

// A new parameter sits on level "Inner1" with a linear sweep and no role, and both sort index and
// constant position are -1. A new plot is named "Current Plot" and is valid.
TEST(PPlotItems, Defaults) {
  const CQXPPlotParameterData parameter;
  EXPECT_EQ(parameter.GetRole(), PPLOT_ROLE_NOT_SET);
  EXPECT_EQ(parameter.GetRoleText(), "Not Set");
  EXPECT_EQ(parameter.GetState(), 1);
  EXPECT_EQ(parameter.GetNotes(), "Okay");
  EXPECT_EQ(parameter.GetSweepVariable(), "Inner1");
  EXPECT_EQ(parameter.GetSweepType(), PPLOT_SWEEP_LINEAR);
  EXPECT_EQ(parameter.GetSweepTypeName(), "Linear");
  EXPECT_TRUE(parameter.GetPoints().empty());
  EXPECT_TRUE(parameter.GetRunValues().empty());
  EXPECT_EQ(parameter.GetIsMeasurement(), 0);
  EXPECT_EQ(parameter.GetSortIndex(), -1);
  EXPECT_EQ(parameter.GetConstantPosition(), -1);

  const CQXPPlotMeasurementData measurement;
  EXPECT_EQ(measurement.GetRole(), PPLOT_ROLE_NOT_SET);
  EXPECT_EQ(measurement.GetState(), 1);
  EXPECT_EQ(measurement.GetNotes(), "Okay");
  EXPECT_EQ(measurement.GetIsMeasurement(), 1);
  EXPECT_TRUE(measurement.GetRunValues().empty());

  const CQXPPlotSettings plot;
  EXPECT_EQ(plot.GetName(), "Current Plot");
  EXPECT_EQ(plot.GetTraceMode(), 0);
  EXPECT_EQ(plot.GetStatus(), PPLOT_STATUS_VALID);
}

TEST(PPlotItems, RolesByNameAndText) {
  CQXPPlotParameterData parameter;
  parameter.SetRunValues(Values({1.0, 2500.0}));
  const struct {
    const char* name;
    int role;
  } names[] = {{"x-axis", 0}, {"Y-AXIS", 1}, {"Parameter", 3}, {"not set", 4}, {"Constant", 2}, {"Constant=1", 2}};
  for (const auto& n : names) {
    parameter.SetRoleFromName(n.name);
    EXPECT_EQ(parameter.GetRole(), n.role) << n.name;
  }
  EXPECT_EQ(parameter.GetRoleText(), "Constant=???");  // no constant position yet
  parameter.SetConstantPosition(1);
  EXPECT_EQ(parameter.GetRoleText(), "Constant=2.50000000000000k");
  parameter.SetConstantPosition(2);
  EXPECT_EQ(parameter.GetRoleText(), "Constant=???");

  CQXPPlotMeasurementData measurement;
  measurement.SetRole(PPLOT_ROLE_CONSTANT);
  measurement.SetConstantPosition(0);
  EXPECT_EQ(measurement.GetRoleText(), "Constant=???");
  measurement.SetRole(7);
  EXPECT_EQ(measurement.GetRoleText(), "");
  measurement.SetRole(PPLOT_ROLE_X_AXIS);
  EXPECT_EQ(measurement.GetRoleText(), "X-Axis");
  // ResetRole clears both the role and the constant position.
  measurement.ResetRole();
  EXPECT_EQ(measurement.GetRole(), PPLOT_ROLE_NOT_SET);
  EXPECT_EQ(measurement.GetConstantPosition(), -1);
}

TEST(PPlotItems, SweepTypeByName) {
  CQXPPlotParameterData parameter;
  const struct {
    const char* name;
    int type;
    const char* shown;
  } cases[] = {{"discrete", 0, "Discrete"},
               {"LOGARITHMICDEC", 2, "LogarithmicDec"},
               {"LogarithmicOct", 3, "LogarithmicOct"},
               {"Logarithmic", 3, "LogarithmicOct"},  // unknown: unchanged
               {"Linear", 1, "Linear"}};
  for (const auto& c : cases) {
    // Names match without regard to case; an unknown name such as "Logarithmic" leaves the
    // previous type, 3, in place.
    parameter.SetSweepTypeFromName(c.name);
    EXPECT_EQ(parameter.GetSweepType(), c.type) << c.name;
    EXPECT_EQ(parameter.GetSweepTypeName(), c.shown) << c.name;
  }
  // A type with no name gives empty text rather than failing.
  parameter.SetSweepType(9);
  EXPECT_EQ(parameter.GetSweepTypeName(), "");
}

TEST(PPlotItems, MeasurementExtremes) {
  CQXPPlotMeasurementData measurement;
  // With no values, the maximum reads as the unset FLT_MIN.
  EXPECT_EQ(measurement.GetMaxValue(), static_cast<double>(FLT_MIN));
  measurement.SetRunValues(Values({3.0, -1.0, 3.0, -1.0}));
  EXPECT_EQ(measurement.GetMaxValue(), 3.0);
  EXPECT_EQ(measurement.GetMinValue(), -1.0);
  // FLT_MIN is compared like any other number here, and since it is smaller than 0.5 it becomes
  // the minimum.
  measurement.SetRunValues(Values({0.5, FLT_MIN}));
  EXPECT_EQ(measurement.GetMinValue(), static_cast<double>(FLT_MIN));  // the unset value takes part
}

TEST(PPlotData, FindsItemsByFullNameWithoutCase) {
  CQXPPlotData data;
  data.AddParameter(Parameter("r1", "r", "outer"));
  data.AddMeasurement(Measurement("tran", "max(v(out))"));
  ASSERT_NE(data.FindParameter("R1::R"), nullptr);
  // The stored full name keeps its own lowercase spelling, whatever case the search used.
  EXPECT_EQ(data.FindParameter("R1::R")->GetFullName(), "r1::r");
  EXPECT_EQ(data.FindParameter("r1::x"), nullptr);
  EXPECT_NE(data.FindMeasurement("TRAN::Max(V(Out))"), nullptr);
  // Parameters and measurements are searched separately, so a parameter's name is not found among
  // the measurements.
  EXPECT_EQ(data.FindMeasurement("r1::r"), nullptr);
  data.RemoveParameter("R1::r");
  // Removing a name that matches nothing changes nothing.
  data.RemoveMeasurement("nowhere::x");
  EXPECT_TRUE(data.GetParameters().empty());
  EXPECT_EQ(data.GetMeasurements().size(), 1u);
}

TEST(PPlotData, ActiveItemsAndRunCount) {
  CQXPPlotData data;
  data.AddParameter(Parameter("r1", "r", "outer", 0));
  data.AddParameter(Parameter("r1", "r", "inner1", 2));
  data.AddMeasurement(Measurement("tran", "m1"));
  data.AddMeasurement(Measurement("tran", "m2", 0));

  bool isStateOne = true;
  // Both r1::r items share a name. The one in state 0 is passed over and the one in state 2 is
  // found, so the return is 1 and the flag is false because its state is not exactly 1.
  EXPECT_EQ(data.FindActiveItem("r1::r", isStateOne), 1);
  EXPECT_FALSE(isStateOne);  // found the second, whose state is 2
  EXPECT_EQ(data.FindActiveItem("tran::m1", isStateOne), 1);
  EXPECT_TRUE(isStateOne);
  isStateOne = true;
  // A match in state 0 returns 0 yet still sets the flag to false, whereas an empty name matches
  // nothing and leaves the flag alone.
  EXPECT_EQ(data.FindActiveItem("tran::m2", isStateOne), 0);
  EXPECT_FALSE(isStateOne);
  isStateOne = true;
  EXPECT_EQ(data.FindActiveItem("", isStateOne), 0);
  EXPECT_TRUE(isStateOne);  // untouched

  // State 2 counts as on and state 0 as off, giving one of each kind.
  EXPECT_EQ(data.CountActiveParameters(), 1);
  EXPECT_EQ(data.CountActiveMeasurements(), 1);
  EXPECT_EQ(data.CountActiveItems(), 2);

  EXPECT_EQ(data.GetRunCount(), 0);
  data.GetParameters()[0].SetRunValues(Values({1, 2, 3}));
  data.GetParameters()[1].SetRunValues(Values({1, 2}));
  EXPECT_EQ(data.GetRunCount(), 2);  // the first parameter that is on
  data.GetParameters()[1].GetState() = 0;
  data.GetMeasurements()[0].SetRunValues(Values({1, 2, 3, 4}));
  // With no parameter on, the count is 0 even though a measurement holds four values, so only
  // parameters decide it.
  EXPECT_EQ(data.GetRunCount(), 0);

  // ClearValues empties the run values of both kinds of item, off items included.
  data.ClearValues();
  EXPECT_TRUE(data.GetParameters()[0].GetRunValues().empty());
  EXPECT_TRUE(data.GetMeasurements()[0].GetRunValues().empty());
}

TEST(PPlotData, ParameterByLevel) {
  CQXPPlotData data;
  data.AddParameter(Parameter("a", "p", "inner1"));
  data.AddParameter(Parameter("b", "p", "outer"));
  data.AddParameter(Parameter("c", "p", "inner1"));
  // The second argument is the index to search after, with -1 meaning from the start. Levels match
  // without regard to case, and -1 comes back when no later item matches.
  EXPECT_EQ(data.FindParameterByLevel("Inner1", -1), 0);
  EXPECT_EQ(data.FindParameterByLevel("Inner1", 0), 2);
  EXPECT_EQ(data.FindParameterByLevel("Inner1", 2), -1);
  EXPECT_EQ(data.FindParameterByLevel("OUTER", -1), 1);
  EXPECT_EQ(data.FindParameterByLevel("inner2", -1), -1);
}

TEST(PPlotData, OrderSweepLevels) {
  struct Case {
    const char* name;
    std::vector<const char*> levels;
    bool renumber;
    std::vector<std::string> expected;
  };
  // Without renumbering, the list is stably sorted: outer first, then innerN by its number. Levels
  // such as sideways, inner0, inner01, innerx and inner99999999999 go last in their list order.
  const Case cases[] = {
      {"reorder keeps list order within a level",
       {"inner1", "outer", "inner1"},
       false,
       {"p1::v@outer", "p0::v@inner1", "p2::v@inner1"}},
      {"reorder by nesting, with gaps",
       {"inner3", "inner10", "outer", "inner2"},
       false,
       {"p2::v@outer", "p3::v@inner2", "p0::v@inner3", "p1::v@inner10"}},
      {"unknown levels go last in list order",
       {"sideways", "inner2", "inner0", "inner01", "outer", "innerx", "inner99999999999"},
       false,
       {"p4::v@outer", "p1::v@inner2", "p0::v@sideways", "p2::v@inner0", "p3::v@inner01", "p5::v@innerx",
        "p6::v@inner99999999999"}},
      {"renumber closes a gap", {"outer", "inner2"}, true, {"p0::v@outer", "p1::v@inner1"}},
      {"renumber after the outer level went",
       {"inner2", "inner1", "inner3"},
       true,
       {"p0::v@inner1", "p1::v@outer", "p2::v@inner2"}},
      {"renumber moves a level up one step", {"Inner2", "Outer", "Inner4"}, true,
       {"p0::v@inner1", "p1::v@outer", "p2::v@inner4"}},
      {"renumber leaves a gap that two missing levels make", {"Outer", "Inner3"}, true,
       {"p0::v@outer", "p1::v@inner3"}},
      {"renumber moves the first of a shared level only",
       {"outer", "inner2", "inner2", "inner3"},
       true,
       {"p0::v@outer", "p1::v@inner1", "p2::v@inner2", "p3::v@inner3"}},
      {"renumber leaves unknown levels alone", {"outer", "sideways", "inner2"}, true,
       {"p0::v@outer", "p1::v@sideways", "p2::v@inner1"}},
      {"nothing to do", {}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQXPPlotData data;
    for (std::size_t i = 0; i < c.levels.size(); ++i) {
      data.AddParameter(Parameter(("p" + std::to_string(i)).c_str(), "v", c.levels[i]));
    }
    // OrderSweepLevels returns 0 in every case. With renumbering, every case keeps the added order
    // and writes levels in lowercase, and a missing level is filled by moving the first item of
    // the next level down one step. For example, inner2, inner1, inner3 without outer become
    // inner1, outer, inner2. Inner4 stays put once inner2 has moved, because the two levels below
    // it are then missing.
    EXPECT_EQ(data.OrderSweepLevels(c.renumber), 0);
    EXPECT_EQ(Levels(data), c.expected);
  }
}

// The fixture holds a constant parameter at position 2, a measurement that is off and a Y-axis
// measurement, so two items are on.
class PPlotBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CQXPPlotParameterData r1 = Parameter("r1", "r", "outer");
    r1.SetRole(PPLOT_ROLE_CONSTANT);
    r1.SetConstantPosition(2);
    data_.AddParameter(r1);
    data_.AddMeasurement(Measurement("tran", "m1", 0));
    CQXPPlotMeasurementData m2 = Measurement("tran", "m2");
    m2.SetRole(PPLOT_ROLE_Y_AXIS);
    data_.AddMeasurement(m2);
  }

  CQXPPlotData data_;
};

TEST_F(PPlotBuildTest, TraceOverTime) {
  CQXPPlotSettings old;
  old.SetName("old");
  // SetPlotAt(2, ...) fills slot 3, the slot BuildPlot(3) then writes, so the plot is named "Plot
  // 3" rather than "old".
  data_.SetPlotAt(2, old);
  data_.BuildPlot(3, "Time");
  const CQXPPlotSettings* plot = data_.GetPlot(3);
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->GetName(), "Plot 3");
  // An axis text that names no item yields trace mode 1 and adds the text itself as a last item,
  // taken as a measurement with role 0 and list position -1. The off measurement m1 is left out.
  EXPECT_EQ(plot->GetTraceMode(), 1);
  EXPECT_EQ(plot->GetItemNames(), (std::vector<CString>{"r1::r", "tran::m2", "Time"}));
  EXPECT_EQ(plot->GetItemRoles(), (std::vector<std::int32_t>{PPLOT_ROLE_CONSTANT, PPLOT_ROLE_Y_AXIS, 0}));
  EXPECT_EQ(plot->GetItemListPositions(), (std::vector<std::int32_t>{0, 1, -1}));
  EXPECT_EQ(plot->GetItemIsMeasurement(), (std::vector<bool>{false, true, true}));
  // Only the constant parameter carries its position; the other items get -1.
  EXPECT_EQ(plot->GetItemConstantPositions(), (std::vector<std::int32_t>{2, -1, -1}));
}

TEST_F(PPlotBuildTest, NoXAxisText) {
  // An empty or null axis text gives trace mode 0 and no extra item, leaving only the two items
  // that are on.
  data_.BuildPlot(1, "");
  ASSERT_NE(data_.GetPlot(1), nullptr);
  EXPECT_EQ(data_.GetPlot(1)->GetTraceMode(), 0);
  EXPECT_EQ(data_.GetPlot(1)->GetItemNames().size(), 2u);
  data_.BuildPlot(2, nullptr);
  EXPECT_EQ(data_.GetPlot(2)->GetItemNames().size(), 2u);
}

TEST_F(PPlotBuildTest, ASweptParameterAsXAxis) {
  CQXPPlotParameterData off = Parameter("c1", "c", "inner1", 0);
  off.SetRole(PPLOT_ROLE_X_AXIS);
  data_.AddParameter(off);
  data_.AddParameter(Parameter("l1", "l", "inner2", 0));
  // "R1" matches r1::r without regard to case, so no text item is added.
  data_.BuildPlot(1, "R1");
  const CQXPPlotSettings* plot = data_.GetPlot(1);
  ASSERT_NE(plot, nullptr);
  // r1 becomes the X axis; c1, though off, comes along as an X-axis item
  // once the axis has matched; l1 stays out.
  EXPECT_EQ(plot->GetItemNames(), (std::vector<CString>{"r1::r", "c1::c", "tran::m2"}));
  // Role 0 is the X axis, the same value SetRoleFromName gave for "x-axis".
  EXPECT_EQ(plot->GetItemRoles(), (std::vector<std::int32_t>{0, 0, PPLOT_ROLE_Y_AXIS}));
  EXPECT_EQ(plot->GetTraceMode(), 0);  // measurement values against a parameter, not traces
}

// BuildPlot and GetPlot use slots 1 to 10, so 0 and 11 fall outside them. The SetPlotAt,
// DeletePlot and SetPlotProfile calls here also aim outside, and slot 1 must stay empty, as the
// count of 0 written to count shows.
TEST_F(PPlotBuildTest, SlotsOutOfRangeAreLeftAlone) {
  data_.BuildPlot(0, "Time");
  data_.BuildPlot(11, "Time");
  data_.SetPlotAt(10, CQXPPlotSettings());
  data_.SetPlotAt(-1, CQXPPlotSettings());
  int count = -1;
  EXPECT_EQ(data_.CountPlots(count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(data_.GetPlot(0), nullptr);
  EXPECT_EQ(data_.GetPlot(11), nullptr);
  data_.DeletePlot(0);
  data_.SetPlotProfile(12, "tran", 0);
}

TEST(PPlotData, DeletingAPlotMovesTheLaterOnesDown) {
  CQXPPlotData data;
  for (int slot = 1; slot <= 3; ++slot) data.BuildPlot(slot, "Time");
  int count = 0;
  EXPECT_EQ(data.CountPlots(count), 3);
  // Deleting slot 1 shifts plots 2 and 3 down one slot and leaves slot 3 empty.
  data.DeletePlot(1);
  EXPECT_EQ(data.CountPlots(count), 2);
  EXPECT_EQ(data.GetPlot(1)->GetName(), "Plot 2");
  EXPECT_EQ(data.GetPlot(2)->GetName(), "Plot 3");
  EXPECT_EQ(data.GetPlot(3), nullptr);

  for (int slot = 1; slot <= 10; ++slot) data.BuildPlot(slot, "Time");
  // Deleting the last slot, 10, just empties it; deleting 4 then moves "Plot 5" into slot 4.
  data.DeletePlot(10);
  EXPECT_EQ(data.CountPlots(count), 9);
  data.DeletePlot(4);
  EXPECT_EQ(data.CountPlots(count), 8);
  EXPECT_EQ(data.GetPlot(4)->GetName(), "Plot 5");
}

TEST(PPlotData, CountStopsAtTheFirstEmptySlot) {
  CQXPPlotData data;
  data.BuildPlot(1, "");
  data.BuildPlot(3, "");
  int count = 0;
  // Slot 2 is empty, so the plot in slot 3 is not counted.
  EXPECT_EQ(data.CountPlots(count), 1);
  EXPECT_EQ(count, 1);
}

TEST(PPlotData, PlotProfileStatesAndCopies) {
  CQXPPlotData data;
  data.BuildPlot(1, "Frequency");
  data.SetPlotProfile(1, "ac", 1);
  // Setting the profile of an empty slot does not create a plot.
  data.SetPlotProfile(2, "ignored", 0);
  EXPECT_EQ(data.GetPlot(1)->GetProfileName(), "ac");
  EXPECT_EQ(data.GetPlot(1)->GetProfileKind(), 1);
  EXPECT_EQ(data.GetPlot(2), nullptr);

  data.GetPlot(1)->SetStatus(PPLOT_STATUS_STALE);
  CQXPPlotSettings missing;
  missing.SetStatus(PPLOT_STATUS_PROFILE_MISSING);
  // SetPlotAt is zero-based: index 1 puts the profile-missing plot in slot 2 and leaves slot 1
  // with its stale state.
  data.SetPlotAt(1, missing);

  CQXPPlotData copy(data);
  // ResetPlotStates turns the stale plot back to valid but keeps the profile-missing state.
  copy.ResetPlotStates();
  EXPECT_EQ(copy.GetPlot(1)->GetStatus(), PPLOT_STATUS_VALID);
  EXPECT_EQ(copy.GetPlot(2)->GetStatus(), PPLOT_STATUS_PROFILE_MISSING);
  EXPECT_EQ(data.GetPlot(1)->GetStatus(), PPLOT_STATUS_STALE);  // the copy owns its own plots

  copy.AddParameter(Parameter("r1", "r", "outer"));
  // Clear(false) empties the item lists but keeps the plots; Clear(true) removes the plots as
  // well.
  copy.Clear(false);
  EXPECT_TRUE(copy.GetParameters().empty());
  EXPECT_NE(copy.GetPlot(1), nullptr);
  copy.Clear(true);
  EXPECT_EQ(copy.GetPlot(1), nullptr);
}

TEST(PPlotData, ResetAxisRoles) {
  CQXPPlotData data;
  CQXPPlotParameterData parameter = Parameter("r1", "r", "outer");
  parameter.SetRole(PPLOT_ROLE_CONSTANT);
  parameter.SetConstantPosition(4);
  data.AddParameter(parameter);
  CQXPPlotMeasurementData measurement = Measurement("tran", "m");
  measurement.SetRole(PPLOT_ROLE_Y_AXIS);
  data.AddMeasurement(measurement);
  // ResetAxisRoles sets every item's role back to not set and drops the constant position.
  data.ResetAxisRoles();
  EXPECT_EQ(data.GetParameters()[0].GetRole(), PPLOT_ROLE_NOT_SET);
  EXPECT_EQ(data.GetParameters()[0].GetConstantPosition(), -1);
  EXPECT_EQ(data.GetMeasurements()[0].GetRole(), PPLOT_ROLE_NOT_SET);
}

}  // namespace
