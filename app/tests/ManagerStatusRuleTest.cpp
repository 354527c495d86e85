// The status rule of every exchange: a status that stops ends the operation
// with false at the call that answered it, and nothing after that call is
// sent; a status that may be passed is printed and the operation goes on.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/manager/CorvantManager.h"
#include "app/tests/ExchangeTestSupport.h"
#include "server/interface/FactoryOverrides.h"

namespace corvant::app::testing {
namespace {

// An error ("Initialization error. Missing profile interface.") and a warning.
constexpr int kStopping = 10301;
// The code whose message the passing test expects as a kind-2 line, where the stopping code's
// message is expected as a kind-3 line.
constexpr int kPassing = 10202;

// One row per server call under test, with the manager operation that reaches it;
// "PPlot.SetSettings" appears twice because both a pull and a push of the plot make that call.
struct Case {
  // The call name given to SetResult and CountOf, so the set result lands on exactly the call that
  // is counted.
  const char* failing;
  std::function<bool(CCorvantManager&)> operation;
  // Calls that a stop at the failing call must keep from being made.
  std::vector<const char*> notAfter;
};

// PullPPlotData answers with an int, and only 1 counts as success here, so any other value makes
// the case return false.
bool Pull(CCorvantManager& manager) { return manager.PullPPlotData() == 1; }

// The push of the profile's parameters, to be swept afresh, which builds
// the sweeps.
bool PushAfresh(CCorvantManager& manager) {
  // The pull's result is ignored, so only the push decides the case; the pull loads the plot data
  // before its values are cleared for the push.
  manager.PullPPlotData();
  manager.GetPPlotData().ClearValues();
  return manager.PushPPlotSettings();
}

// Each test walks these rows in order on one manager, so a row starts from whatever the rows
// before it left behind.
std::vector<Case> Cases() {
  return {
      {"Optimizer.GetSpecifications", [](CCorvantManager& m) { return m.PullOptimizerSpecs(0, 0); }, {}},
      {"Optimizer.GetParameters", [](CCorvantManager& m) { return m.PullOptimizerParams(0); }, {}},
      {"Optimizer.SetSpecifications", [](CCorvantManager& m) { return m.PushOptimizerSpecs(0); }, {}},
      {"Optimizer.SetParameters", [](CCorvantManager& m) { return m.PushOptimizerParams(); }, {}},
      {"Server.SetCurrentEngine",
       [](CCorvantManager& m) { return m.PushOptimizerEngineSettings(); },
       {"Server.SetCurveFitErrorMode", "Server.SetOptimizerEngineData"}},
      {"Server.SetCurveFitErrorMode",
       [](CCorvantManager& m) { return m.PushOptimizerEngineSettings(); },
       {"Server.SetOptimizerEngineData"}},
      {"Server.SetOptimizerEngineData",
       [](CCorvantManager& m) { return m.PushOptimizerEngineSettings(); },
       {"Server.SetSaveMode"}},
      {"Server.GetOptimizerEngineData",
       [](CCorvantManager& m) { return m.PullOptimizerSettings(); },
       {"Server.GetSaveMode"}},
      {"Server.GetSensitivitySettings",
       [](CCorvantManager& m) { return m.PullSensitivitySettings(); },
       {"Server.GetSaveMode"}},
      {"Server.SetSensitivitySettings", [](CCorvantManager& m) { return m.PushSensitivitySettings(); }, {}},
      {"Server.GetMonteCarloSettings",
       [](CCorvantManager& m) { return m.PullMonteCarloSettings(); },
       {"Server.GetSaveMode"}},
      {"Server.SetMonteCarloSettings", [](CCorvantManager& m) { return m.PushMonteCarloSettings(); }, {}},
      {"Sensitivity.SetSpecifications", [](CCorvantManager& m) { return m.PushSensitivitySpecs(); }, {}},
      {"MonteCarlo.SetSpecifications", [](CCorvantManager& m) { return m.PushMonteCarloSpecs(); }, {}},
      {"MonteCarlo.GetSpecifications", [](CCorvantManager& m) { return m.PullMonteCarloResults(nullptr); }, {}},
      {"Optimizer.GetErrorHistory", [](CCorvantManager& m) { return m.RefreshRunHistory(); }, {}},
      {"Optimizer.ClearRuns",
       [](CCorvantManager& m) { return m.ClearHistory(0, m.GetLatestRun()); },
       {"Optimizer.SetSpecifications", "Optimizer.SetParameters"}},
      {"PPlot.GetSpecifications", Pull, {"PPlot.GetRunValues"}},
      {"PPlot.GetRunValues", Pull, {}},
      {"PPlot.SetSettings", [](CCorvantManager& m) { return m.PullPPlotPlots(); }, {"PPlot.GetPlotInfo"}},
      {"PPlot.GetPlotInfo", [](CCorvantManager& m) { return m.PullPPlotPlots(); }, {"PPlot.FirstPlot"}},
      {"PPlot.SetSpecifications", PushAfresh, {"PPlot.SetParameters"}},
      {"PPlot.SetParameters", PushAfresh, {"PPlot.SetSettings"}},
      {"PPlot.SetSettings", PushAfresh, {"PPlot.SetPlotInfo"}},
      {"PPlot.SetPlotInfo", PushAfresh, {"PPlot.PrepareSweeps", "PPlot.WriteSweepFile"}},
      {"PPlot.PrepareSweeps", PushAfresh, {"PPlot.WriteSweepFile"}},
      {"PPlot.WriteSweepFile", PushAfresh, {}},
      {"Server.GetSimulationProfiles", [](CCorvantManager& m) { return m.SetSimulationProfiles("tran.sim"); }, {}},
  };
}

class ManagerStatusRuleTest : public ExchangeTest {
 protected:
  // Opens the filled profile and checks that plot 1 exists, since the PPlot rows work on it. It
  // sets the fake profile's sweep file path before the calls are cleared.
  CCorvantManager& Prepare() {
    CCorvantManager& manager = OpenFilled();
    // ADD_FAILURE is used because gtest's ASSERT macros cannot appear in a function that returns a
    // reference; the test goes on after the failure.
    if (manager.GetPPlotData().GetPlot(1) == nullptr) ADD_FAILURE() << "the profile has no plot";
    m_fake.Data().profile.parametricPlot.settings.setSweepFilePath("/design/CurrentPlot.tbl");
    // Clears the calls made by the open, so later counts cover only the test's own operations.
    m_fake.ClearCalls();
    return manager;
  }
};

// With no result set, every row must succeed and make its named call at least once. Without this,
// a row that never reached its call would pass the stopping test for nothing.
TEST_F(ManagerStatusRuleTest, EveryOperationGoesOnWithoutAFailure) {
  CCorvantManager& manager = Prepare();
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.failing);
    EXPECT_TRUE(c.operation(manager));
    EXPECT_GE(CountOf(c.failing), 1);
  }
}

