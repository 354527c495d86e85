// The evaluation of a Monte Carlo measurement over the runs: at once on the
// user-interface thread, and on its own thread under the wait dialog, with
// its cancel, its early ends and its hand-over of the results.

#include <chrono>
#include <thread>

#include "app/evaluation/MCEvalThread.h"
#include "app/evaluation/MCWaitDialog.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/GatedMonteCarlo.h"
#include "core/frame/ZWStatusBar.h"
#include "platform/mfc/ModalRun.h"
#include "platform/testing/GuiApplication.h"
#include "server/interface/FactoryOverrides.h"

namespace corvant::app::testing {
namespace {

using corvant::server::fake::Delivery;
using corvant::server::fake::FakeController;
using corvant::server::fake::Step;
using corvant::testing::ProcessUntil;

const std::vector<int> kEvaluationHints{18, 20, 25};

// Waits for every evaluation thread to end without serving this thread's
// queue, so nothing the threads posted or sent is handled meanwhile.
bool ThreadsEndWithoutTheGuiThread() {
  for (int i = 0; i < 1000 && CMCEvalThread::LiveCount() > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return CMCEvalThread::LiveCount() == 0;
}

CMCWaitDialog& WaitDialogOf(platform::ModalDialog& modal) {
  return *DYNAMIC_DOWNCAST(CMCWaitDialog, corvant::mfc::ModalWindow(modal));
}

class MonteCarloEvaluationTest : public AppTest {
 protected:
  MonteCarloEvaluationTest() : m_gate(m_fake) {
    m_pDocument = Open(WriteFile("d.qxp", "saved"));
    // The statistics view that evaluates is in the Monte Carlo window.
    m_pDocument->ShowAnalysisWindow(AnalysisMonteCarlo, SW_SHOW);
    m_guiThread = std::this_thread::get_id();
    RecordedHints().clear();
  }
  ~MonteCarloEvaluationTest() override {
    m_gate.Open();
    EXPECT_TRUE(ProcessUntil([] { return CMCEvalThread::LiveCount() == 0; }));
    // The gated server goes with the profile, before the gate.
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
  // Starts a threaded evaluation and shows its dialog as the statistics view does.
  int EvaluateThreaded(CMCWaitDialog& dialog) {
    Manager()->SetMonteCarloWaitDialog(&dialog);
    if (!Manager()->EvaluateMonteCarloMeasurement("tran", "max(v(out))", true)) return -1;
    dialog.SetThread(Manager()->GetMonteCarloEvalThread());
    return static_cast<int>(dialog.DoModal());
  }
  // The dialog's answer that only waits for it to close by itself.
  void QueueWaitForTheEnd() {
    m_interaction.QueueDialogAnswer(0, [](platform::ModalDialog& modal) {
      EXPECT_TRUE(ProcessUntil([&] { return modal.IsEnded(); }));
    });
  }

  GatedMonteCarlo m_gate;
  CCorvantDoc* m_pDocument = nullptr;
  std::thread::id m_guiThread;
};

TEST_F(MonteCarloEvaluationTest, AnEvaluationOnThisThreadSendsItsHintsAfterTheStatistics) {
  EXPECT_TRUE(Manager()->EvaluateMonteCarloMeasurement("tran", "max(v(out))", false));
  EXPECT_EQ(m_fake.CallsOf("MonteCarlo.Evaluate")[0].arguments, (std::vector<std::string>{"tran", "max(v(out))"}));
  EXPECT_EQ(RecordedHints(), kEvaluationHints);
  EXPECT_EQ(CMCEvalThread::LiveCount(), 0);
  EXPECT_TRUE(m_interaction.Dialogs().empty());
}

TEST_F(MonteCarloEvaluationTest, AnEvaluationWhileTheAnalysisRunsIsRefused) {
  m_fake.SetDelivery(Delivery::Worker);
  m_fake.Script(FakeController::MonteCarlo, {Step::Code(10103)});
  Manager()->SetCurrentType(AnalysisMonteCarlo);
  ASSERT_TRUE(Manager()->StartRun());
  CMCWaitDialog dialog;
  EXPECT_EQ(EvaluateThreaded(dialog), -1);
  EXPECT_FALSE(Manager()->EvaluateMonteCarloMeasurement("tran", "x", false));
  EXPECT_FALSE(m_fake.WasCalled("MonteCarlo.Evaluate"));
  EXPECT_EQ(CMCEvalThread::LiveCount(), 0);
  Manager()->Stop();
  m_fake.FireAll();
  Pump();
}

// The thread evaluates; the records and the views change only on this
// thread, once the dialog learns of the thread's end.
TEST_F(MonteCarloEvaluationTest, TheThreadEvaluatesAndThisThreadTakesTheResultsOver) {
  m_gate.Close();
  CMCWaitDialog dialog;
  m_interaction.QueueDialogAnswer(0, [&](platform::ModalDialog& modal) {
    EXPECT_EQ(WaitDialogOf(modal).GetText(), "To stop evaluation of this measurement click on Cancel ");
    ASSERT_TRUE(m_gate.WaitUntilEvaluating());
    m_gate.Open();
    // The thread ends without this thread's help, and has changed nothing.
    EXPECT_TRUE(ThreadsEndWithoutTheGuiThread());
    EXPECT_TRUE(RecordedHints().empty());
    EXPECT_TRUE(ProcessUntil([&] { return modal.IsEnded(); }));
  });
  EXPECT_EQ(EvaluateThreaded(dialog), IDOK);
  EXPECT_EQ(RecordedHints(), kEvaluationHints);
  const GatedMonteCarlo::Record record = m_gate.Snapshot();
  EXPECT_EQ(record.evaluations, 1);
  ASSERT_EQ(record.evaluateThreads.size(), 1u);
  EXPECT_NE(record.evaluateThreads[0], m_guiThread);
  for (std::thread::id thread : record.otherThreads) EXPECT_EQ(thread, m_guiThread);
  ASSERT_EQ(m_interaction.Dialogs().size(), 1u);
  EXPECT_EQ(m_interaction.Dialogs()[0].templateId, CMCWaitDialog::kTemplateId);
  EXPECT_EQ(m_interaction.Dialogs()[0].caption, "Evaluating Measurement");
}

// The server made on the thread only to see that one can be made goes again.
TEST_F(MonteCarloEvaluationTest, TheThreadKeepsNoServerOfItsOwn) {
  ASSERT_EQ(m_fake.ServersAlive(), 1);
  const int made = m_fake.ServersMade();
  CMCWaitDialog dialog;
  QueueWaitForTheEnd();
  EXPECT_EQ(EvaluateThreaded(dialog), IDOK);
  EXPECT_EQ(m_fake.ServersMade(), made + 1);
  EXPECT_EQ(m_fake.ServersAlive(), 1);
}

TEST_F(MonteCarloEvaluationTest, CancelStopsTheEvaluationAndTheDialogClosesWithoutResults) {
  m_gate.Close();
  CMCWaitDialog dialog;
  m_interaction.QueueDialogAnswer(IDCANCEL, [&](platform::ModalDialog&) { ASSERT_TRUE(m_gate.WaitUntilEvaluating()); });
  m_interaction.QueueDialogAnswer(0, [&](platform::ModalDialog& modal) {
    CMCWaitDialog& wait = WaitDialogOf(modal);
    EXPECT_EQ(wait.GetText(), "Please wait ....");
    EXPECT_EQ(modal.Caption(), "Stopping Evaluation");
    EXPECT_FALSE(wait.GetDlgItem(IDCANCEL)->IsWindowEnabled());
    EXPECT_EQ(m_pFrame->GetStatusBar()->GetPaneText(0), "Stopping Evaluation...");
    EXPECT_TRUE(ProcessUntil([&] { return modal.IsEnded(); }));
  });
  EXPECT_EQ(EvaluateThreaded(dialog), IDCANCEL);
  EXPECT_TRUE(dialog.IsCancelled());
  EXPECT_TRUE(m_fake.WasCalled("MonteCarlo.Stop"));
  EXPECT_EQ(m_gate.Snapshot().stopsInside, 1);
  EXPECT_EQ(m_gate.Snapshot().evaluations, 0);
  EXPECT_TRUE(RecordedHints().empty());
}

// Whatever ends the thread early, the dialog closes.
TEST_F(MonteCarloEvaluationTest, AThreadThatCannotEvaluateStillClosesTheDialog) {
  server::FactoryOverrides overrides = server::GetFactoryOverrides();
  overrides.server = [] { return nullptr; };
  server::SetFactoryOverrides(overrides);
  CMCWaitDialog dialog;
  QueueWaitForTheEnd();
  EXPECT_EQ(EvaluateThreaded(dialog), IDCANCEL);
  EXPECT_FALSE(m_fake.WasCalled("MonteCarlo.Evaluate"));
  EXPECT_TRUE(RecordedHints().empty());
}

TEST_F(MonteCarloEvaluationTest, AFailedEvaluationClosesTheDialogAndShowsWhatTheServerKept) {
  m_fake.SetResult("MonteCarlo.Evaluate", 10362);
  CMCWaitDialog dialog;
  QueueWaitForTheEnd();
  EXPECT_EQ(EvaluateThreaded(dialog), IDOK);
  EXPECT_EQ(RecordedHints(), kEvaluationHints);
}

TEST_F(MonteCarloEvaluationTest, ADialogNeverShownEndsItsThread) {
  {
    CMCWaitDialog dialog;
    Manager()->SetMonteCarloWaitDialog(&dialog);
    ASSERT_TRUE(Manager()->EvaluateMonteCarloMeasurement("tran", "x", true));
    EXPECT_EQ(CMCEvalThread::LiveCount(), 1);
  }
  EXPECT_TRUE(ProcessUntil([] { return CMCEvalThread::LiveCount() == 0; }));
  EXPECT_FALSE(m_fake.WasCalled("MonteCarlo.Evaluate"));
}

TEST_F(MonteCarloEvaluationTest, ASecondEvaluationHasItsOwnThreadAndDialog) {
  CMCWaitDialog first;
  QueueWaitForTheEnd();
  EXPECT_EQ(EvaluateThreaded(first), IDOK);
  const CMCEvalThread* firstThread = Manager()->GetMonteCarloEvalThread();
  CMCWaitDialog second;
  QueueWaitForTheEnd();
  Manager()->SetMonteCarloWaitDialog(&second);
  ASSERT_TRUE(Manager()->EvaluateMonteCarloMeasurement("tran", "min(v(out))", true));
  EXPECT_NE(Manager()->GetMonteCarloEvalThread(), firstThread);
  second.SetThread(Manager()->GetMonteCarloEvalThread());
  EXPECT_EQ(second.DoModal(), IDOK);
  EXPECT_EQ(m_fake.CallsOf("MonteCarlo.Evaluate").size(), 2u);
}

}  // namespace
}  // namespace corvant::app::testing
