// The run queue of a batch run: analyses one after another, then the exit
// its options ask for; a stop ends the batch without it, and an analysis
// that cannot start is said and skipped.

#include <csignal>
#include <filesystem>

#include "app/start/StopSignals.h"
#include "app/tests/AppTestSupport.h"
#include "platform/win32/FileSystem.h"

namespace corvant::app::testing {
namespace {

using corvant::server::fake::FakeController;
using corvant::server::fake::Step;

class BatchTest : public AppTest {
 protected:
  BatchTest() {
    m_pDocument = Open(WriteFile("d.qxp", "saved"));
    m_fake.Script(FakeController::Sensitivity, {Step::Code(10103), Step::Code(10119)});
    m_fake.Script(FakeController::MonteCarlo, {Step::Code(10103), Step::Code(10119)});
    m_fake.ClearCalls();
  }
  // Queues sensitivity, then Monte Carlo, as the batch runner does, and
  // runs what the engines report.
  void RunBatch(bool exit, bool prompt, bool noSave) {
    Manager()->SetExitOptions(0, exit, prompt, noSave);
    Manager()->RunAnalysisQueue({AnalysisSensitivity, AnalysisMonteCarlo});
    Pump();
  }
  // The saves of the profile: writes of its working copy by name.
  size_t Saves() {
    size_t saves = 0;
    for (const auto& call : m_fake.CallsOf("Server.WriteProfile")) saves += call.arguments[0] == PathOf("d.$xp");
    return saves;
  }

