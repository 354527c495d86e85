// Pause, resume and stop of a running analysis, the waits for its end, and
// closing the profile or destroying the manager while it runs.

#include <algorithm>
#include <csignal>
#include <vector>

#include "app/run/WaitDlg.h"
#include "app/start/StopSignals.h"
#include "app/status/EngineCallbacks.h"
#include "app/status/ManagerMessages.h"
#include "app/tests/AppTestSupport.h"
#include "core/frame/ZWMainFrame.h"
#include "server/interface/QXStatus.h"

namespace corvant::app::testing {
namespace {

using corvant::server::fake::Delivery;
using corvant::server::fake::FakeController;
using corvant::server::fake::Step;

class RunControlTest : public AppTest {
 protected:
  RunControlTest() {
    m_pDocument = Open(WriteFile("d.qxp", "saved"));
    ClearOutput();
  }
  // Starts the analysis; its scripted run has begun but not ended.
  void StartRunning(AnalysisType type, FakeController controller) {
    m_fake.Script(controller, {Step::Code(10103)});
    Manager()->SetCurrentType(type);
    ASSERT_TRUE(Manager()->StartRun());
    Pump();
    ASSERT_TRUE(Manager()->IsRunning());
  }

  CCorvantDoc* m_pDocument = nullptr;
};

TEST_F(RunControlTest, PausingTheOptimizerEndsItsRunForThePauseAndItsEndDoesNotGoOnWithTheQueue) {
  StartRunning(AnalysisOptimizer, FakeController::Optimizer);
  EXPECT_TRUE(Manager()->PauseResume());
  EXPECT_TRUE(Manager()->IsPaused());
  // A pause, not a stop: the optimizer keeps the runs it has left.
  EXPECT_TRUE(m_fake.WasCalled("Optimizer.Pause"));
  EXPECT_FALSE(m_fake.WasCalled("Optimizer.Stop"));
  EXPECT_EQ(m_pFrame->GetStatusBar()->GetPaneText(CZWStatusBar::kRunStatusPane), "Optimizer paused");
  Pump();
  EXPECT_TRUE(HasLine("INFO(ZKTVRQX-2110):  Optimizer analysis paused.", 0));
  EXPECT_EQ(m_pFrame->GetStatusBar()->GetPaneText(CZWStatusBar::kRunStatusPane), "Optimizer paused");
  EXPECT_FALSE(Manager()->IsIdle());
}

TEST_F(RunControlTest, StartWhilePausedResumesTheOptimizerWithItsEngine) {
  StartRunning(AnalysisOptimizer, FakeController::Optimizer);
  Manager()->PauseResume();
  Pump();
  Manager()->GetOptimizerSettings().SetEngine(2);
  m_fake.ClearCalls();
  RecordedHints().clear();
  EXPECT_TRUE(Manager()->StartRun());
  EXPECT_FALSE(Manager()->IsPaused());
  EXPECT_EQ(m_fake.CallsOf("Server.SetCurrentEngine")[0].arguments[0], "1");
  EXPECT_EQ(m_fake.CallsOf("Optimizer.Start")[0].arguments, (std::vector<std::string>{"1", "0"}));
  // A resume writes no settings.
  EXPECT_FALSE(m_fake.WasCalled("Server.WriteProfile"));
  EXPECT_EQ(RecordedHints(), (std::vector<int>{7, 4}));
}

TEST_F(RunControlTest, PauseAndResumeOfTheOtherAnalysesUseTheControllers) {
  StartRunning(AnalysisMonteCarlo, FakeController::MonteCarlo);
  EXPECT_TRUE(Manager()->PauseResume());
  EXPECT_TRUE(m_fake.WasCalled("MonteCarlo.Pause"));
  EXPECT_FALSE(Manager()->PauseResume());
  EXPECT_TRUE(m_fake.WasCalled("MonteCarlo.Resume"));
  EXPECT_EQ(m_pFrame->GetStatusBar()->GetPaneText(CZWStatusBar::kRunStatusPane), "Monte Carlo running");
}

TEST_F(RunControlTest, StopWhilePausedStopsWithoutSayingThePauseWasCanceled) {
  StartRunning(AnalysisSensitivity, FakeController::Sensitivity);
  Manager()->PauseResume();
  EXPECT_TRUE(Manager()->Stop());
  EXPECT_FALSE(HasLine("Pause canceled.", 0)) << "the run does not go on";
  EXPECT_TRUE(m_fake.WasCalled("Sensitivity.Stop"));
  EXPECT_FALSE(Manager()->IsPaused());
  EXPECT_TRUE(Manager()->IsStopRequested());
}

// The optimizer's paused run has ended: no end of it comes, so the stop ends
// the analysis, its status and the wait for it.
TEST_F(RunControlTest, StoppingThePausedOptimizerEndsTheAnalysis) {
  StartRunning(AnalysisOptimizer, FakeController::Optimizer);
  Manager()->PauseResume();
  Pump();
  ClearOutput();
  m_fake.ClearCalls();
  EXPECT_TRUE(Manager()->StopAndWait(5000));
  EXPECT_TRUE(m_fake.WasCalled("Optimizer.Stop"));
  EXPECT_EQ(Output(), (std::vector<OutputLine>{{"Analysis stopped by the user", 0}}));
  EXPECT_TRUE(Manager()->IsIdle());
  EXPECT_TRUE(Manager()->IsStopRequested());
  EXPECT_EQ(m_pFrame->GetStatusBar()->GetPaneText(CZWStatusBar::kRunStatusPane), "");
  EXPECT_TRUE(Manager()->StartRun()) << "a new run starts";
  EXPECT_EQ(m_fake.CallsOf("Optimizer.Start").size(), 1u);
}

TEST_F(RunControlTest, TheStopCommandReturnsOnceTheRunEnded) {
  StartRunning(AnalysisMonteCarlo, FakeController::MonteCarlo);
  const auto before = m_interaction.SleptMilliseconds();
  EXPECT_TRUE(Manager()->StopAndWait(5000));
  EXPECT_FALSE(Manager()->IsRunning());
  EXPECT_EQ(m_interaction.SleptMilliseconds() - before, 250u);
}

TEST_F(RunControlTest, TheStopCommandGivesUpAfterFiveSecondsOfPolling) {
  m_fake.ScriptStop(FakeController::MonteCarlo, {Step::Code(10104)});
  StartRunning(AnalysisMonteCarlo, FakeController::MonteCarlo);
  const auto before = m_interaction.SleptMilliseconds();
  const auto asked = m_fake.CallsOf("MonteCarlo.IsRunning").size();
  EXPECT_FALSE(Manager()->StopAndWait(5000));
  EXPECT_EQ(m_interaction.SleptMilliseconds() - before, 5000u + 250u);
  // Asked twice before the stop, then ten polls.
  EXPECT_EQ(m_fake.CallsOf("MonteCarlo.IsRunning").size() - asked, 12u);
  EXPECT_TRUE(m_interaction.Dialogs().empty());
  // The profile's close waits for the run that does not end, until cancelled.
  m_interaction.QueueDialogAnswer(IDCANCEL);
}

TEST_F(RunControlTest, SmokeCanNeitherBePausedNorStopped) {
  Manager()->SetCurrentType(AnalysisSmoke);
  EXPECT_TRUE(Manager()->Stop());
  EXPECT_TRUE(Manager()->PauseResume());
  EXPECT_FALSE(Manager()->IsPaused());
}

TEST_F(RunControlTest, ClosingWhileRunningAsksAndCancelKeepsTheProfileAndItsRun) {
  StartRunning(AnalysisSensitivity, FakeController::Sensitivity);
  m_interaction.QueueMessageBoxAnswer(IDCANCEL);
  EXPECT_FALSE(m_pDocument->SaveModified());
  ASSERT_EQ(m_interaction.MessageBoxes().size(), 1u);
  EXPECT_EQ(m_interaction.MessageBoxes()[0].text,
            "An analysis is currently running.\n\nSelect OK to stop the analysis and close the profile, or\nselect "
            "Cancel to continue running the current analysis?");
  EXPECT_TRUE(Manager()->IsRunning());
  EXPECT_FALSE(m_fake.WasCalled("Sensitivity.Stop"));
}

TEST_F(RunControlTest, ClosingWhileRunningStopsTheRunWithoutItsEndBeingHandled) {
  StartRunning(AnalysisSensitivity, FakeController::Sensitivity);
  m_pDocument->SetModifiedFlag(FALSE);
  m_interaction.QueueMessageBoxAnswer(IDOK);
  EXPECT_TRUE(m_pDocument->SaveModified());
  EXPECT_FALSE(Manager()->IsRunning());
  Pump();
  // The callbacks were cleared before the stop: its end reached nobody.
  EXPECT_FALSE(m_pDocument->IsModified());
  EXPECT_TRUE(m_interaction.Dialogs().empty());
}

TEST_F(RunControlTest, ClosingWaitsWithTheWaitDialogForARunThatTakesLongerToStop) {
  m_fake.SetDelivery(Delivery::Worker);
  StartRunning(AnalysisMonteCarlo, FakeController::MonteCarlo);
  m_pDocument->SetModifiedFlag(FALSE);
  m_interaction.QueueMessageBoxAnswer(IDOK);
  // The dialog polls; the run's stop arrives while it is up.
  m_interaction.QueueDialogAnswer(IDOK);
  m_interaction.QueueDialogAnswer(IDOK, [&](platform::ModalDialog&) { m_fake.FireAll(); });
  EXPECT_TRUE(m_pDocument->SaveModified());
  ASSERT_EQ(m_interaction.Dialogs().size(), 1u);
  EXPECT_EQ(m_interaction.Dialogs()[0].templateId, CWaitDlg::kTemplateId);
  EXPECT_FALSE(Manager()->IsRunning());
}

TEST_F(RunControlTest, CancellingTheWaitDialogKeepsTheProfileOpenAndItsRunReporting) {
  m_fake.SetDelivery(Delivery::Worker);
  StartRunning(AnalysisMonteCarlo, FakeController::MonteCarlo);
  m_interaction.QueueMessageBoxAnswer(IDOK);
  m_interaction.QueueDialogAnswer(IDCANCEL);
  EXPECT_FALSE(m_pDocument->SaveModified());
  EXPECT_EQ(OpenDocument(), m_pDocument);
  RecordedHints().clear();
  m_fake.FireAll();
  Pump();
  EXPECT_EQ(RecordedHints(), (std::vector<int>{18, 20, 25}));
  EXPECT_TRUE(Manager()->IsIdle());
}

// The manager goes while its engine runs: it waits for the end before the
// server goes, and nothing the engine reports afterwards reaches it.
TEST_F(RunControlTest, DestroyingTheManagerWaitsForTheRunningEngineBeforeTheServerGoes) {
  m_fake.SetDelivery(Delivery::Worker);
  m_fake.Script(FakeController::Optimizer, {Step::Code(10103), Step::Line(1, "late text"), Step::Code(10601, 1)});
  Manager()->SetCurrentType(AnalysisOptimizer);
  ASSERT_TRUE(Manager()->StartRun());
  bool runningWhenStopped = true;
  m_interaction.QueueDialogAnswer(IDOK, [&](platform::ModalDialog&) {
    EXPECT_EQ(m_fake.ServersAlive(), 1);
    m_fake.FireAll();
    runningWhenStopped = false;
  });
  m_pTemplate->CloseAllDocuments(FALSE);
  EXPECT_FALSE(runningWhenStopped);
  EXPECT_EQ(m_fake.ServersAlive(), 0);
  Pump();
  EXPECT_TRUE(Output().empty());
}

// A close or a stop signal stops the run and waits for it, no longer
// handling what it reports, and says how it ended: a run that had finished
// before the stop reached it (its results stored) is said to have finished,
// in its own words, not to have been stopped.
struct StoppedRunCase {
  const char* name;
  bool signal;         // a stop signal, else the profile's close
  bool finishedFirst;  // the run had finished when the stop reached it
  const char* line;    // the output's last line
};

class StoppedRunTest : public RunControlTest, public ::testing::WithParamInterface<StoppedRunCase> {};

TEST_P(StoppedRunTest, TheLastLineSaysWhetherTheRunFinishedOrWasStopped) {
  const StoppedRunCase& c = GetParam();
  if (c.finishedFirst)
    m_fake.ScriptStop(FakeController::Sensitivity,
                      {Step::Line(1, "Analysis complete"), Step::Code(10119)});
  StartRunning(AnalysisSensitivity, FakeController::Sensitivity);
  ClearOutput();
  if (c.signal) {
    m_pDocument->AbandonOnSignal("SIGTERM", false);
  } else {
    m_pDocument->SetModifiedFlag(FALSE);
    m_interaction.QueueMessageBoxAnswer(IDOK);
    ASSERT_TRUE(m_pDocument->SaveModified());
  }
  EXPECT_FALSE(Manager()->IsRunning());
  Pump();
  const std::vector<OutputLine> lines = Output();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text, c.line) << ::testing::PrintToString(lines);
  if (c.finishedFirst) {
    for (const OutputLine& line : lines) EXPECT_EQ(line.text.find("stopped"), std::string::npos) << line.text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    RunControlTest, StoppedRunTest,
    ::testing::Values(StoppedRunCase{"CloseStopsTheRun", false, false, "Analysis stopped by the user"},
                      StoppedRunCase{"CloseFindsTheRunFinished", false, true, "Analysis complete"},
                      StoppedRunCase{"SignalStopsTheRun", true, false, "Sensitivity analysis stopped on SIGTERM."},
                      StoppedRunCase{"SignalFindsTheRunFinished", true, true, "Analysis complete"}),
    [](const ::testing::TestParamInfo<StoppedRunCase>& info) { return std::string(info.param.name); });

// A stop signal stops the sensitivity run that has worked its results out
// so far. Where the session's changes are kept after it (a window's), the
// run is stopped and its results taken in for the copy kept aside; where
// nothing is kept (a batch), the run is abandoned, and a hundred thousand
// measurements are not taken in only to be thrown away.
TEST_F(RunControlTest, ASignalTakesInTheStoppedRunsResultsOnlyWhereTheChangesAreKept) {
  struct Case {
    bool keepChanges;
    const char* stop;
    bool takenIn;
  };
  const Case cases[] = {{false, "Sensitivity.Abandon", false}, {true, "Sensitivity.Stop", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stop);
    if (!m_pDocument) m_pDocument = Open(PathOf("d.qxp"));
    ASSERT_NE(m_pDocument, nullptr);
    // What the run says as the stop ends it: its results worked out, then stopped.
    m_fake.ScriptStop(FakeController::Sensitivity, {Step::Code(10115), Step::Code(10104), Step::Code(10119)});
    StartRunning(AnalysisSensitivity, FakeController::Sensitivity);
    m_pDocument->SetModifiedFlag(FALSE);
    m_fake.ClearCalls();
    RecordedHints().clear();
    m_pDocument->AbandonOnSignal("SIGINT", c.keepChanges);
    EXPECT_FALSE(Manager()->IsRunning());
    EXPECT_EQ(m_fake.CallsOf(c.stop).size(), 1u);
    const std::vector<int>& hints = RecordedHints();
    EXPECT_EQ(std::find(hints.begin(), hints.end(), HintSensitivityComplete) != hints.end(), c.takenIn);
    EXPECT_EQ(m_fake.WasCalled("Sensitivity.GetParameters"), c.takenIn);
    EXPECT_TRUE(HasLine("Sensitivity analysis stopped on SIGINT.", 0));
    m_pTemplate->CloseAllDocuments(FALSE);
    m_pDocument = nullptr;
    ClearOutput();
  }
}

// A stop signal that comes while a start writes the working copy (a hundred
// thousand measurements take seconds) ends the write (the server is asked,
// and gives up) and the start: no run begins only to be stopped at once, and
// the batch queue ends, saying nothing of a write that failed.
TEST_F(RunControlTest, ASignalDuringTheStartsWriteEndsTheWriteAndStartsNoRun) {
  StopSignals stops;
  std::vector<int> handled;
  ASSERT_TRUE(stops.Install([&](int number) { handled.push_back(number); }));
  bool askedDuringTheWrite = false;
  m_fake.OnCall("Server.WriteProfile", [&] {
    std::raise(SIGINT);
    askedDuringTheWrite = StopSignals::Received();
  });
  m_fake.SetResult("Server.WriteProfile", corvant::server::status::kStopped);
  // A batch of two analyses, as the command line queues them.
  Manager()->SetExitOptions(0, false, false, false);
  EXPECT_FALSE(Manager()->RunAnalysisQueue({AnalysisSensitivity, AnalysisMonteCarlo}));
  EXPECT_TRUE(askedDuringTheWrite);
  EXPECT_EQ(m_fake.CallsOf("Server.WriteProfile").size(), 1u) << "the queue goes no further";
  EXPECT_FALSE(m_fake.WasCalled("Sensitivity.Start"));
  EXPECT_FALSE(m_fake.WasCalled("MonteCarlo.Start"));
  for (const OutputLine& line : Output()) EXPECT_LT(line.kind, 3) << line.text;
  m_fake.OnCall("Server.WriteProfile", nullptr);
  stops.Uninstall();
}

// A report that arrives for a manager window that is gone is dropped, its
// text freed: the callbacks never look the manager up.
TEST_F(RunControlTest, AReportForAManagerWindowThatIsGoneIsDropped) {
  Manager()->CreateManagerWindow();
  HWND window = Manager()->GetSafeHwnd();
  m_pTemplate->CloseAllDocuments(FALSE);
  ASSERT_FALSE(IsWindow(window));
  OnEngineText(2, "too late", window);
  OnOptimizerProgress(10103, 0, window);
  OnPPlotProgress(10119, 0, window);
  Pump();
  EXPECT_TRUE(Output().empty());
}

}  // namespace
}  // namespace corvant::app::testing
