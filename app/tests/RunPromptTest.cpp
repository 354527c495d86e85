// The simulation manager's client: the profile registered with it, the run
// prompt before a run with its dialog and stored choice, and the wait for
// the simulation manager after a stop or pause request.

#include "app/run/QXSimMgrClient.h"
#include "app/run/RunPromptDlg.h"
#include "app/run/WaitDlg.h"
#include "app/tests/AutomationTestSupport.h"
#include "platform/mfc/ModalRun.h"

namespace corvant::app::testing {
namespace {

using corvant::server::fake::FakeController;
using corvant::server::fake::Step;

constexpr const char* kConnectFailed =
    "Failed to connect to simulation manager.  Preemptive simulation will not function correctly.";

// Installs the fake simulation manager before the profile opens, because opening is what registers
// with it; the calls are cleared only after Open and Connect, so each test sees only the calls its
// own steps make.
class RunPromptTest : public AutomationTest {
 protected:
  void SetUp() override {
    InstallSimulationManager();
    ASSERT_NE(Open(WriteFile("d.qxp", "saved")), nullptr);
    ASSERT_TRUE(m_client.Connect());
    FakeSimMgr::calls.clear();
  }
  // Goes through PromptBeforeRun with the fixture's client; in these tests true lets the run go
  // ahead and false keeps it from starting.
  bool Prompt(bool resuming) { return PromptBeforeRun(&m_client, resuming); }
  static bool Called(const std::string& prefix) { return !FakeSimMgr::CallsNamed(prefix).empty(); }
  // The run prompt among the dialogs shown.
  bool PromptShown() const {
    for (const auto& dialog : m_interaction.Dialogs())
      if (dialog.templateId == CRunPromptDlg::kTemplateId) return true;
    return false;
  }
  // Used inside a queued dialog answer, while the dialog is still up, to read or set its controls
  // before the answer closes it.
  static CRunPromptDlg& PromptOf(corvant::platform::ModalDialog& dialog) {
    return *dynamic_cast<CRunPromptDlg*>(corvant::mfc::ModalWindow(dialog));
  }

