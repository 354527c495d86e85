// Run control on the filter example over the real analysis server and
// simulator, driven as a person drives it: Ctrl+R and the Analysis menu.
// A paused analysis offers Resume and ends as an uninterrupted run does; the
// last output line says how a run ended; every analysis writes its log; the
// window keeps answering while Smoke simulates.

#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/tests/AppTestSupport.h"
#include "app/tests/HeldSimulation.h"
#include "core/frame/ZWMainFrame.h"
#include "platform/testing/CommandState.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/MenuClicks.h"
#include "platform/testing/ProcessRecordingInteraction.h"
#include "server/interface/IQXServer.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

constexpr auto kRunLimit = std::chrono::minutes(5);
constexpr const char* kCorner = "response.sim::HighCutoff(V(out),3)";

class RunControlEndToEndTest : public AppTest {
 protected:
  RunControlEndToEndTest() {
    m_fake.Uninstall();
    m_held.emplace();
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
    m_pDocument = Open(Example("sallen_key.qxp"));
    EXPECT_NE(m_pDocument, nullptr);
    ClearOutput();
  }

  std::string Example(const char* name) const { return (m_dir / "sallen_key" / name).string(); }
  QMainWindow* Window() const { return m_pFrame->GetMainWindow(); }
  corvant::testing::CommandState Update(UINT id) { return corvant::testing::UpdateCommand(*m_pFrame, id, TRUE); }

  // Makes the analysis's window the active one, as a click on it does.
  void Activate(AnalysisType type) {
    ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(type, SW_SHOW));
    corvant::testing::ProcessPending();
  }
  // Ctrl+R: Start, or Resume while paused.
  void PressStart() {
    QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_R, Qt::ControlModifier);
    corvant::testing::ProcessPending();
  }
  bool Choose(const char* item) { return corvant::testing::ChooseMenuItem(Window(), "&Analysis", item); }
  // Serves the window until the analysis started before has ended.
  bool WaitForEnd(int finishedBefore) {
    return corvant::testing::ProcessUntil(
        [&] { return Manager()->GetFinishedRunCount() > finishedBefore && Manager()->IsIdle(); }, kRunLimit);
  }
  // Starts the active window's analysis with Ctrl+R and waits for its end.
  bool RunToEnd() {
    const int finished = Manager()->GetFinishedRunCount();
    PressStart();
    return WaitForEnd(finished);
  }
  // Whether the analysis started when `finished` runs had ended has ended.
  bool Ended(int finished) { return Manager()->GetFinishedRunCount() > finished && Manager()->IsIdle(); }
  int CountLines(const std::string& text) const {
    const std::vector<OutputLine> lines = Output();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const OutputLine& line) { return line.text == text; }));
  }
  std::string LastLine() const {
    const std::vector<OutputLine> lines = Output();
    return lines.empty() ? std::string() : lines.back().text;
  }

  // The figures the runs left, as text.
  std::vector<std::vector<double>> MonteCarloResults() {
    std::vector<std::vector<double>> results;
    for (const CQXMonteCarloData& measurement : Manager()->GetMonteCarloData()) results.push_back(measurement.GetResults());
    return results;
  }
  std::vector<std::string> SensitivityResults() {
    EXPECT_TRUE(Manager()->RefreshSensitivity());
    std::vector<std::string> results;
    for (CQXSensitivitySpecs& specification : Manager()->GetSensitivitySpecs()) {
      const auto* parameters =
          Manager()->FetchSensitivityResults(specification.GetProfileName(), specification.GetName());
      for (CQXSensitivityParams parameter : parameters ? *parameters : std::vector<CQXSensitivityParams>())
        results.push_back((parameter.GetRefDes() + " " + parameter.GetAbsSensText()).str());
    }
    return results;
  }
  std::vector<double> SweepResults() {
    std::vector<double> values;
    EXPECT_EQ(Manager()->GetServer()->GetPPlotController()->GetRunValues(kCorner, values), 0);
    return values;
  }

  // Starts the active window's analysis with Ctrl+R and chooses the item of
  // the Analysis menu while its first runs are held, so that the choice
  // lands mid-run however fast the machine simulates; then lets the runs go.
  void StartAndChooseWhileHeld(const char* item) {
    m_held->Close();
    PressStart();
    ASSERT_TRUE(Manager()->IsRunning()) << ::testing::PrintToString(Output());
    const bool held = corvant::testing::ProcessUntil([&] { return m_held->IsHeld(); }, kRunLimit);
    const bool chosen = held && Choose(item);
    m_held->Open();
    ASSERT_TRUE(held) << "the analysis never reached its runs: " << ::testing::PrintToString(Output());
    ASSERT_TRUE(chosen);
  }
  // Starts the active window's analysis and pauses it while its first runs
  // are held; `pausedLine` is the output's word that it paused. `finished`
  // is the count of ended runs before the paused one.
  void StartAndPause(int& finished, const std::string& pausedLine = "Analysis paused") {
    ClearOutput();
    finished = Manager()->GetFinishedRunCount();
    ASSERT_NO_FATAL_FAILURE(StartAndChooseWhileHeld("&Pause"));
    // Only the run's own line tells a parked run from one that has ended
    // but whose end is still on its way through the window's queue.
    ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return HasLine(pausedLine, 0) || Ended(finished); },
                                               kRunLimit));
    ASSERT_TRUE(HasLine(pausedLine, 0)) << ::testing::PrintToString(Output());
  }

  // Checks that the menus offer to resume the paused analysis, and resumes
  // it with Ctrl+R.
  void Resume(const char* resumeText) {
    ASSERT_TRUE(Manager()->IsPaused());
    ASSERT_FALSE(Manager()->IsRunning()) << "a parked run does not count as running";
    const corvant::testing::CommandState start = Update(CMainFrame::ID_START);
    EXPECT_TRUE(start.enabled);
    EXPECT_EQ(start.text, resumeText);
    // The engine holds the run: Pause shows that it is paused and is not
    // offered again; Resume and Stop are.
    const corvant::testing::CommandState pause = Update(CMainFrame::ID_PAUSE);
    EXPECT_FALSE(pause.enabled);
    EXPECT_EQ(pause.checked, 1);
    EXPECT_TRUE(Update(CMainFrame::ID_STOP).enabled);
    PressStart();
    EXPECT_FALSE(Manager()->IsPaused());
    EXPECT_TRUE(corvant::testing::ProcessUntil([&] { return HasLine("Analysis resumed", 0); }));
  }

  corvant::testing::ScopedEnvironment m_environment;
  // The real server, whose runs a test can hold (made once the fake is out
  // of the server's place).
  std::optional<HeldSimulation> m_held;
  CCorvantDoc* m_pDocument = nullptr;
};

