// The main frame's analysis commands on the open profile: when Start, Pause,
// Stop and the others are offered, the selectors' lists, the windows that
// are not there, and the log files.

#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/document/AnalysisWindows.h"
#include "app/tests/AppTestSupport.h"
#include "platform/testing/CommandState.h"
#include "platform/testing/ProcessRecordingInteraction.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"

namespace corvant::app::testing {
namespace {

using corvant::server::fake::FakeController;
using corvant::server::fake::Step;

// How far a test brings the program before probing: no profile, open and idle, an optimizer run
// going, or that run paused.
enum class RunState { kNoProfile, kIdle, kRunning, kPaused };

// The item's expected state; a check of -1 and a null text are not looked at.
struct ItemState {
  UINT id;
  bool enabled;
  int checked = -1;
  const char* text = nullptr;
};

// The name becomes the test's suffix through the naming lambda at the end of the instantiation.
struct StateCase {
  const char* name;
  RunState state;
  std::vector<ItemState> items;
};

class FrameCommandsTest : public AppTest {
 protected:
  corvant::testing::CommandState Update(UINT id) { return corvant::testing::UpdateCommand(*m_pFrame, id, TRUE); }
  // SendMessage delivers the command synchronously, so its effects are visible when this returns.
  void Command(UINT id) { m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
  // Pumping and then clearing the output leaves a test seeing only what its own commands write.
  CCorvantDoc* OpenProfile() {
    CCorvantDoc* document = Open(WriteFile("d.qxp", "saved"));
    Pump();
    ClearOutput();
    return document;
  }
};

class FrameCommandStateTest : public FrameCommandsTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(FrameCommandStateTest, TheCommandsAreOfferedAsTheRunStateAllows) {
  const StateCase& state = GetParam();
  if (state.state != RunState::kNoProfile) {
    CCorvantDoc* document = OpenProfile();
    ASSERT_NE(document, nullptr);
    // The running and paused states both need an optimizer run, while idle only shows the
    // Sensitivity window.
    const bool optimizer = state.state != RunState::kIdle;
    ASSERT_TRUE(document->ShowAnalysisWindow(optimizer ? AnalysisOptimizer : AnalysisSensitivity, SW_SHOW));
    Pump();
    if (optimizer) {
      // The fake's optimizer script is set before the run starts, so the run has something to
      // play.
      m_fake.Script(FakeController::Optimizer, {Step::Code(10103)});
      Manager()->SetCurrentType(AnalysisOptimizer);
      ASSERT_TRUE(Manager()->StartRun());
      Pump();
      // Asserted so that the running and paused cases check a run that is still going, not one
      // that has already ended.
      ASSERT_TRUE(Manager()->IsRunning());
    }
    // Paused is reached only through a running run and PauseResume.
    if (state.state == RunState::kPaused) {
      ASSERT_TRUE(Manager()->PauseResume());
      Pump();
      ASSERT_TRUE(Manager()->IsPaused());
    }
  }
  // Only the listed items are checked; an item a case does not list is not looked at.
  for (const ItemState& item : state.items) {
    const corvant::testing::CommandState probe = Update(item.id);
    EXPECT_EQ(probe.enabled, item.enabled) << item.id;
    if (item.checked >= 0) {
      EXPECT_EQ(probe.checked, item.checked) << item.id;
    }
    if (item.text) {
      EXPECT_EQ(probe.text, item.text) << item.id;
    }
  }
}

// The Start item names the current analysis, e.g. "Sensitivity" when idle and "Optimizer" when
// running, and turns into "&Resume" when paused, where Pause is also checked (1).
INSTANTIATE_TEST_SUITE_P(
    States, FrameCommandStateTest,
    ::testing::Values(
        StateCase{"NoProfile",
                  RunState::kNoProfile,
                  {{CMainFrame::ID_START, false, -1, "Sta&rt\tCtrl+R"},
                   {CMainFrame::ID_PAUSE, false, 0},
                   {CMainFrame::ID_STOP, false},
                   {CMainFrame::ID_VIEW_SENSITIVITY, false},
                   {CMainFrame::ID_PROFILE_SETTINGS, false},
                   {CMainFrame::ID_ANALYSIS_SELECTOR, false},
                   {ID_FILE_OPEN, true}}},
        StateCase{"Idle",
                  RunState::kIdle,
                  {{CMainFrame::ID_START, true, -1, "Sta&rt  Sensitivity\tCtrl+R"},
                   {CMainFrame::ID_PAUSE, false, 0},
                   {CMainFrame::ID_STOP, false},
                   {CMainFrame::ID_VIEW_SENSITIVITY, true},
                   {CMainFrame::ID_PROFILE_SETTINGS, true},
                   {CMainFrame::ID_ANALYSIS_SELECTOR, true},
                   {ID_FILE_OPEN, true}}},
        StateCase{"Running",
                  RunState::kRunning,
                  {{CMainFrame::ID_START, false, -1, "Sta&rt  Optimizer\tCtrl+R"},
                   {CMainFrame::ID_PAUSE, true, 0},
                   {CMainFrame::ID_STOP, true},
                   {CMainFrame::ID_VIEW_SENSITIVITY, true},
                   {CMainFrame::ID_PROFILE_SETTINGS, false},
                   {ID_FILE_OPEN, false},
                   {ID_FILE_CLOSE, true},
                   {ID_APP_EXIT, true}}},
        StateCase{"Paused",
                  RunState::kPaused,
                  {{CMainFrame::ID_START, true, -1, "&Resume  Optimizer\tCtrl+R"},
                   {CMainFrame::ID_PAUSE, true, 1},
                   {CMainFrame::ID_STOP, true},
                   {CMainFrame::ID_PROFILE_SETTINGS, false},
                   {ID_FILE_OPEN, false},
                   {ID_FILE_CLOSE, true},
                   {ID_APP_EXIT, true}}}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST_F(FrameCommandsTest, TheAnalysisSelectorListsTheAnalysesAndTheOptimizerBringsItsEngines) {
  OpenProfile();
  // With no analysis chosen, "Select Analysis" is the last item and is shown, and the second
  // selector stays empty.
  m_pFrame->CMainFrame::SelectAnalysisInToolbar(AnalysisNone);
  EXPECT_EQ(m_pFrame->GetSelectorItems(CMainFrame::ID_ANALYSIS_SELECTOR),
            (std::vector<CString>{"Sensitivity", "Optimizer", "Monte Carlo", "Smoke", "Parametric Plot",
                                  "Select Analysis"}));
  EXPECT_EQ(m_pFrame->GetSelectorText(CMainFrame::ID_ANALYSIS_SELECTOR), "Select Analysis");
  EXPECT_TRUE(m_pFrame->GetSelectorItems(CMainFrame::ID_SECOND_SELECTOR).empty());

  // Engine index to the name the second selector shows: the engine that
  // runs, LSQ (0) and the fifth engine too, which its list then holds.
  const std::pair<int, const char*> engines[] = {
      {0, "LSQ"}, {1, "Modified LSQ"}, {2, "Random"}, {3, "Discrete"}, {4, "Simulated Annealing"}};
  // For each engine index the settings are changed first, then the optimizer is selected; the
  // second selector starts with three engines, e.g. engine 0 then shows "LSQ" and lists four
  // items.
  for (const auto& [engine, shown] : engines) {
    Manager()->GetOptimizerSettings().SetEngine(engine);
    m_pFrame->CMainFrame::SelectAnalysisInToolbar(AnalysisOptimizer);
    EXPECT_EQ(m_pFrame->GetSelectorText(CMainFrame::ID_ANALYSIS_SELECTOR), "Optimizer");
    EXPECT_EQ(m_pFrame->GetSelectorItems(CMainFrame::ID_SECOND_SELECTOR),
              (std::vector<CString>{"Modified LSQ", "Random", "Discrete"}));
    // The manager names the engine of the settings (the test frame records
    // it); the frame shows it.
    EXPECT_EQ(m_pFrame->selectedEngine, engine);
    m_pFrame->CMainFrame::SelectEngineInToolbar(engine);
    EXPECT_EQ(m_pFrame->GetSelectorText(CMainFrame::ID_SECOND_SELECTOR), shown) << engine;
    EXPECT_EQ(m_pFrame->GetSelectorItems(CMainFrame::ID_SECOND_SELECTOR).size(), engine == 0 || engine == 4 ? 4u : 3u);
  }
  // Choosing Monte Carlo empties the second selector again.
  m_pFrame->CMainFrame::SelectAnalysisInToolbar(AnalysisMonteCarlo);
  EXPECT_TRUE(m_pFrame->GetSelectorItems(CMainFrame::ID_SECOND_SELECTOR).empty());
}

TEST_F(FrameCommandsTest, AnAnalysisWithoutAWindowSaysSoInTheOutputWindow) {
  OpenProfile();
  // Registering null for Monte Carlo leaves it with no window, while Sensitivity keeps its window
  // for the check below.
  RegisterAnalysisWindow(AnalysisMonteCarlo, nullptr, nullptr);
  Command(CMainFrame::ID_VIEW_MONTE_CARLO);
  EXPECT_TRUE(HasLine("The Monte Carlo window is not available in this version of Corvant.", 2));
  ClearOutput();
  Command(CMainFrame::ID_VIEW_SENSITIVITY);
  EXPECT_TRUE(Output().empty());
  ASSERT_NE(OpenDocument(), nullptr);
  EXPECT_TRUE(OpenDocument()->IsSensitivityFrameVisible());
}

// The log viewer gets the path as its one argument, however odd the name:
// no shell or command text ever reads it.
TEST_F(FrameCommandsTest, ALogFileIsOfferedWhenItHoldsSomethingAndOpensWithThePathAsItsArgument) {
  corvant::testing::ProcessRecordingInteraction processes;
  corvant::testing::ScopedEnvironment environment;
  corvant::testing::TempDir bin;
  corvant::testing::ProvideFakeOpener(bin);
  OpenProfile();
  // The name holds quotes, a semicolon and command text; the recorded argument must still be
  // exactly this path.
  const std::string log = WriteFile("it's \"a\" log; rm -rf x.sens.log", "Sensitivity run 1\n");
  const std::string empty = WriteFile("empty.opt.log", "");
  // A link in the log's place is no log the runs wrote: the file it names
  // (the user's notes) is not offered as one.
  const std::string notes = WriteFile("notes.txt", "the user's notes\n");
  std::filesystem::create_symlink(notes, PathOf("link.pplot.log"));
  {
    auto lock = m_fake.Lock();
    // Only index 8 holds a non-empty regular file; the others are empty, missing, a folder or a
    // link, and each of these leaves its log command off, as the checks below show.
    m_fake.Data().filePaths[8] = log;
    m_fake.Data().filePaths[6] = empty;
    m_fake.Data().filePaths[7] = PathOf("missing.monte.log");
    m_fake.Data().filePaths[9] = m_dir.Path().string();
    m_fake.Data().filePaths[10] = PathOf("link.pplot.log");
  }
  EXPECT_TRUE(Update(CMainFrame::ID_LOG_SENSITIVITY).enabled);
  EXPECT_FALSE(Update(CMainFrame::ID_LOG_OPTIMIZER).enabled);
  EXPECT_FALSE(Update(CMainFrame::ID_LOG_MONTE_CARLO).enabled);
  EXPECT_FALSE(Update(CMainFrame::ID_LOG_SMOKE).enabled);
  EXPECT_FALSE(Update(CMainFrame::ID_LOG_PPLOT).enabled);

  Command(CMainFrame::ID_LOG_SENSITIVITY);
  ASSERT_EQ(processes.started.size(), 1u);
  EXPECT_EQ(processes.started[0].arguments, (std::vector<std::string>{log}));
  EXPECT_TRUE(Output().empty());

  // When the viewer fails to start, the path is reported in the output instead.
  processes.startSucceeds = false;
  Command(CMainFrame::ID_LOG_SENSITIVITY);
  EXPECT_TRUE(HasLine("The log file " + log + " could not be shown.", 2));
}

// The desktop's opener may start and fail only then, with no viewer for the
// log (no terminal for a text file): the output still says where the log is,
// and the opener is reaped, not left behind as a zombie. A real opener runs;
// the program's timers hear its end.
TEST_F(FrameCommandsTest, AnOpenerThatFailsAfterStartingSaysWhereTheLogIsAndIsReaped) {
  corvant::testing::ScopedEnvironment environment;
  corvant::testing::TempDir bin;
  const std::filesystem::path pidFile = bin / "opener.pid";
  // The fake opener records its pid, waits 0.3 s, reports a missing terminal and exits with 4.
  const std::filesystem::path opener = bin.WriteFile(
      "xdg-open", "#!/bin/sh\necho $$ > '" + pidFile.string() +
                      "'\nsleep 0.3\necho 'x-terminal-emulator: not found' >&2\nexit 4\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  // The fake bin folder comes first on PATH, so xdg-open resolves to the script.
  corvant::platform::SetEnv("PATH", bin.Path().string() + ":/usr/bin:/bin");
  OpenProfile();
  const std::string log = WriteFile("run.sens.log", "Sensitivity run 1\n");
  {
    auto lock = m_fake.Lock();
    m_fake.Data().filePaths[8] = log;
  }
  Command(CMainFrame::ID_LOG_SENSITIVITY);
  // Right after the command the opener is still sleeping, so nothing has been reported yet.
  EXPECT_TRUE(Output().empty()) << "the opener has not said anything yet";
  const std::string said = "The log file " + log + " could not be shown.";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Advances the program's timers 250 ms a pass and pumps messages, until the line appears or 10
  // real seconds pass.
  while (!HasLine(said, 2) && std::chrono::steady_clock::now() < deadline) {
    m_interaction.Advance(250);
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(HasLine(said, 2));
  const pid_t pid = static_cast<pid_t>(std::stol(corvant::testing::ReadFile(pidFile)));
  // With WNOHANG and WNOWAIT, waitid returns 0 for a child that still exists or has not been
  // reaped, and -1 once the program has reaped it.
  siginfo_t info{};
  EXPECT_NE(::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT), 0)
      << "the opener was reaped";
}

}  // namespace
}  // namespace corvant::app::testing
