/*
 * Checks how plot settings move between the program's plot data and the server's plot info. Going
 * out, PlotInfoToServer turns each filled plot slot into a named server plot whose items carry a
 * role text. A constant's role text names the run value picked by its position. Coming back,
 * PlotFromServer fills the settings' parallel lists of names, roles, positions and measurement
 * flags. It then uses the profile list to set the profile name and kind, a trace mode and a
 * status. RoleFromServer reads one role text into a role code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/exchange/PPlotPlotExchange.h"

namespace {

using namespace corvant::model::exchange;

// Searches every plot with the given name and returns the first item whose name matches. It
// returns nullptr when nothing matches, which lets a test check that an item was left out.
const CPplotItem* FindItem(const CPplotPlotInfo& info, const std::string& plot, const std::string& item) {
  for (const CPplotPlot& entry : info.Plots()) {
    if (entry.name != plot) continue;
    for (const CPplotItem& candidate : entry.items) {
      if (candidate.name == item) return &candidate;
    }
  }
  return nullptr;
}

// The run values get precision 14, and a constant item's position indexes into them.
CQXPPlotParameterData Parameter(const char* component, const char* name, std::vector<double> runs) {
  CQXPPlotParameterData parameter;
  parameter.SetRefDes(component);
  parameter.SetParamName(name);
  std::vector<CZWDoubleEx> values;
  for (double run : runs) values.emplace_back(run, 14);
  parameter.SetRunValues(values);
  return parameter;
}

// The state is narrowed to BYTE. In these tests, state 0 marks a measurement that must be left off
// the server plot.
CQXPPlotMeasurementData Measurement(const char* profile, const char* name, std::int32_t state) {
  CQXPPlotMeasurementData measurement;
  measurement.SetProfileName(profile);
  measurement.SetName(name);
  measurement.SetState(static_cast<BYTE>(state));
  return measurement;
}

TEST(PPlotPlotExchange, RoleTextsOfTheServer) {
  struct Case {
    const char* text;
    PPlotAxisRole role;
  };
  const Case cases[] = {
      {"X-Axis", PPLOT_ROLE_X_AXIS},        {"x-axis", PPLOT_ROLE_X_AXIS},         {"Y-AXIS", PPLOT_ROLE_Y_AXIS},
      {"Constant=1k", PPLOT_ROLE_CONSTANT}, {"Constant=???", PPLOT_ROLE_CONSTANT}, {"constant=1k", PPLOT_ROLE_NOT_SET},
      {"parameter", PPLOT_ROLE_PARAMETER},  {"Not Set", PPLOT_ROLE_NOT_SET},       {"", PPLOT_ROLE_NOT_SET},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RoleFromServer(c.text), c.role);
  }
}

TEST(PPlotPlotExchange, PlotsGoWithTheRoleTextOfEveryItem) {
  CQXPPlotData data;
  data.AddParameter(Parameter("r1", "r", {100.0, 200.0, 300.0}));
  data.AddParameter(Parameter("c1", "c", {1e-9}));
  data.AddMeasurement(Measurement("tran", "max(v(out))", 1));
  data.AddMeasurement(Measurement("tran", "min(v(out))", 0));
  data.AddMeasurement(Measurement("tran", "rise(v(out))", 1));
  CQXPPlotSettings plot;
  plot.SetName("Plot 1");
  // Position 1 picks the second run of r1::r, so this constant goes out as Constant=200.
  plot.AddItem("r1::r", false, 0, PPLOT_ROLE_CONSTANT, 1);
  plot.AddItem("c1::c", false, 1, PPLOT_ROLE_CONSTANT, 5);
  plot.AddItem("tran::max(v(out))", true, 0, PPLOT_ROLE_Y_AXIS, -1);
  // This item names a measurement with state 0, and such an item is not sent at all.
  plot.AddItem("tran::min(v(out))", true, 1, PPLOT_ROLE_NOT_SET, -1);
  // This measurement is switched on but has no role, so it goes out with the text Not Set.
  plot.AddItem("tran::rise(v(out))", true, 2, PPLOT_ROLE_NOT_SET, -1);
  // Time names no record. As an X axis it keeps position -1 and its measurement flag.
  plot.AddItem("Time", true, -1, PPLOT_ROLE_X_AXIS, -1);
  data.SetPlotAt(0, plot);
  CQXPPlotSettings second;
  second.SetName("Plot 3");
  second.AddItem("r1::r", false, 0, PPLOT_ROLE_PARAMETER, -1);
  // Slots 0 and 2 are filled and slot 1 is left empty, so exactly two server plots are expected.
  data.SetPlotAt(2, second);

  const std::unique_ptr<CPplotPlotInfo> info = PlotInfoToServer(data);
  ASSERT_EQ(info->Plots().size(), 2u);
  const CPplotItem* constant = FindItem(*info, "Plot 1", "r1::r");
  ASSERT_NE(constant, nullptr);
  EXPECT_EQ(constant->role, "Constant=200");
  EXPECT_EQ(constant->constPosition, 1);
  EXPECT_FALSE(constant->isMeasurement);
  EXPECT_EQ(FindItem(*info, "Plot 1", "c1::c")->role, "Constant=???");
  EXPECT_EQ(FindItem(*info, "Plot 1", "tran::max(v(out))")->role, "Y-Axis");
  EXPECT_EQ(FindItem(*info, "Plot 1", "tran::min(v(out))"), nullptr);
  EXPECT_EQ(FindItem(*info, "Plot 1", "tran::rise(v(out))")->role, "Not Set");
  const CPplotItem* xAxis = FindItem(*info, "Plot 1", "Time");
  ASSERT_NE(xAxis, nullptr);
  EXPECT_EQ(xAxis->role, "X-Axis");
  EXPECT_EQ(xAxis->position, -1);
  EXPECT_TRUE(xAxis->isMeasurement);
  // The same parameter has a different role in the second plot.
  EXPECT_EQ(FindItem(*info, "Plot 3", "r1::r")->role, "Parameter");
}

// With no parameters in the data there is no run value to name, so a constant gets an empty role
// text. A plot with no name goes out as Current Plot.
TEST(PPlotPlotExchange, AConstantWithoutAnyParameterHasNoRoleText) {
  CQXPPlotData data;
  CQXPPlotSettings plot;
  plot.AddItem("r1::r", false, 0, PPLOT_ROLE_CONSTANT, 0);
  data.SetPlotAt(0, plot);
  EXPECT_EQ(FindItem(*PlotInfoToServer(data), "Current Plot", "r1::r")->role, "");
}

// The stored profile names use mixed case. The DC profile's extra text Vin is what the trace mode
// test matches against an X axis item.
std::vector<CQXProfile> Profiles() {
  std::vector<CQXProfile> profiles(3);
  profiles[0].SetProfileName(std::string("Tran.sim"));
  profiles[0].SetKind(QX_PROFILE_TRANSIENT);
  profiles[1].SetProfileName(std::string("ac.sim"));
  profiles[1].SetKind(QX_PROFILE_AC);
  profiles[2].SetProfileName(std::string("dc.sim"));
  profiles[2].SetKind(QX_PROFILE_DC);
  profiles[2].SetExtraText(std::string("Vin"));
  return profiles;
}

// The third and fourth fields are the measurement flag and the list position. The last field is -1
// for every item built here.
ServerPlotItem Item(const char* name, const char* role, int isMeasurement = 1, int position = 0) {
  return {name, role, isMeasurement, position, -1};
}

TEST(PPlotPlotExchange, APlotFromTheServerKeepsEveryItemInParallelLists) {
  const CQXPPlotSettings plot =
      PlotFromServer("Plot 2",
                     {Item("r1::r", "Constant=1k", 0, 0), Item("tran.sim::max(v(out))", "Y-Axis", 1, 3),
                      Item("Time", "X-Axis", 1, -1)},
                     Profiles());
  EXPECT_EQ(plot.GetName(), "Plot 2");
  EXPECT_EQ(plot.GetItemNames(), (std::vector<CString>{"r1::r", "tran.sim::max(v(out))", "Time"}));
  // Constant=1k, Y-Axis and X-Axis read as role codes 2, 1 and 0.
  EXPECT_EQ(plot.GetItemRoles(), (std::vector<std::int32_t>{2, 1, 0}));
  EXPECT_EQ(plot.GetItemListPositions(), (std::vector<std::int32_t>{0, 3, -1}));
  EXPECT_EQ(plot.GetItemIsMeasurement(), (std::vector<bool>{false, true, true}));
  // The profile is taken from the part of the Y item's name before ::, matched against Tran.sim
  // without regard to case, and it supplies the kind.
  EXPECT_EQ(plot.GetProfileName(), "tran.sim");
  EXPECT_EQ(plot.GetProfileKind(), QX_PROFILE_TRANSIENT);
  EXPECT_EQ(plot.GetStatus(), PPLOT_STATUS_VALID);
}

TEST(PPlotPlotExchange, TraceModeFollowsTheXAxisAndTheProfile) {
  struct Case {
    const char* name;
    std::vector<ServerPlotItem> items;
    std::int32_t traceMode;
    std::int32_t status;
  };
  // Time with a transient profile and Frequency with an AC profile give trace mode 1, but Time
  // with a DC profile gives 0. The DC profile's sweep variable gives 1 in any case and whichever
  // item comes first, while a parameter on the X axis gives 0. Status 1 flags a Y item with no
  // profile, or with one such as noise.sim that is missing from the list.
  const Case cases[] = {
      {"a time axis, then its transient profile", {Item("time", "X-Axis"), Item("tran.sim::v(out)", "Y-Axis")}, 1, 0},
      {"a frequency axis with an AC profile",
       {Item("Frequency", "X-Axis"), Item("ac.sim::db(v(out))", "Y-Axis")},
       1,
       0},
      {"a time axis, then a DC profile", {Item("Time", "X-Axis"), Item("dc.sim::v(out)", "Y-Axis")}, 0, 0},
      {"a DC sweep variable", {Item("vin", "X-Axis"), Item("dc.sim::v(out)", "Y-Axis")}, 1, 0},
      {"the profile first, then its sweep variable", {Item("dc.sim::v(out)", "Y-Axis"), Item("VIN", "X-Axis")}, 1, 0},
      {"a parameter on the X axis", {Item("r1::r", "X-Axis", 0), Item("dc.sim::v(out)", "Y-Axis")}, 0, 0},
      {"a Y item without a profile", {Item("Time", "X-Axis"), Item("v(out)", "Y-Axis")}, 1, 1},
      {"a Y item of an unknown profile", {Item("noise.sim::v(out)", "Y-Axis")}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CQXPPlotSettings plot = PlotFromServer("Plot 1", c.items, Profiles());
    EXPECT_EQ(plot.GetTraceMode(), c.traceMode);
    EXPECT_EQ(plot.GetStatus(), c.status);
  }
}

}  // namespace