TEST_F(ManagerStatusRuleTest, AStatusThatStopsEndsTheOperationAtItsCall) {
  CCorvantManager& manager = Prepare();
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.failing);
    // The failing call alone answers with the stopping code; every other call keeps its earlier
    // result.
    m_fake.SetResult(c.failing, kStopping);
    ClearOutput();
    // The call list is cleared for each row, so a notAfter count of 0 speaks only of this
    // operation and not of an earlier row that legitimately made that call.
    m_fake.ClearCalls();
    EXPECT_FALSE(c.operation(manager));
    EXPECT_TRUE(HasLine("Initialization error. Missing profile interface.", 3));
    for (const char* call : c.notAfter) EXPECT_EQ(CountOf(call), 0) << call;
    // Restores 0, so that later rows going through the same call are not stopped here. For
    // example, the SetCurrentEngine row must be reset before the SetCurveFitErrorMode row can
    // reach its own call through PushOptimizerEngineSettings.
    m_fake.SetResult(c.failing, 0);
  }
}

// Calls are not cleared here, because this test counts none; it only checks that the warning is
// printed and the result stays true.
TEST_F(ManagerStatusRuleTest, AStatusThatMayPassIsPrintedAndTheOperationGoesOn) {
  CCorvantManager& manager = Prepare();
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.failing);
    m_fake.SetResult(c.failing, kPassing);
    ClearOutput();
    EXPECT_TRUE(c.operation(manager));
    EXPECT_TRUE(HasLine("Weight should not be zero", 2));
    m_fake.SetResult(c.failing, 0);
  }
}

TEST_F(ManagerStatusRuleTest, APullThatStopsLeavesItsListAsItWas) {
  CCorvantManager& manager = Prepare();
  m_fake.SetResult("Optimizer.GetSpecifications", kStopping);
  // Marks the first entry of the list, so a refused pull that rebuilt or emptied the list would be
  // caught by the name check below.
  manager.GetOptimizerData().GetStdSpecs()[0].SetName("kept");
  EXPECT_FALSE(manager.PullOptimizerSpecs(0, 1));
  ASSERT_EQ(manager.GetOptimizerData().GetStdSpecs().size(), 1u);
  EXPECT_EQ(manager.GetOptimizerData().GetStdSpecs()[0].GetName(), "kept");

  m_fake.SetResult("MonteCarlo.GetSpecifications", kStopping);
  // The same rule on the Monte Carlo side: RefreshMonteCarlo stops at its GetSpecifications call
  // and leaves the one entry it had.
  EXPECT_FALSE(manager.RefreshMonteCarlo());
  EXPECT_EQ(manager.GetMonteCarloData().size(), 1u);
}

TEST_F(ManagerStatusRuleTest, AStopOfTheCurveFitPushComesAfterTheStandardOnes) {
  CCorvantManager& manager = Prepare();
  m_fake.SetResult("Optimizer.SetSpecifications", kStopping);
  EXPECT_FALSE(manager.PushOptimizerSpecs(0));
  // The standard specifications were sent and refused; the curve fits never went.
  EXPECT_EQ(ArgumentsOf("Optimizer.SetSpecifications"), (std::vector<std::vector<std::string>>{{"1", "false"}}));
}

// The fake is removed and the server factory returns null, so a fresh document's manager has no
// server at all.
TEST_F(ManagerStatusRuleTest, WithoutAServerEveryOperationFailsQuietly) {
  m_fake.Uninstall();
  corvant::server::SetFactoryOverrides({[] { return static_cast<IQXServer*>(nullptr); }, {}, {}, {}});
  CCorvantDoc document;
  CCorvantManager& manager = *document.GetManager();
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.failing);
    EXPECT_FALSE(c.operation(manager));
  }
  // Two operations outside the rows also give up without a server: a false result and an empty
  // map.
  EXPECT_FALSE(manager.ComputeMonteCarloStatistics());
  EXPECT_TRUE(manager.LoadPropertyMap().empty());
  // Quietly means no output line of any kind, not even an error.
  EXPECT_TRUE(Output().empty());
  // Resets the overrides so the factory is back to its default for the tests that follow.
  corvant::server::SetFactoryOverrides({});
}

}  // namespace
}  // namespace corvant::app::testing