TEST_F(RunControlEndToEndTest, APausedMonteCarloResumesWhereItStoodAndEndsAsAnUninterruptedRun) {
  Manager()->GetMonteCarloSettings().GetRuns() = "300";
  Activate(AnalysisMonteCarlo);
  int finished = 0;
  ASSERT_NO_FATAL_FAILURE(StartAndPause(finished));
  ASSERT_NO_FATAL_FAILURE(Resume("&Resume  Monte Carlo\tCtrl+R"));
  ASSERT_TRUE(WaitForEnd(finished));
  EXPECT_EQ(LastLine(), "Analysis complete");
  const std::vector<std::vector<double>> resumed = MonteCarloResults();
  ASSERT_FALSE(resumed.empty());
  EXPECT_EQ(resumed[0].size(), 300u) << "the runs went on to the last";

  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(MonteCarloResults(), resumed) << "the same seed gives the same runs, paused or not";
}

TEST_F(RunControlEndToEndTest, APausedSensitivityAndAPausedSweepResumeAndEndAsUninterruptedRuns) {
  struct Case {
    AnalysisType type;
    const char* resumeText;
  };
  for (const Case& c : {Case{AnalysisSensitivity, "&Resume  Sensitivity\tCtrl+R"},
                        Case{AnalysisPPlot, "&Resume  Parametric Plot\tCtrl+R"}}) {
    SCOPED_TRACE(c.resumeText);
    Activate(c.type);
    if (c.type == AnalysisPPlot) {
      // Forty points rather than the example's four: the pause, asked
      // during the first runs, leaves most of the sweep for the resume.
      CQXPPlotParameterData& swept = Manager()->GetPPlotData().GetParameters().front();
      std::string points = "Values:5k";
      for (int k = 6; k <= 44; ++k) points += "," + std::to_string(k) + "k";
      swept.ParseSweepDescription(points.c_str());
      ASSERT_TRUE(Manager()->PushPPlotSettings()) << ::testing::PrintToString(Output());
    }
    int finished = 0;
    ASSERT_NO_FATAL_FAILURE(StartAndPause(finished));
    ASSERT_NO_FATAL_FAILURE(Resume(c.resumeText));
    ASSERT_TRUE(WaitForEnd(finished));
    EXPECT_EQ(LastLine(), "Analysis complete");
    const bool sweep = c.type == AnalysisPPlot;
    const std::vector<std::string> sensitivity = sweep ? std::vector<std::string>() : SensitivityResults();
    const std::vector<double> values = sweep ? SweepResults() : std::vector<double>();
    EXPECT_FALSE(sensitivity.empty() && values.empty());
    if (sweep) {
      EXPECT_EQ(values.size(), 40u) << "the sweep went on to its last point";
    }

    ASSERT_TRUE(RunToEnd());
    if (sweep) {
      EXPECT_EQ(SweepResults(), values);
    } else {
      EXPECT_EQ(SensitivityResults(), sensitivity);
    }
  }
}