  CQXSimMgrClient m_client;
};

// The Connect in SetUp reached the manager, so no failure line was written; Pump delivers the
// posted work of the close that sends Unregister.
TEST_F(RunPromptTest, AReachedSimulationManagerIsToldWhenTheProfileCloses) {
  EXPECT_FALSE(HasLine(kConnectFailed, 3));
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();
  EXPECT_TRUE(Called("Unregister"));
}

TEST_F(RunPromptTest, TheSimulationManagerLearnsTheStateOfTheRun) {
  m_pTemplate->CloseAllDocuments(FALSE);
  // The calls are cleared before the reopen so that the Register it makes is recorded; with no run
  // going on, it ends in "Corvant stopped".
  FakeSimMgr::calls.clear();
  ASSERT_NE(Open(PathOf("d.qxp")), nullptr);
  const std::vector<std::string> registered = FakeSimMgr::CallsNamed("Register");
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_TRUE(registered[0].ends_with("| Corvant stopped")) << registered[0];
  struct Case {
    int code;
    bool paused;
    const char* expected;
  };
  // Each code must yield exactly one SetRunStatus call: 10103 gives 1 and "running", 10104 and
  // 10106 give 0 and "stopped", and 10119 gives 0 with the analysis name alone.
  const Case cases[] = {{10103, false, "SetRunStatus 1|Monte Carlo running"},
                        {10104, false, "SetRunStatus 0|Monte Carlo stopped"},
                        {10106, false, "SetRunStatus 0|Monte Carlo stopped"},
                        {10119, false, "SetRunStatus 0|Monte Carlo"}};
  for (const Case& c : cases) {
    FakeSimMgr::calls.clear();
    Manager()->NotifySimMgrStatus(AnalysisMonteCarlo, c.code);
    EXPECT_EQ(FakeSimMgr::CallsNamed("SetRunStatus"), (std::vector<std::string>{c.expected})) << c.code;
  }
}

TEST_F(RunPromptTest, ARefusedRegistrationIsReportedOnceAndRunsGoOnWithoutThePrompt) {
  m_pTemplate->CloseAllDocuments(FALSE);
  ClearOutput();
  // Set before the reopen, because registration happens while the profile opens.
  FakeSimMgr::script.registerResult = 1;
  ASSERT_NE(Open(PathOf("d.qxp")), nullptr);
  EXPECT_TRUE(HasLine(kConnectFailed, 3));
  FakeSimMgr::calls.clear();
  m_fake.Script(FakeController::MonteCarlo, {Step::Code(10103)});
  Manager()->SetCurrentType(AnalysisMonteCarlo);
  OpenDocument()->ShowMonteCarloFrame(SW_SHOW);
  EXPECT_TRUE(Manager()->StartRun());
  // With the registration refused, StartRun still starts the run, but it never queries the state,
  // so no prompt comes before it.
  EXPECT_FALSE(Called("GetSimulationState"));
}

TEST_F(RunPromptTest, TheStateOfTheSimulationManagerDecidesWhetherToAsk) {
  struct Case {
    long first, third, fourth;
    bool resuming;
    bool asks;
  };
  // Asking depends on all four fields together: first 1 with third 0 does not ask, while first 1
  // with third 1 does; first 0 with fourth 1 while resuming does not ask, but fourth 0 does.
  const Case cases[] = {
      {1, 0, 0, false, false}, {1, 2, 0, true, false}, {1, 1, 0, false, true}, {0, 0, 0, false, true},
      {0, 0, 1, true, false},  {0, 1, 0, true, true},  {0, 0, 0, true, true},
  };
  for (const Case& c : cases) {
    FakeSimMgr::calls.clear();
    FakeSimMgr::stateCalls = 0;
    FakeSimMgr::script.firsts = {c.first, 1};
    FakeSimMgr::script.third = c.third;
    FakeSimMgr::script.fourth = c.fourth;
    // Asked, the stored choice runs alongside without a dialog.
    FakeSimMgr::script.promptFlag = 0;
    FakeSimMgr::script.choice = RunPromptRunAlongside;
    // Every case starts: unasked cases never prompt, and asked ones take the stored run-alongside
    // choice.
    EXPECT_TRUE(Prompt(c.resuming));
    EXPECT_EQ(Called("GetRunPromptChoice"), c.asks) << c.first << c.third << c.fourth << c.resuming;
  }
  EXPECT_TRUE(m_interaction.Dialogs().empty());
}

TEST_F(RunPromptTest, AStateQueryThatFailsLetsTheRunStart) {
  FakeSimMgr::script.firsts = {0};
  FakeSimMgr::script.stateResult = 1;
  EXPECT_TRUE(Prompt(false));
  EXPECT_FALSE(Called("GetRunPromptChoice"));
}

TEST_F(RunPromptTest, AStoredPauseChoicePausesWithoutADialogAndWaitsForTheSimulationManager) {
  // The first 0 is the state the prompt reads; two polls then read busy (0, 0) before the 1 frees
  // it. That makes the 1000 ms below, 500 ms per poll.
  FakeSimMgr::script.firsts = {0, 0, 0, 1};
  FakeSimMgr::script.promptFlag = 0;
  FakeSimMgr::script.choice = RunPromptPauseAndRun;
  const auto before = m_interaction.SleptMilliseconds();
  EXPECT_TRUE(Prompt(false));
  EXPECT_TRUE(Called("PauseSimulation"));
  EXPECT_FALSE(Called("StopSimulation"));
  EXPECT_TRUE(m_interaction.Dialogs().empty());
  // Two polls found it busy.
  EXPECT_EQ(m_interaction.SleptMilliseconds() - before, 1000u);
}

TEST_F(RunPromptTest, TheDialogShowsTwoChoicesAndPreselectsTheStoredOne) {
  struct Case {
    long storedChoice;
    long choiceResult;
    UINT checked;
  };
  // Radio 4019 shows the list and 4020 stops the simulation. A stored list choice checks 4019 when
  // the choice query returns 0; a stored pause choice checks 4020. When the query returns 1, 4020
  // is checked even for a stored list choice.
  for (const Case& c :
       {Case{RunPromptShowList, 0, 4019}, Case{RunPromptPauseAndRun, 0, 4020}, Case{RunPromptShowList, 1, 4020}}) {
    FakeSimMgr::stateCalls = 0;
    FakeSimMgr::script.firsts = {0};
    FakeSimMgr::script.promptFlag = 1;
    FakeSimMgr::script.choice = c.storedChoice;
    FakeSimMgr::script.promptChoiceResult = c.choiceResult;
    UINT checked = 0;
    bool hiddenRadios = false;
    CString stopText;
    m_interaction.QueueDialogAnswer(IDCANCEL, [&](corvant::platform::ModalDialog& dialog) {
      CRunPromptDlg& prompt = PromptOf(dialog);
      for (UINT id : CRunPromptDlg::kRadioIds)
        if (prompt.IsDlgButtonChecked(static_cast<int>(id))) checked = id;
      // Radios 4021 and 4022 must both be hidden, which leaves the two choices this test names.
      hiddenRadios = !prompt.GetDlgItem(4021)->IsWindowVisible() && !prompt.GetDlgItem(4022)->IsWindowVisible();
      prompt.GetDlgItemText(4020, stopText);
    });
    FakeSimMgr::calls.clear();
    EXPECT_FALSE(Prompt(false));
    EXPECT_EQ(checked, c.checked) << c.storedChoice << " " << c.choiceResult;
    EXPECT_TRUE(hiddenRadios);
    EXPECT_EQ(stopText, "&Stop the simulation and run the new one.");
    // Cancel sends nothing.
    EXPECT_EQ(FakeSimMgr::calls, (std::vector<std::string>{"GetSimulationState", "GetRunPromptChoice"}));
  }
}

TEST_F(RunPromptTest, ChoosingTheListStoresTheChoiceAndDoesNotRun) {
  FakeSimMgr::script.firsts = {0};
  m_interaction.QueueDialogAnswer(IDOK, [&](corvant::platform::ModalDialog& dialog) {
    CRunPromptDlg& prompt = PromptOf(dialog);
    // The user switches from stop to the list and ticks "don't prompt". OK then stores that choice
    // and shows the list, and Prompt returns false, so nothing runs.
    prompt.CheckDlgButton(4020, BST_UNCHECKED);
    prompt.CheckDlgButton(4019, BST_CHECKED);
    prompt.CheckDlgButton(CRunPromptDlg::kDontPromptId, BST_CHECKED);
  });
  EXPECT_FALSE(Prompt(false));
  EXPECT_EQ(FakeSimMgr::CallsNamed("SetRunPromptChoice"), (std::vector<std::string>{"SetRunPromptChoice 0 0"}));
  EXPECT_TRUE(Called("ShowSimulationList"));
}

TEST_F(RunPromptTest, StoppingWaitsSilentlyForFiveSecondsThenWithTheDialogUntilCancelled) {
  // Free within the first five seconds: no wait dialog.
  FakeSimMgr::script.firsts = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  // OK on the prompt here leads to StopSimulation. Ten polls of 500 ms make the silent five
  // seconds, and the eleventh entry frees it inside them.
  m_interaction.QueueDialogAnswer(IDOK);
  EXPECT_TRUE(Prompt(false));
  EXPECT_TRUE(Called("StopSimulation"));
  EXPECT_EQ(m_interaction.Dialogs().size(), 1u);

  // Still busy: the wait dialog, whose Cancel cancels the run.
  FakeSimMgr::stateCalls = 0;
  FakeSimMgr::script.firsts = {0};
  m_interaction.QueueDialogAnswer(IDOK);
  m_interaction.QueueDialogAnswer(IDOK);
  m_interaction.QueueDialogAnswer(IDCANCEL);
  EXPECT_FALSE(Prompt(false));
  ASSERT_EQ(m_interaction.Dialogs().size(), 3u);
  EXPECT_EQ(m_interaction.Dialogs()[2].templateId, CWaitDlg::kTemplateId);

  // Free while the dialog polls: the run goes ahead.
  FakeSimMgr::stateCalls = 0;
  // These busy answers outlast the ten silent polls, so the free answer arrives while the wait
  // dialog polls.
  FakeSimMgr::script.firsts = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  m_interaction.QueueDialogAnswer(IDOK);
  m_interaction.QueueDialogAnswer(IDOK);
  m_interaction.QueueDialogAnswer(IDOK);
  EXPECT_TRUE(Prompt(false));
}

TEST_F(RunPromptTest, AStartThePromptCancelsDoesNotRun) {
  FakeSimMgr::script.firsts = {0};
  FakeSimMgr::script.promptFlag = 0;
  FakeSimMgr::script.choice = RunPromptShowList;
  // Scripted so that a start that wrongly went through would still find a controller to call.
  m_fake.Script(FakeController::MonteCarlo, {Step::Code(10103)});
  Manager()->SetCurrentType(AnalysisMonteCarlo);
  OpenDocument()->ShowMonteCarloFrame(SW_SHOW);
  EXPECT_FALSE(Manager()->StartRun());
  EXPECT_FALSE(m_fake.WasCalled("MonteCarlo.Start"));
  EXPECT_TRUE(Called("ShowSimulationList"));
}

}  // namespace
}  // namespace corvant::app::testing
