// The parametric plotter's exchange: the push of its parameters,
// measurements, sweep table and plots, the values of measurements that
// have none, and the plots read back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/manager/CorvantManager.h"
#include "app/tests/ExchangeTestSupport.h"
#include "server/interface/QXStatus.h"

namespace corvant::app::testing {
namespace {

class ManagerPPlotExchangeTest : public ExchangeTest {
 protected:
  // This reaches the profile's parametric-plot section in the fake server's data. Tests change it
  // directly before a call or read it back after one.
  corvant::server::PPlotSection& Section() { return m_fake.Data().profile.parametricPlot; }
};

// The run values are the profile's: no sweep table is read over them, and
// a path an older profile kept (another folder's table) becomes the name of
// the profile's own.
TEST_F(ManagerPPlotExchangeTest, TheSweepTableIsNeverReadAndTheProfileNamesItsOwn) {
  CCorvantManager& manager = OpenFilled();
  // The old path points into another folder. After the pull, the settings hold only the profile's
  // own table name "filter.tbl", and no LoadSweepFile call was made.
  Section().settings.setSweepFilePath("/elsewhere/CurrentPlot.tbl");
  m_fake.ClearCalls();
  ASSERT_TRUE(manager.PullPPlotPlots());
  EXPECT_EQ(CountOf("PPlot.LoadSweepFile"), 0);
  EXPECT_EQ(TextOf(Section().settings, &CPplotSettings::sweepFilePath), "filter.tbl");
  EXPECT_EQ(CountOf("PPlot.GetPlotInfo"), 1);
  EXPECT_NE(manager.GetPPlotData().GetPlot(1), nullptr);
}

TEST_F(ManagerPPlotExchangeTest, APushSendsItemsSweepTableAndPlotsAndBuildsNewSweeps) {
  CCorvantManager& manager = OpenFilled();
  CQXPPlotData& data = manager.GetPPlotData();
  // Clearing the values leaves the sweeps without values, so the push has to build them. The first
  // parameter sweeps logarithmically from 1 to 1000 with 10 points per decade.
  data.ClearValues();
  data.GetParameters()[0].SetSweepTypeFromName("LogarithmicDec");
  data.GetParameters()[0].ParseSweepDescription("Start:1,End:1000,Points/decade:10");
  data.GetMeasurements()[0].SetNotes("not found");
  m_fake.ClearCalls();
  ASSERT_TRUE(manager.PushPPlotSettings());

  // This is the full path given to WriteSweepFile, while the section keeps only the file name.
  const std::string table = "/work/filter.tbl";
  std::vector<std::string> calls;
  // Only PPlot calls are kept, leaving out IsRunning, so the order below compares the exchange
  // steps alone.
  for (const corvant::server::fake::Call& call : m_fake.Calls()) {
    if (call.name.rfind("PPlot.", 0) == 0 && call.name != "PPlot.IsRunning") calls.push_back(call.name);
  }
  // The parameters the server holds are read first: what the records did not
  // change goes back as the server holds it.
  EXPECT_EQ(calls, (std::vector<std::string>{"PPlot.SetSpecifications", "PPlot.GetParameters", "PPlot.SetParameters",
                                             "PPlot.SetSettings", "PPlot.SetPlotInfo", "PPlot.PrepareSweeps",
                                             "PPlot.WriteSweepFile"}));
  EXPECT_EQ(ArgumentsOf("PPlot.WriteSweepFile")[0][0], table);
  EXPECT_EQ(TextOf(Section().settings, &CPplotSettings::sweepFilePath), "filter.tbl");
  // The sweep is stored as start, end and points per decade: "1,1000,10".
  EXPECT_EQ(TextOf(Section().parameters[0], &CPplotParameter::points), "1,1000,10");
  bool valid = false;
  Section().parameters[0].isValid(valid);
  EXPECT_TRUE(valid);
  // The measurement's notes come out as its specification's notes on the server.
  EXPECT_EQ(TextOf(Section().specifications[0], &CPplotSpecification::notes), "not found");
  ASSERT_EQ(Section().plotInfo.Plots().size(), 1u);
  EXPECT_EQ(Section().plotInfo.Plots()[0].items[0].role, "X-Axis");
}

// The filled profile's sweeps already have values, so PrepareSweeps is skipped while the sweep
// table is still written.
TEST_F(ManagerPPlotExchangeTest, SweepsWithValuesAreNotBuiltAgain) {
  CCorvantManager& manager = OpenFilled();
  m_fake.ClearCalls();
  ASSERT_TRUE(manager.PushPPlotSettings());
  EXPECT_EQ(CountOf("PPlot.PrepareSweeps"), 0);
  EXPECT_EQ(CountOf("PPlot.WriteSweepFile"), 1);
}

TEST_F(ManagerPPlotExchangeTest, WithoutASweepTableNothingIsSent) {
  {
    auto lock = m_fake.Lock();
    FillProfile(m_fake.Data());
    // Key 11 of filePaths holds the sweep table's path. Without it the push returns false before
    // any specification or parameter is sent.
    m_fake.Data().filePaths.erase(11);
  }
  CCorvantManager& manager = OpenProfile();
  m_fake.ClearCalls();
  EXPECT_FALSE(manager.PushPPlotSettings());
  EXPECT_EQ(CountOf("PPlot.SetSpecifications") + CountOf("PPlot.SetParameters"), 0);
}

TEST_F(ManagerPPlotExchangeTest, OnlyMeasurementsThatAreOnAndWithoutValuesAreEvaluated) {
  CCorvantManager& manager = OpenFilled();
  CQXPPlotData& data = manager.GetPPlotData();
  // The measurement off is switched off with state 0. The measurement fresh has no values yet. The
  // fake keys run values by profile and measurement name joined with "::".
  CQXPPlotMeasurementData off;
  off.SetProfileName("tran.sim");
  off.SetName("min(v(out))");
  off.SetState(0);
  data.AddMeasurement(off);
  CQXPPlotMeasurementData fresh;
  fresh.SetProfileName("tran.sim");
  fresh.SetName("rise(v(out))");
  data.AddMeasurement(fresh);
  {
    auto lock = m_fake.Lock();
    Section().runValues.push_back({"tran.sim::rise(v(out))", {7.0, 8.0}});
  }
  m_fake.ClearCalls();
  EXPECT_TRUE(manager.UpdatePPlotMeasurementValues());
  // Only fresh is evaluated. It sits at index 2 with two run values, the second 8.0, while off at
  // index 1 stays empty.
  EXPECT_EQ(ArgumentsOf("PPlot.EvaluateMeasurement"),
            (std::vector<std::vector<std::string>>{{"tran.sim", "rise(v(out))"}}));
  ASSERT_EQ(data.GetMeasurements()[2].GetRunValues().size(), 2u);
  EXPECT_DOUBLE_EQ(data.GetMeasurements()[2].GetRunValues()[1].GetValue(), 8.0);
  EXPECT_TRUE(data.GetMeasurements()[1].GetRunValues().empty());

  // Status 10301 makes the fetch return false and leaves the values empty, without the
  // missing-profile-interface error line.
  m_fake.SetResult("PPlot.EvaluateMeasurement", 10301);
  CQXPPlotMeasurementData failing = fresh;
  EXPECT_FALSE(manager.FetchPPlotMeasurementValues(failing));
  EXPECT_TRUE(failing.GetRunValues().empty());
  EXPECT_FALSE(HasLine("Initialization error. Missing profile interface.", 3));
}

// With the values cleared there are no runs, so nothing is evaluated, yet the update still returns
// true.
TEST_F(ManagerPPlotExchangeTest, NoRunsNoEvaluation) {
  CCorvantManager& manager = OpenFilled();
  manager.GetPPlotData().ClearValues();
  m_fake.ClearCalls();
  EXPECT_TRUE(manager.UpdatePPlotMeasurementValues());
  EXPECT_EQ(CountOf("PPlot.EvaluateMeasurement"), 0);
}

TEST_F(ManagerPPlotExchangeTest, TheFirstTenPlotsFillTheTenSlots) {
  {
    auto lock = m_fake.Lock();
    FillProfile(m_fake.Data());
    // Plots 2 to 12 are added to the filled profile's plot, which makes 12 in all. Only the first
    // ten fill slots, so Plot 11 and Plot 12 are left out.
    for (int plot = 2; plot <= 12; ++plot) {
      const std::string name = "Plot " + std::to_string(plot);
      Section().plotInfo.setValue(name.c_str(), "Time", "X-Axis");
      Section().plotInfo.setValue(name.c_str(), "v(out)", "Y-Axis");
    }
  }
  CCorvantManager& manager = OpenProfile();
  CQXPPlotData& data = manager.GetPPlotData();
  int count = 0;
  EXPECT_EQ(data.CountPlots(count), 10);
  EXPECT_EQ(data.GetPlot(10)->GetName(), "Plot 10");
  EXPECT_EQ(data.GetPlot(2)->GetTraceMode(), 1);
  // Its Y item names no simulation profile.
  EXPECT_EQ(data.GetPlot(2)->GetStatus(), PPLOT_STATUS_PROFILE_MISSING);
  EXPECT_EQ(data.GetPlot(1)->GetStatus(), PPLOT_STATUS_VALID);
}

TEST_F(ManagerPPlotExchangeTest, AnItemTheControllerCannotDescribeIsLeftOut) {
  {
    auto lock = m_fake.Lock();
    FillProfile(m_fake.Data());
  }
  // Status 10318 from GetPlotItem drops the plot's items but keeps the plot itself.
  m_fake.SetResult("PPlot.GetPlotItem", 10318);
  CCorvantManager& manager = OpenProfile();
  ASSERT_NE(manager.GetPPlotData().GetPlot(1), nullptr);
  EXPECT_TRUE(manager.GetPPlotData().GetPlot(1)->GetItemNames().empty());
}

}  // namespace
}  // namespace corvant::app::testing