  CCorvantDoc* m_pDocument = nullptr;
};

struct ExitCase {
  const char* name;
  bool exit, prompt, noSave;
  size_t saves;
  int closes;
  bool modifiedAfter;
};

class BatchExitTest : public BatchTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(BatchExitTest, BothAnalysesRunThenTheBatchExitsAsItsOptionsSay) {
  const ExitCase& c = GetParam();
  RunBatch(c.exit, c.prompt, c.noSave);
  EXPECT_EQ(m_fake.CallsOf("Sensitivity.Start").size(), 1u);
  EXPECT_EQ(m_fake.CallsOf("MonteCarlo.Start").size(), 1u);
  EXPECT_EQ(Saves(), c.saves);
  EXPECT_EQ(m_pFrame->closeRequests, c.closes);
  EXPECT_EQ(m_pDocument->IsModified() != FALSE, c.modifiedAfter);
  EXPECT_TRUE(Manager()->GetRunQueue().empty());
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Options, BatchExitTest,
                         ::testing::Values(ExitCase{"Save", true, false, false, 1, 1, false},
                                           ExitCase{"NoSave", true, false, true, 0, 1, false},
                                           ExitCase{"Prompt", true, true, false, 0, 1, true},
                                           ExitCase{"Stay", false, false, false, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchTest, AStopEndsTheBatchWithoutItsExit) {
  m_fake.Script(FakeController::Sensitivity, {Step::Code(10103)});
  Manager()->SetExitOptions(0, true, false, false);
  Manager()->RunAnalysisQueue({AnalysisSensitivity, AnalysisMonteCarlo});
  Pump();
  EXPECT_TRUE(Manager()->Stop());
  Pump();
  EXPECT_FALSE(m_fake.WasCalled("MonteCarlo.Start"));
  EXPECT_EQ(Saves(), 0u);
  EXPECT_EQ(m_pFrame->closeRequests, 0);
  EXPECT_TRUE(Manager()->GetRunQueue().empty());
}

// A stop signal that came while an analysis ended, before its end was
// handled, ends the queue there: the next analysis never starts, and the
// batch's exit does not save what the signal says is not saved.
TEST_F(BatchTest, AStopSignalThatCameAsAnAnalysisEndedStartsNothingMoreAndSavesNothing) {
  corvant::app::StopSignals stops;
  int handled = 0;
  ASSERT_TRUE(stops.Install([&handled](int number) { handled = number; }));
  // The signal comes as the sensitivity analysis runs; its end is already on its way.
  m_fake.OnCall("Sensitivity.Start", [] { std::raise(SIGTERM); });
  RunBatch(true, false, false);
  EXPECT_TRUE(m_fake.WasCalled("Sensitivity.Start"));
  EXPECT_FALSE(m_fake.WasCalled("MonteCarlo.Start"));
  EXPECT_EQ(Saves(), 0u);
  EXPECT_EQ(stops.TakeUndelivered() + handled, SIGTERM) << "the signal is the program's to handle";
}

// An analysis that cannot start is said with an error (the batch's status
// says it failed), and the batch goes on with the next one and exits as asked.
TEST_F(BatchTest, AnAnalysisThatCannotStartIsSaidAndTheBatchGoesOnAndExitsAsAsked) {
  m_fake.SetResult("Sensitivity.Start", 10122);
  RunBatch(true, false, false);
  EXPECT_TRUE(
      HasLine("The Sensitivity analysis could not be started; the batch goes on with the next one.", 3));
  EXPECT_EQ(m_fake.CallsOf("MonteCarlo.Start").size(), 1u);
  EXPECT_EQ(Saves(), 1u);
  EXPECT_EQ(m_pFrame->closeRequests, 1);
  EXPECT_TRUE(Manager()->GetRunQueue().empty());
}

// A smoke run that cannot start reports its end like one that ran: the
// batch moves on once, from that end.
TEST_F(BatchTest, ASmokeRunThatFailsToStartMovesTheBatchOnOnce) {
  Manager()->SetExitOptions(0, true, false, true);
  Manager()->RunAnalysisQueue({AnalysisSmoke, AnalysisSensitivity});
  Pump();
  EXPECT_TRUE(HasLine("Smoke Analysis failed", 3));
  EXPECT_EQ(m_fake.CallsOf("Sensitivity.Start").size(), 1u);
  EXPECT_EQ(m_pFrame->closeRequests, 1);
}

// A smoke simulation that fails or times out ran: the batch says how it
// failed, not that it could not start, and goes on with the next analysis.
TEST_F(BatchTest, ASmokeRunThatFailsWhileRunningEndsAsAFailedRunAndTheBatchGoesOn) {
  AddSimulationProfile("tran.sim", CProfileData::kTransient);
  Manager()->LoadFromServer();
  m_fake.SetResult("Smoke.Run", 10509);
  m_fake.Data().smokeError = "the simulation passed its time limit";
  Manager()->SetExitOptions(0, true, false, true);
  Manager()->RunAnalysisQueue({AnalysisSmoke, AnalysisSensitivity});
  Pump();
  EXPECT_TRUE(HasLine("Smoke Analysis failed", 3));
  for (const OutputLine& line : Output()) EXPECT_EQ(line.text.find("could not be started"), std::string::npos);
  EXPECT_TRUE(m_fake.WasCalled("Sensitivity.Start"));
  EXPECT_EQ(m_pFrame->closeRequests, 1);
}

// The batch exit saves through the same refusal as the Save command.
TEST_F(BatchTest, TheBatchExitNeverWritesAReadOnlyProfileAndStillExits) {
  ASSERT_TRUE(SetFileAttributes(PathOf("d.qxp").c_str(), FILE_ATTRIBUTE_READONLY));
  m_interaction.QueueMessageBoxAnswer(IDOK);
  RunBatch(true, false, false);
  EXPECT_EQ(Saves(), 0u);
  EXPECT_TRUE(HasLine("Profile is Read-Only!", 3));
  EXPECT_EQ(corvant::testing::ReadFile(m_dir / "d.qxp"), "saved");
  EXPECT_EQ(m_pFrame->closeRequests, 1);
  EXPECT_FALSE(m_pDocument->IsModified());
  SetFileAttributes(PathOf("d.qxp").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(BatchTest, TheOutputFileIsOpenForTheRunsAndClosedAtTheEnd) {
  ASSERT_TRUE(Manager()->OpenBatchOutputFile(PathOf("out.txt").c_str()));
  ASSERT_NE(Manager()->GetBatchOutput(), nullptr);
  *Manager()->GetBatchOutput() << "grid text\n";
  RunBatch(false, false, false);
  EXPECT_EQ(Manager()->GetBatchOutput(), nullptr);
  EXPECT_EQ(corvant::testing::ReadFile(m_dir / "out.txt"), "grid text\n");
}

TEST_F(BatchTest, AnOutputFileThatCannotBeMadeIsReportedInABox) {
  m_interaction.QueueMessageBoxAnswer(IDOK);
  EXPECT_FALSE(Manager()->OpenBatchOutputFile(PathOf("no/such/folder/out.txt").c_str()));
  ASSERT_EQ(m_interaction.MessageBoxes().size(), 1u);
  EXPECT_NE(m_interaction.MessageBoxes()[0].text.find("could not be created"), std::string::npos);
}

}  // namespace
}  // namespace corvant::app::testing