// The optimizer pauses by ending its run after the batch in progress: the
// output says that it paused, not that it was stopped; Resume goes on with
// the runs the pause left, and Stop while paused ends the analysis, its
// status and its log.
TEST_F(RunControlEndToEndTest, APausedOptimizerResumesWithTheRunsLeftOrEndsWhenStopped) {
  constexpr int kRuns = 60;
  constexpr const char* kPausedLine = "INFO(ZKTVRQX-2110):  Optimizer analysis paused.";
  Manager()->GetOptimizerSettings().SetEngine(QX_ENGINE_RANDOM);
  Manager()->GetOptimizerSettings().GetRandomSettings().GetNumRuns() = std::to_string(kRuns).c_str();
  Activate(AnalysisOptimizer);
  const auto runStatus = [&] { return m_pFrame->GetStatusBar()->GetPaneText(CZWStatusBar::kRunStatusPane); };
  for (const bool resume : {true, false}) {
    SCOPED_TRACE(resume ? "resumed" : "stopped while paused");
    const int firstRun = Manager()->GetLatestRun();
    int finished = 0;
    ASSERT_NO_FATAL_FAILURE(StartAndPause(finished, kPausedLine));
    ASSERT_TRUE(Manager()->IsPaused()) << "paused before its last batch";
    EXPECT_EQ(LastLine(), kPausedLine);
    EXPECT_FALSE(HasLine("Analysis stopped by the user", 0));
    EXPECT_EQ(runStatus(), "Optimizer paused");
    // The pause ended the optimizer's run: Pause, checked, resumes it as Resume does.
    EXPECT_TRUE(Update(CMainFrame::ID_PAUSE).enabled);
    EXPECT_EQ(Update(CMainFrame::ID_PAUSE).checked, 1);
    const int randomRuns = Manager()->GetLatestRun() - firstRun - 1;
    ASSERT_LT(randomRuns, kRuns);

    if (resume) {
      PressStart();
      ASSERT_TRUE(WaitForEnd(finished));
      EXPECT_EQ(LastLine(), "Analysis complete");
      // The resume says it resumes, not that the optimizer starts again.
      EXPECT_EQ(CountLines("Analysis resumed"), 1);
      EXPECT_EQ(CountLines("-------------------- Starting Optimizer --------------------"), 1);
      EXPECT_EQ(CountLines("Loading Random engine"), 1);
      EXPECT_TRUE(HasLine("Going on after the pause: " + std::to_string(kRuns - randomRuns) + " runs left", 0));
      EXPECT_EQ(Manager()->GetLatestRun() - firstRun, kRuns + 2) << "the runs asked for, and each start's nominal run";
      EXPECT_EQ(runStatus(), "");
    } else {
      ASSERT_TRUE(Choose("St&op"));
      EXPECT_TRUE(Manager()->IsIdle());
      EXPECT_EQ(runStatus(), "");
      const std::vector<OutputLine> lines = Output();
      ASSERT_GE(lines.size(), 2u);
      // The stop says that the analysis stopped, right after its pause.
      EXPECT_EQ(lines[lines.size() - 2].text, kPausedLine);
      EXPECT_EQ(lines.back().text, "Analysis stopped by the user");
      const std::string log = corvant::testing::ReadFile(Example("sallen_key.opt.log"));
      EXPECT_EQ(log.substr(log.rfind('\n', log.size() - 2) + 1), "Analysis stopped by the user\n");
      EXPECT_FALSE(Update(CMainFrame::ID_STOP).enabled);
      EXPECT_EQ(Update(CMainFrame::ID_START).text, "Sta&rt  Optimizer\tCtrl+R");
    }
  }
}

