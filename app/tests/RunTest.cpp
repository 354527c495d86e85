// A run of each analysis over the fake server: its status codes become the
// output lines, record updates and view hints of the run road, and its end
// clears the callbacks and the status bar.

#include "app/status/ManagerMessages.h"
#include "app/tests/AppTestSupport.h"
#include "core/frame/ZWMainFrame.h"
#include "server/datamodel/SmokeData.h"

namespace corvant::app::testing {
namespace {

using corvant::server::fake::FakeController;
using corvant::server::fake::Step;
using Hints = std::vector<int>;

// Adds an AC and a transient profile, and sets the fake's file path at 11, which the parametric
// test expects as the sweep table. The output is cleared after Open, so each test sees only its
// run's lines.
class RunTest : public AppTest {
 protected:
  RunTest() {
    AddSimulationProfile("ac.sim", CProfileData::kAc);
    AddSimulationProfile("tran.sim", CProfileData::kTransient);
    m_fake.Data().filePaths[1] = "/fake/design/d.cir";
    m_fake.Data().filePaths[11] = "/fake/profiles/d.tbl";
    m_pDocument = Open(WriteFile("d.qxp", "saved"));
    ClearOutput();
  }
  // Starts the analysis as the Start command does, and runs what it posted.
  bool Run(AnalysisType type) {
    RecordedHints().clear();
    Manager()->SetCurrentType(type);
    const bool started = Manager()->StartRun();
    Pump();
    return started;
  }
  CString RunStatusText() const { return m_pFrame->GetStatusBar()->GetPaneText(CZWStatusBar::kRunStatusPane); }

