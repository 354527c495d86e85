// What the manager's pushes hand to the server: the right objects with the
// right fields, the settings of every analysis, and the profile write.

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "app/manager/CorvantManager.h"
#include "app/tests/ExchangeTestSupport.h"

namespace corvant::app::testing {
namespace {

// Tests what each push of the manager hands to the fake server: optimizer specs and parameters,
// engine settings, every analysis's settings on save, a push-then-pull round trip, and the
// sensitivity and Monte Carlo measurements. Each test edits the manager's in-memory records and
// clears the fake's call log. It then pushes and checks either the recorded call arguments or the
// fields written into the fake's profile, read back through TextOf. NextRun reaches the optimizer
// run the fake keeps for the next start. NextRunSpecs splits that run's specifications by their
// curve-fit flag, keeping their order, and returns pointers into the fake's data that stay valid
// only while that data is unchanged.
class ManagerPushTest : public ExchangeTest {
 protected:
  corvant::server::OptimizerRun& NextRun() { return m_fake.Data().profile.optimizer.NextRun(); }
  std::vector<const COptSpecification*> NextRunSpecs(bool curveFit) {
    std::vector<const COptSpecification*> found;
    // isCurveFit writes into the flag, which starts false, so a spec that reports nothing counts
    // as a standard spec.
    NextRun().specifications.ForEach([&](const COptSpecification& spec) {
      bool flag = false;
      spec.isCurveFit(flag);
      if (flag == curveFit) found.push_back(&spec);
    });
    return found;
  }
};

TEST_F(ManagerPushTest, OptimizerSpecificationsAndParametersBecomeTheNextRunsInputs) {
  CCorvantManager& manager = OpenFilled();
  CQXOptimizerData& data = manager.GetOptimizerData();
  data.GetStdSpecs()[0].SetMax("3k");
  data.GetStdSpecs()[0].GetIsGoal() = false;
  CQXOptimizerStdSpecs added;
  added.SetProfileName("TRAN.sim");
  added.SetName("rise(v(out))");
  added.SetMin("1u");
  data.GetStdSpecs().push_back(added);
  data.GetCurveFitSpecs()[0].SetTolerance("10");
  data.GetParams()[0].SetValue("33k");
  m_fake.ClearCalls();

  // Kind 0 pushes both lists.
  ASSERT_TRUE(manager.PushOptimizerSpecs(0));
  ASSERT_TRUE(manager.PushOptimizerParams());
  // The first argument is the number of specs and the second says whether they are curve fits: the
  // two standard specs go first, then the one curve fit.
  EXPECT_EQ(ArgumentsOf("Optimizer.SetSpecifications"),
            (std::vector<std::vector<std::string>>{{"2", "false"}, {"1", "true"}}));
  const std::vector<const COptSpecification*> standard = NextRunSpecs(false);
  ASSERT_EQ(standard.size(), 2u);
  // The maximum travels in specification2, and is compared as the manager formats it rather than
  // as the "3k" typed.
  EXPECT_EQ(TextOf(*standard[0], &COptSpecification::specification2), data.GetStdSpecs()[0].GetMaxText().str());
  bool goal = true;
  standard[0]->isGoal(goal);
  EXPECT_FALSE(goal);
  // The profile name added as "TRAN.sim" arrives lowercased.
  EXPECT_EQ(TextOf(*standard[1], &COptSpecification::profileName), "tran.sim");
  // The minimum travels in specification.
  EXPECT_EQ(TextOf(*standard[1], &COptSpecification::specification), "1u");
  const std::vector<const COptSpecification*> curveFits = NextRunSpecs(true);
  ASSERT_EQ(curveFits.size(), 1u);
  // A tolerance of 10 goes out as 100m, that is 0.1, so the server receives the tolerance divided
  // by 100.
  EXPECT_EQ(TextOf(*curveFits[0], &COptSpecification::specification2), "100m");
  // The measured-data file name and the table alias below are not set by this test; they come from
  // the filled profile and must survive the push.
  EXPECT_EQ(TextOf(*curveFits[0], &COptSpecification::mdpFileName), "/ref/out.csv");
  ASSERT_EQ(NextRun().parameters.size(), 1u);
  EXPECT_EQ(TextOf(NextRun().parameters[0], &COptParameter::paramVal), "33k");
  EXPECT_EQ(TextOf(NextRun().parameters[0], &COptParameter::discreteTableAlias), "E12");
}

// The live-display flag is what the curve-fit list says: a push of the
// standard list alone leaves it, so that a run is shown live whichever grid
// saved last.
TEST_F(ManagerPushTest, OnlyTheKindAskedForIsPushedAndTheDynamicFlagFollowsTheCurveFitList) {
  using corvant::server::fake::FakeController;
  using corvant::server::fake::Step;
  // The optimizer controller is scripted to answer with code 10119, so the starts below run
  // against that answer.
  m_fake.Script(FakeController::Optimizer, {Step::Code(10119)});
  CCorvantManager& manager = OpenFilled();
  // With the optimizer as the current analysis, StartRun starts an optimizer run.
  manager.SetCurrentType(AnalysisOptimizer);
  m_fake.ClearCalls();
  // Kind 2 pushes the curve-fit list alone.
  ASSERT_TRUE(manager.PushOptimizerSpecs(2));
  EXPECT_EQ(ArgumentsOf("Optimizer.SetSpecifications"), (std::vector<std::vector<std::string>>{{"1", "true"}}));
  // A start reads the flag: a dynamic curve fit takes the new gear.
  ASSERT_TRUE(manager.StartRun());
  // Pump lets the start finish so the gear it chose can be read.
  Pump();
  EXPECT_FALSE(manager.IsLegacyCurveFitGear());

  m_fake.ClearCalls();
  // Kind 1 pushes the standard list alone, and its call carries false as the curve-fit flag.
  ASSERT_TRUE(manager.PushOptimizerSpecs(1));
  EXPECT_EQ(ArgumentsOf("Optimizer.SetSpecifications"), (std::vector<std::vector<std::string>>{{"1", "false"}}));
  ASSERT_TRUE(manager.StartRun());
  Pump();
  EXPECT_FALSE(manager.IsLegacyCurveFitGear()) << "the standard list says nothing of the live display";

  // Clearing the dynamic flag of the only curve fit and pushing it again is what switches the next
  // start to the legacy gear.
  manager.GetOptimizerData().GetCurveFitSpecs()[0].SetDynamic(false);
  ASSERT_TRUE(manager.PushOptimizerSpecs(2));
  ASSERT_TRUE(manager.StartRun());
  Pump();
  EXPECT_TRUE(manager.IsLegacyCurveFitGear());

  m_fake.ClearCalls();
  // Kind 3 names neither list: both the push and the pull return true without making a single
  // specification call.
  EXPECT_TRUE(manager.PushOptimizerSpecs(3));
  EXPECT_TRUE(manager.PullOptimizerSpecs(0, 3));
  EXPECT_EQ(CountOf("Optimizer.SetSpecifications") + CountOf("Optimizer.GetSpecifications"), 0);
}

TEST_F(ManagerPushTest, EngineSettingsGoWithTheServersCodes) {
  // Each case gives the engine the program stores, the code the server must receive, a curve-fit
  // error mode, and the mode that must be sent for it.
  struct Case {
    int program;
    const char* server;
    int mode;
    const char* sentMode;
  };
  // Random, modified LSQ and discrete go out as 1, 2 and 3, and an unknown engine 7 goes out as 0;
  // modes 3 and 0 are sent as they are, while 4 and -1 go out as 0.
  const Case cases[] = {{QX_ENGINE_RANDOM, "1", 3, "3"},
                        {QX_ENGINE_MODIFIED_LSQ, "2", 0, "0"},
                        {QX_ENGINE_DISCRETE, "3", 4, "0"},
                        {7, "0", -1, "0"}};
  CCorvantManager& manager = OpenFilled();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    manager.GetOptimizerSettings().SetEngine(c.program);
    manager.GetOptimizerSettings().SetCurveFitErrorMode(c.mode);
    m_fake.ClearCalls();
    ASSERT_TRUE(manager.PushOptimizerEngineSettings());
    EXPECT_EQ(ArgumentsOf("Server.SetCurrentEngine"), (std::vector<std::vector<std::string>>{{c.server}}));
    EXPECT_EQ(ArgumentsOf("Server.SetCurveFitErrorMode"), (std::vector<std::vector<std::string>>{{c.sentMode}}));
    // Every push also sends the engine data and the save mode with the same arguments, whatever
    // the engine.
    EXPECT_EQ(ArgumentsOf("Server.SetOptimizerEngineData"), (std::vector<std::vector<std::string>>{{"5"}}));
    EXPECT_EQ(ArgumentsOf("Server.SetSaveMode"), (std::vector<std::vector<std::string>>{{"0", "1"}}));
  }
  std::string delta;
  // The first engine's delta option, taken from the filled profile, still reads 0.01 after all
  // four pushes.
  m_fake.Data().profile.optimizer.engines[0].getOptionValue("delta", delta);
  EXPECT_EQ(delta, "0.01");
}

TEST_F(ManagerPushTest, SavingPushesEverySettingAndWritesTheWorkingCopy) {
  CCorvantManager& manager = OpenFilled();
  manager.GetSensitivitySettings().GetVariation() = "5";
  manager.GetSensitivitySettings().GetDataCollection().SetSaveMode(1);
  manager.GetMonteCarloSettings().GetRuns() = "250";
  manager.GetMonteCarloSettings().GetBins() = "12";
  manager.GetSmokeSettings().SetDerateType(QX_DERATE_NONE);
  manager.GetOptimizerSettings().GetRandomSettings().GetNumSteps() = "17";
  m_fake.ClearCalls();
  // A save pushes each setting exactly once before the profile write.
  ASSERT_TRUE(OpenDocument()->DoFileSave());
  for (const char* call : {"Server.SetCurrentEngine", "Server.SetOptimizerEngineData", "Server.SetSensitivitySettings",
                           "Server.SetMonteCarloSettings", "Server.SetSmokeSettings", "Server.WriteProfile"}) {
    EXPECT_EQ(CountOf(call), 1) << call;
  }
  // The profile is written to the working copy d.$xp, not to d.qxp itself.
  EXPECT_EQ(ArgumentsOf("Server.WriteProfile")[0][0], PathOf("d.$xp"));
  auto& profile = m_fake.Data().profile;
  EXPECT_EQ(TextOf(profile.sensitivity.settings, &CSensSettings::sensVar), "5");
  EXPECT_EQ(profile.sensitivity.dataCollection.saveMode, 1);
  EXPECT_EQ(TextOf(profile.monteCarlo.settings, &CMonteSettings::numOfRuns), "250");
  EXPECT_EQ(TextOf(profile.monteCarlo.settings, &CMonteSettings::numOfBins), "12");
  std::string derate;
  profile.smoke.settings.getSmokeSetting("DerateType", derate);
  // QX_DERATE_NONE is stored by the server as "0".
  EXPECT_EQ(derate, "0");
  std::string steps;
  // The random engine's step count lands in the second engine entry.
  profile.optimizer.engines[1].getOptionValue("NumSteps", steps);
  EXPECT_EQ(steps, "17");
}

TEST_F(ManagerPushTest, EveryAnalysisSettingsComeBackFromTheServerAsTheyWent) {
  CCorvantManager& manager = OpenFilled();
  struct Collection {
    // Each entry holds a reference into the manager's settings, so writing through it changes what
    // the manager will push.
    SimDataOptions& options;
    int saveMode;
    BYTE filterNodes;
  };
  // Each analysis's data collection unlike the others', so that one sent
  // or read as another analysis's shows.
  const Collection collections[] = {
      {manager.GetOptimizerSettings().GetDataCollection(), SIMDATA_SAVE_NONE, 0},
      {manager.GetSensitivitySettings().GetDataCollection(), SIMDATA_SAVE_ALL_RUNS, 1},
      {manager.GetMonteCarloSettings().GetDataCollection(), SIMDATA_SAVE_NONE, 1},
  };
  // The lambda sets one field of each analysis, plus the save mode and node filter of every data
  // collection; with flipped set, every one of those fields gets a value other than the one
  // pushed.
  const auto set = [&](int engine, const char* variation, const char* runs, int derating, bool flipped) {
    manager.GetOptimizerSettings().SetEngine(engine);
    manager.GetSensitivitySettings().GetVariation() = variation;
    manager.GetMonteCarloSettings().GetRuns() = runs;
    manager.GetSmokeSettings().SetDerateType(derating);
    for (const Collection& c : collections) {
      c.options.SetSaveMode(flipped ? SIMDATA_SAVE_NONE - c.saveMode : c.saveMode);
      // The node filter toggles between 0 and 1.
      c.options.SetFilterNodes(static_cast<BYTE>(flipped ? 1 - c.filterNodes : c.filterNodes));
    }
  };
  set(QX_ENGINE_RANDOM, "7", "321", QX_DERATE_NONE, false);
  ASSERT_TRUE(manager.PushAllSettings());
  set(QX_ENGINE_DISCRETE, "2", "10", QX_DERATE_STANDARD, true);
  // The pull must overwrite every local edit made after the push with what the server holds.
  ASSERT_TRUE(manager.PullAllSettings());

  EXPECT_EQ(manager.GetOptimizerSettings().GetEngine(), QX_ENGINE_RANDOM);
  EXPECT_EQ(manager.GetSensitivitySettings().GetVariation(), "7");
  EXPECT_EQ(manager.GetMonteCarloSettings().GetRuns(), "321");
  EXPECT_EQ(manager.GetSmokeSettings().GetDerateType(), QX_DERATE_NONE);
  for (const Collection& c : collections) {
    EXPECT_EQ(c.options.GetSaveMode(), c.saveMode);
    EXPECT_EQ(c.options.GetFilterNodes(), c.filterNodes);
  }
}

TEST_F(ManagerPushTest, SensitivityAndMonteCarloMeasurementsGoWithTheirStatus) {
  CCorvantManager& manager = OpenFilled();
  manager.GetSensitivitySpecs()[0].SetState(0);
  // A severity of 8192 set locally reaches the server as 3.
  manager.GetSensitivitySpecs()[0].SetSeverity(8192);
  CQXMonteCarloData& measurement = manager.GetMonteCarloData()[0];
  measurement.SetMin("1.5");
  measurement.SetMax("3.5");
  // Sensitivity specs are sent through a sync and Monte Carlo specs through a push, and both calls
  // must succeed.
  ASSERT_TRUE(manager.SyncSensitivitySpecs());
  ASSERT_TRUE(manager.PushMonteCarloSpecs());

  auto& profile = m_fake.Data().profile;
  ASSERT_EQ(profile.sensitivity.specifications.size(), 2u);
  bool state = true;
  profile.sensitivity.specifications[0].state(state);
  EXPECT_FALSE(state);
  int severity = 0;
  profile.sensitivity.specifications[0].severity(severity);
  EXPECT_EQ(severity, 3);
  // The second sensitivity spec, which this test leaves alone, is sent by name as well.
  EXPECT_EQ(TextOf(profile.sensitivity.specifications[1], &CSensSpecification::name), "rise(v(out))");

  ASSERT_EQ(profile.monteCarlo.specifications.size(), 1u);
  const CMonteSpecification& sent = profile.monteCarlo.specifications[0];
  // Two of the four runs lie between the cursors; the one without a value does not.
  EXPECT_EQ(TextOf(sent, &CMonteSpecification::yield), measurement.GetYieldText().str());
  EXPECT_DOUBLE_EQ(measurement.GetYield().GetValue(), 50.0);
  EXPECT_EQ(TextOf(sent, &CMonteSpecification::min), measurement.GetMinText().str());
}

TEST_F(ManagerPushTest, AMonteCarloPushKeepsTheRunsOfTheAnalysis) {
  CCorvantManager& manager = OpenFilled();
  ASSERT_TRUE(manager.PushMonteCarloSpecs());
  ASSERT_TRUE(manager.RefreshMonteCarlo());
  // After a push and a refresh the measurement still holds all four runs of the analysis, the
  // FLT_MIN marker included.
  EXPECT_EQ(manager.GetMonteCarloData()[0].GetResults(), (std::vector<double>{1.0, 2.0, 3.0, FLT_MIN}));
}

TEST_F(ManagerPushTest, TheSensitivityStateComesBackFromTheServer) {
  CCorvantManager& manager = OpenFilled();
  manager.GetSensitivitySpecs()[1].SetState(0);
  // Only the second spec's state is changed, and the sync sends it to the server.
  ASSERT_TRUE(manager.SyncSensitivitySpecs());
  ASSERT_TRUE(manager.RefreshSensitivity());
  // After the refresh the first spec keeps state 1 and the second reads back 0, so the refresh
  // takes the state from the server rather than resetting it.
  EXPECT_EQ(manager.GetSensitivitySpecs()[0].GetState(), 1);
  EXPECT_EQ(manager.GetSensitivitySpecs()[1].GetState(), 0);
}

}  // namespace
}  // namespace corvant::app::testing