TEST_F(RunControlEndToEndTest, TheLastLineSaysWhetherTheRunCompletedWasStoppedOrFailedAndWhy) {
  Activate(AnalysisSensitivity);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(LastLine(), "Analysis complete");

  Activate(AnalysisMonteCarlo);
  const int finished = Manager()->GetFinishedRunCount();
  // The main window's menu without an analysis window of the program's own.
  ASSERT_NO_FATAL_FAILURE(StartAndChooseWhileHeld("St&op"));
  ASSERT_TRUE(WaitForEnd(finished));
  EXPECT_EQ(LastLine(), "Analysis stopped by the user");

  // The Discrete engine without a table of values cannot round anything.
  Manager()->GetOptimizerSettings().SetEngine(QX_ENGINE_DISCRETE);
  Activate(AnalysisOptimizer);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Output().back(),
            (OutputLine{"Analysis failed: Can not find discrete value of any parameter. Please specify discrete table "
                        "for parameters.",
                        3}));
}

TEST_F(RunControlEndToEndTest, EveryAnalysisAppendsItsLinesToItsLogFileWhichTheMenuOpens) {
  corvant::testing::ProcessRecordingInteraction processes;
  corvant::testing::TempDir bin;
  corvant::testing::ProvideFakeOpener(bin);
  Manager()->GetMonteCarloSettings().GetRuns() = "10";
  Manager()->GetOptimizerSettings().SetEngine(QX_ENGINE_DISCRETE);
  struct Case {
    AnalysisType type;
    const char* log;
    UINT command;  // Analysis > Log File > the analysis
    const char* firstLine;
    const char* lastLine;
  };
  const Case cases[] = {
      {AnalysisSensitivity, "sallen_key.sens.log", CMainFrame::ID_LOG_SENSITIVITY,
       "-------------------- Starting Sensitivity --------------------", "Analysis complete"},
      {AnalysisMonteCarlo, "sallen_key.monte.log", CMainFrame::ID_LOG_MONTE_CARLO,
       "-------------------- Starting Monte Carlo --------------------", "Analysis complete"},
      {AnalysisSmoke, "sallen_key.smoke.log", CMainFrame::ID_LOG_SMOKE,
       "INFO(ZKTVRQX-2106):  Starting the smoke analysis.", "Smoke Analysis finished"},
      {AnalysisPPlot, "sallen_key.pplot.log", CMainFrame::ID_LOG_PPLOT,
       "-------------------- Starting Parametric Plot --------------------", "Analysis complete"},
      {AnalysisOptimizer, "sallen_key.opt.log", CMainFrame::ID_LOG_OPTIMIZER,
       "-------------------- Starting Optimizer --------------------", "Error: Analysis failed: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    EXPECT_FALSE(fs::exists(Example(c.log)));
    EXPECT_FALSE(Update(c.command).enabled) << "no log yet";
    Activate(c.type);
    ASSERT_TRUE(RunToEnd());
    const std::string log = corvant::testing::ReadFile(Example(c.log));
    EXPECT_EQ(log.rfind(c.firstLine, 0), 0u) << log;
    const std::size_t last = log.rfind('\n', log.size() - 2);
    EXPECT_EQ(log.substr(last + 1).rfind(c.lastLine, 0), 0u) << log;

    // The main window's menu here has no Log File submenu: its commands.
    ASSERT_TRUE(Update(c.command).enabled);
    const std::size_t opened = processes.started.size();
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
    ASSERT_EQ(processes.started.size(), opened + 1);
    EXPECT_EQ(processes.started.back().arguments, (std::vector<std::string>{Example(c.log)}));
  }
  // A second run appends to its log.
  const std::string before = corvant::testing::ReadFile(Example("sallen_key.sens.log"));
  Activate(AnalysisSensitivity);
  ASSERT_TRUE(RunToEnd());
  const std::string after = corvant::testing::ReadFile(Example("sallen_key.sens.log"));
  EXPECT_EQ(after.rfind(before, 0), 0u);
  EXPECT_GT(after.size(), before.size());
}

// The smoke check simulates on a thread of its own: the window's events,
// a timer among them, are served meanwhile.
TEST_F(RunControlEndToEndTest, TheWindowAnswersWhileSmokeSimulates) {
  Activate(AnalysisSmoke);
  ASSERT_TRUE(Manager()->SelectTransientProfile("step.sim"));
  bool firedWhileRunning = false;
  bool fired = false;
  const int finished = Manager()->GetFinishedRunCount();
  // Held until the timer has fired, so that it fires while the check runs
  // however fast the machine simulates.
  m_held->Close();
  PressStart();
  ASSERT_TRUE(Manager()->IsSmokeRunning());
  QTimer::singleShot(0, [&] {
    fired = true;
    firedWhileRunning = Manager()->IsSmokeRunning();
    m_held->Open();
  });
  EXPECT_FALSE(Update(CMainFrame::ID_START).enabled) << "the menus answer, and offer no second start";
  ASSERT_TRUE(WaitForEnd(finished));
  EXPECT_TRUE(fired);
  EXPECT_TRUE(firedWhileRunning);
  EXPECT_TRUE(HasLine("Smoke Analysis finished", 0));
  EXPECT_FALSE(Manager()->GetSmokeResults().empty());
}

// The check ends on its own while the close asks whether to stop it: its end
// is said as it came, in the output and the log alike, and the close claims
// no stop that did not happen.
TEST_F(RunControlEndToEndTest, ASmokeCheckThatEndsWhileTheCloseAsksIsSaidToHaveFinished) {
  Activate(AnalysisSmoke);
  ASSERT_TRUE(Manager()->SelectTransientProfile("step.sim"));
  const int finished = Manager()->GetFinishedRunCount();
  // Held until the close asks, so that the check is still running then.
  m_held->Close();
  PressStart();
  ASSERT_TRUE(Manager()->IsSmokeRunning());
  m_pDocument->SetModifiedFlag(FALSE);
  m_interaction.QueueMessageBoxAnswer(IDOK, [&](const platform::MessageBoxRequest&) {
    m_held->Open();
    // The question's own loop serves the check's end while it is up.
    EXPECT_TRUE(corvant::testing::ProcessUntil([&] { return Ended(finished); }, kRunLimit));
  });
  EXPECT_TRUE(m_pDocument->SaveModified());
  EXPECT_EQ(LastLine(), "Smoke Analysis finished");
  EXPECT_FALSE(HasLine("Analysis stopped by the user", 0));
  const std::string log = corvant::testing::ReadFile(Example("sallen_key.smoke.log"));
  EXPECT_EQ(log.substr(log.rfind('\n', log.size() - 2) + 1), "Smoke Analysis finished\n");
}

// Closing the profile while Smoke simulates a long run stops the check at
// once and says so, in the output and the log; the run's status goes,
// whether the close goes on or its save question is cancelled.
TEST_F(RunControlEndToEndTest, ClosingWhileSmokeSimulatesStopsTheCheckAndACancelledCloseKeepsTheProfileWorking) {
  // Long enough that only a stop ends it while the test runs.
  m_dir.WriteFile("sallen_key/step.sim", ".tran 1u 2\n");
  Activate(AnalysisSmoke);
  ASSERT_TRUE(Manager()->SelectTransientProfile("step.sim"));
  const auto runStatus = [&] { return m_pFrame->GetStatusBar()->GetPaneText(CZWStatusBar::kRunStatusPane); };
  for (const bool cancelSave : {true, false}) {
    SCOPED_TRACE(cancelSave ? "save question cancelled" : "closed");
    PressStart();
    ASSERT_TRUE(Manager()->IsSmokeRunning());
    EXPECT_EQ(runStatus(), "Smoke running");
    m_pDocument->SetModifiedFlag(cancelSave);
    m_interaction.QueueMessageBoxAnswer(IDOK);  // stop the analysis
    if (cancelSave) m_interaction.QueueMessageBoxAnswer(IDCANCEL);
    EXPECT_EQ(m_pDocument->SaveModified(), cancelSave ? FALSE : TRUE);
    EXPECT_FALSE(Manager()->IsSmokeRunning());
    EXPECT_FALSE(fs::exists(m_dir / "sallen_key" / "sallen_key-data" / "step" / "smoke.dat"))
        << "the check was stopped, not run to its end";
    EXPECT_EQ(runStatus(), "");
    EXPECT_EQ(LastLine(), "Analysis stopped by the user");
    const std::string log = corvant::testing::ReadFile(Example("sallen_key.smoke.log"));
    EXPECT_EQ(log.substr(log.rfind('\n', log.size() - 2) + 1), "Analysis stopped by the user\n");
    if (cancelSave) {
      // The profile works on: the stopped check freed its worker, so the
      // next analysis runs (Sensitivity also simulates step.sim, made short
      // again so that it ends soon).
      m_dir.WriteFile("sallen_key/step.sim", ".tran 5u 5m\n");
      Activate(AnalysisSensitivity);
      ASSERT_TRUE(RunToEnd());
      EXPECT_EQ(LastLine(), "Analysis complete");
      m_dir.WriteFile("sallen_key/step.sim", ".tran 1u 2\n");
      Activate(AnalysisSmoke);
    }
  }
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();
  EXPECT_EQ(runStatus(), "");
}

}  // namespace
}  // namespace corvant::app::testing