  CCorvantDoc* m_pDocument = nullptr;
};

TEST_F(RunTest, AnOptimizerRunMovesTheRunIndexesAndEndsWithItsCompletionHints) {
  // Two 10601 codes carrying 1 and 2, then the end, leave selected and previous at 2 and latest at
  // 3. Only the Line step reaches the output; the codes add no lines.
  m_fake.Script(FakeController::Optimizer, {Step::Code(10103), Step::Line(1, "Optimizing with 5% steps"),
                                            Step::Code(10601, 1), Step::Code(10601, 2), Step::Code(10119)});
  ASSERT_TRUE(Run(AnalysisOptimizer));
  EXPECT_EQ(RecordedHints(), (Hints{4, 1, 4, 3, 4, 3, 4, 4, 2, 8}));
  EXPECT_EQ(Manager()->GetSelectedRun(), 2);
  EXPECT_EQ(Manager()->GetPreviousRun(), 2);
  EXPECT_EQ(Manager()->GetLatestRun(), 3);
  EXPECT_EQ(Output(), (std::vector<OutputLine>{{"Optimizing with 5% steps", 0}}));
  EXPECT_TRUE(m_pDocument->IsModified());
  EXPECT_FALSE(Manager()->IsRunning());
  EXPECT_EQ(m_pFrame->viewerChecks, 1);
  // A fresh history: the optimizer starts anew.
  EXPECT_EQ(m_fake.CallsOf("Optimizer.Start")[0].arguments, (std::vector<std::string>{"1", "0"}));
  EXPECT_EQ(RunStatusText(), "");
  // The run's end clears the callbacks.
  EXPECT_EQ(m_fake.CallsOf("Optimizer.SetProgressCallback").back().arguments[0], "false");
}

TEST_F(RunTest, ASensitivityRunKeepsItsRunCount) {
  m_fake.Script(FakeController::Sensitivity, {Step::Code(10103), Step::Code(10112, 7), Step::Code(10119)});
  ASSERT_TRUE(Run(AnalysisSensitivity));
  EXPECT_EQ(RecordedHints(), (Hints{14, 12, 15}));
  EXPECT_EQ(Manager()->GetSensitivityTotalRuns(), 7);
  EXPECT_TRUE(m_pDocument->IsModified());
}

TEST_F(RunTest, AMonteCarloRunCountsItsRunsAndPullsItsResults) {
  // The count is set first to 5 and then to 6 by the later code, and the last one stands.
  m_fake.Script(FakeController::MonteCarlo,
                {Step::Code(10103), Step::Code(10120, 5), Step::Code(10609, 6), Step::Code(10119)});
  ASSERT_TRUE(Run(AnalysisMonteCarlo));
  EXPECT_EQ(RecordedHints(), (Hints{16, 17, 18, 20, 25}));
  EXPECT_EQ(Manager()->GetMonteCarloRunCount(), 6);
}

TEST_F(RunTest, AParametricPlotRunWritesTheProfilesSweepTableFirst) {
  m_fake.Script(FakeController::ParametricPlot,
                {Step::Code(10103), Step::Code(10106), Step::Code(10120, 3), Step::Code(10119)});
  ASSERT_TRUE(Run(AnalysisPPlot));
  // The pause (10106) shows the runs so far, as the run count does.
  EXPECT_EQ(RecordedHints(), (Hints{26, 27, 27, 28, 35}));
  // The count comes from 10120's value, as in the Monte Carlo run.
  EXPECT_EQ(Manager()->GetMonteCarloRunCount(), 3);
  EXPECT_TRUE(m_fake.WasCalled("PPlot.PrepareSweeps"));
  ASSERT_EQ(m_fake.CallsOf("PPlot.WriteSweepFile").size(), 1u);
  EXPECT_EQ(m_fake.CallsOf("PPlot.WriteSweepFile")[0].arguments[0], "/fake/profiles/d.tbl");
}

TEST_F(RunTest, ASmokeRunPrintsItsWarningsAndErrorsAtItsEnd) {
  {
    // The fake's data is filled while holding its lock.
    auto lock = m_fake.Lock();
    auto warning = std::make_unique<CSmokeResultsData>();
    warning->setRefDes("Q1");
    warning->setKeyword("PDM");
    warning->setErrorString("  Warning:\tabove 90%");
    auto fatal = std::make_unique<CSmokeResultsData>();
    fatal->setRefDes("R2");
    fatal->setKeyword("PDM");
    fatal->setErrorString("FATAL: above 100%");
    m_fake.Data().profile.smoke.results.Add(std::move(warning));
    // An empty result between the two adds no output lines, though it still counts among the three
    // results.
    m_fake.Data().profile.smoke.results.Add(std::make_unique<CSmokeResultsData>());
    m_fake.Data().profile.smoke.results.Add(std::move(fatal));
  }
  // The selector lists only the transient profile; ac.sim is left out.
  Manager()->FillProfileSelector();
  EXPECT_EQ(m_pFrame->profileSelector, (std::vector<std::string>{"tran.sim"}));
  ASSERT_TRUE(Run(AnalysisSmoke));
  EXPECT_EQ(RecordedHints(), (Hints{9, 10, 11}));
  EXPECT_EQ(m_fake.CallsOf("Smoke.Run")[0].arguments, (std::vector<std::string>{"tran.sim", ""}));
  EXPECT_EQ(Output(), (std::vector<OutputLine>{
                          {"INFO(ZKTVRQX-2106):  Starting the smoke analysis.", 0},
                          {"INFO(ZKTVRQX-2112):  Simulation profile: tran.sim", 0},
                          {"Component: Q1, Parameter: PDM", 2},
                          {"            Warning: above 90%", 0},
                          {"Component: R2, Parameter: PDM", 3},
                          {"          FATAL: above 100%", 0},
                          {"Smoke Analysis finished", 0},
                      }));
  EXPECT_EQ(Manager()->GetSmokeResults().size(), 3u);
  // Index 1 is tran.sim, the second profile the fixture added.
  EXPECT_EQ(Manager()->GetSmokeResultsProfile(), 1);
  EXPECT_FALSE(Manager()->IsSmokeRunning());
  // A smoke run leaves the document unmodified, unlike the other analyses above.
  EXPECT_FALSE(m_pDocument->IsModified());
}

TEST_F(RunTest, AFailedSmokeRunSaysWhyAndHoldsNoResults) {
  m_fake.SetResult("Smoke.Run", 10401);
  m_fake.Data().smokeError = "no simulator";
  Manager()->FillProfileSelector();
  // The analysis ran; its failure is its result, not a start that failed.
  EXPECT_TRUE(Run(AnalysisSmoke));
  EXPECT_EQ(RecordedHints(), (Hints{9, 10}));
  EXPECT_EQ(Output(), (std::vector<OutputLine>{
                          {"INFO(ZKTVRQX-2106):  Starting the smoke analysis.", 0},
                          {"INFO(ZKTVRQX-2112):  Simulation profile: tran.sim", 0},
                          {"Failed to run smoke analysis on profile: 'tran.sim'", 3},
                          {"              Error:  no simulator", 0},
                          {"Smoke Analysis failed", 3},
                      }));
  EXPECT_EQ(Manager()->GetSmokeResultsProfile(), -1);
  EXPECT_TRUE(Manager()->GetSmokeResults().empty());
}

TEST_F(RunTest, ASmokeStartWithoutATransientProfileFailsAndTheViewSeesItsEnd) {
  m_fake.Data().simulationProfiles = {};
  AddSimulationProfile("ac.sim", CProfileData::kAc);
  // The manager reloads from the server so it sees only ac.sim; with no transient profile, the
  // selection is -1 and Smoke.Run is never reached.
  Manager()->LoadFromServer();
  Manager()->FillProfileSelector();
  EXPECT_EQ(Manager()->GetSelectedTransientProfile(), -1);
  EXPECT_FALSE(Run(AnalysisSmoke));
  EXPECT_EQ(Output(), (std::vector<OutputLine>{{"Smoke Analysis: No transient profile available", 3},
                                               {"Smoke Analysis failed", 3}}));
  EXPECT_EQ(RecordedHints().back(), HintSmokeEnded);
  EXPECT_FALSE(m_fake.WasCalled("Smoke.Run"));
}

TEST_F(RunTest, AStartTheControllerRefusesChangesNothing) {
  // A refused start leaves the manager idle and the status pane empty, as before the attempt.
  m_fake.SetResult("Sensitivity.Start", 10122);
  EXPECT_FALSE(Run(AnalysisSensitivity));
  EXPECT_TRUE(Manager()->IsIdle());
  EXPECT_EQ(RunStatusText(), "");
}

TEST_F(RunTest, WhileRunningTheStatusBarNamesTheAnalysis) {
  // Only the start code is scripted, with no end, so the run stays running and no new start is
  // allowed.
  m_fake.Script(FakeController::MonteCarlo, {Step::Code(10103)});
  ASSERT_TRUE(Run(AnalysisMonteCarlo));
  EXPECT_TRUE(Manager()->IsRunning());
  EXPECT_FALSE(Manager()->CanStart());
  EXPECT_EQ(RunStatusText(), "Monte Carlo running");
}

}  // namespace
}  // namespace corvant::app::testing
