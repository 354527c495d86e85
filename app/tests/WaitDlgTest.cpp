// The wait dialog: how often a wait asks and sleeps in each mode, its texts,
// its end once the awaited state is reached, and its Cancel.

#include "app/run/WaitDlg.h"

#include "app/tests/AppTestSupport.h"
#include "platform/mfc/MessagePump.h"

namespace corvant::app::testing {
namespace {

// The simulation manager's state: free from the given question on (0: never).
class FakeSimulationState : public CSimulationStateSource {
 public:
  explicit FakeSimulationState(int freeFrom) : freeFrom_(freeFrom) {}

  // Each question must arrive with all four outputs zeroed. Free is reported from the freeFrom_-th
  // question on, so with freeFrom_ 3 the answers run 0, 0, 1, and with 0 every answer is 0.
  long GetSimulationState(long* pFree, long* pState, long* pRun, long* pCount) override {
    EXPECT_EQ(*pFree, 0);
    EXPECT_EQ(*pState, 0);
    EXPECT_EQ(*pRun, 0);
    EXPECT_EQ(*pCount, 0);
    ++questions;
    *pFree = freeFrom_ && questions >= freeFrom_ ? 1 : 0;
    return 0;
  }

  // Counted by the fake itself, so a test can check how often the wait asked, including after the
  // dialog has ended.
  int questions = 0;

 private:
  int freeFrom_;
};

class WaitDlgTest : public AppTest {
 protected:
  // Half a second of the clock, and the timers that fell due.
  void Tick() {
    // Moving the scripted clock alone fires nothing; pumping the pending messages lets a timer
    // that fell due run its poll.
    m_interaction.Advance(CWaitDlg::kPollPeriod);
    mfc::PumpPendingMessages();
  }
};

TEST_F(WaitDlgTest, APollAsksOncePerHalfSecondUntilTheStateIsReached) {
  struct Case {
    const char* name;
    int mode;
    bool withClient;
    DWORD time;
    int freeFrom;
    bool reached;
    int questions;
    std::uint64_t slept;
  };
  // Every unanswered question is followed by a half-second sleep, with at least one question: 501
  // ms gives two questions and 1000 ms slept. Being free at the third question gives three
  // questions but only two sleeps, 1000 ms.
  const Case cases[] = {
      {"0 ms is one attempt", WaitSimulationStop, true, 0, 0, false, 1, 500},
      {"1 ms is one attempt", WaitSimulationStop, true, 1, 0, false, 1, 500},
      {"500 ms is one attempt", WaitSimulationPause, true, 500, 0, false, 1, 500},
      {"501 ms is two attempts", WaitSimulationPause, true, 501, 0, false, 2, 1000},
      {"5000 ms is ten attempts", WaitSimulationPause, true, 5000, 0, false, 10, 5000},
      {"free at the third question", WaitSimulationStop, true, 5000, 3, true, 3, 1000},
      {"free at once", WaitSimulationStop, true, 5000, 1, true, 1, 0},
      {"no client", WaitSimulationStop, false, 5000, 1, false, 0, 0},
      {"unknown mode", 4, true, 5000, 1, false, 0, 0},
      {"no mode", 0, true, 5000, 1, false, 0, 0},
  };
  for (const Case& c : cases) {
    FakeSimulationState state(c.freeFrom);
    CWaitDlg wait;
    wait.m_nMode = c.mode;
    if (c.withClient) wait.m_pSimMgrClient = &state;
    // The sleep total keeps growing over all cases, so each case measures only its own difference.
    const std::uint64_t before = m_interaction.SleptMilliseconds();
    EXPECT_EQ(wait.Poll(c.time), c.reached) << c.name;
    EXPECT_EQ(state.questions, c.questions) << c.name;
    EXPECT_EQ(m_interaction.SleptMilliseconds() - before, c.slept) << c.name;
  }
}

TEST_F(WaitDlgTest, AWaitForTheAnalysisEndsAtOnceWhenNothingRunsAndNeedsAManager) {
  ASSERT_NE(Open(WriteFile("d.qxp", "saved")), nullptr);
  const std::uint64_t before = m_interaction.SleptMilliseconds();
  // With a manager and a document open but no run, the first poll succeeds without sleeping. A
  // null manager makes the poll fail instead of waiting.
  CWaitDlg wait(WaitAnalysisStop, Manager());
  EXPECT_TRUE(wait.Poll(5000));
  EXPECT_EQ(m_interaction.SleptMilliseconds(), before);

  CWaitDlg without(WaitAnalysisStop, nullptr);
  EXPECT_FALSE(without.Poll(5000));
}

TEST_F(WaitDlgTest, TheDialogSaysWhatItWaitsForAndEndsWithOkOnceItIsReached) {
  struct Case {
    int mode;
    const char* text;
  };
  const Case cases[] = {
      {WaitSimulationStop, "Waiting for the analysis to stop.  A large design may take some time."},
      {WaitSimulationPause, "Waiting for the analysis to pause.  A large design may take some time."},
  };
  for (const Case& c : cases) {
    FakeSimulationState state(3);
    CWaitDlg wait;
    wait.m_nMode = c.mode;
    wait.m_pSimMgrClient = &state;
    std::string shown;
    // The expected IDOK below shows the dialog ending by itself once the fake reports free on the
    // third tick. The loop stops at that end, or after ten ticks.
    m_interaction.QueueDialogAnswer(IDCANCEL, [&](platform::ModalDialog& dialog) {
      CString text;
      wait.GetDlgItemText(CWaitDlg::kTextId, text);
      shown = text.str();
      // The dialog asks only when its timer falls due.
      EXPECT_EQ(state.questions, 0);
      for (int tick = 0; tick < 10 && !dialog.IsEnded(); ++tick) Tick();
    });
    EXPECT_EQ(wait.DoModal(), IDOK) << c.mode;
    EXPECT_EQ(shown, c.text);
    // Three questions means no poll ran after the state was reached.
    EXPECT_EQ(state.questions, 3);
    EXPECT_EQ(m_interaction.Dialogs().back().templateId, CWaitDlg::kTemplateId);
    EXPECT_EQ(m_interaction.Dialogs().back().caption, "Tevra Corvant");
  }
}

TEST_F(WaitDlgTest, CancelEndsTheWaitAndNothingIsAskedAfterwards) {
  FakeSimulationState state(0);
  CWaitDlg wait;
  wait.m_nMode = WaitSimulationStop;
  wait.m_pSimMgrClient = &state;
  m_interaction.QueueDialogAnswer(IDCANCEL, [&](platform::ModalDialog&) {
    Tick();
    Tick();
  });
  EXPECT_EQ(wait.DoModal(), IDCANCEL);
  EXPECT_EQ(state.questions, 2);
  // A tick after Cancel adds no question, so ending the dialog also stops its timer.
  Tick();
  EXPECT_EQ(state.questions, 2);
}

}  // namespace
}  // namespace corvant::app::testing
