// The signals that ask the program to end: each stops a batch's run as the
// Stop command does, says so, cleans up after it (lock, working copy, the
// run's temporary data) and ends with 128 plus the signal's number, saving
// nothing; the program in a window ends the same way without asking
// anything, its unsaved changes kept beside the profile. Dialogs open at the
// time are closed first; a second signal ends the program at once; a hangup
// the program was started to ignore stays ignored.

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/document/CorvantDoc.h"
#include "app/document/ProfileFiles.h"
#include "app/start/CorvantApp.h"
#include "app/start/StopSignals.h"
#include "app/tests/ProgramRuns.h"
#include "platform/mfc/GuiLoop.h"
#include "platform/mfc/MessagePump.h"
#include "platform/mfc/Wnd.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/ScriptedInteraction.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

// The handling a signal had before a test changed it.
class SignalScope {
 public:
  SignalScope(int number, void (*handling)(int)) : m_number(number) {
    ::sigaction(number, nullptr, &m_before);
    std::signal(number, handling);
  }
  ~SignalScope() { ::sigaction(m_number, &m_before, nullptr); }
  SignalScope(const SignalScope&) = delete;
  SignalScope& operator=(const SignalScope&) = delete;

 private:
  int m_number;
  struct sigaction m_before {};
};

void (*HandlingOf(int number))(int) {
  struct sigaction now {};
  ::sigaction(number, nullptr, &now);
  return now.sa_handler;
}

// A window whose modal loop stands for any dialog open when a signal comes.
class ModalWindow : public CWnd {
 public:
  ModalWindow() { EXPECT_TRUE(CreateEx(0, nullptr, "question", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr)); }
  ~ModalWindow() override { DestroyWindow(); }
};

TEST(StopSignals, TheFirstSignalReachesTheHandlerFromTheLoopAfterAnOpenDialogClosed) {
  corvant::testing::TestApplication();
  corvant::mfc::GuiLoop loop;
  StopSignals stops;
  std::vector<std::string> events;
  ASSERT_TRUE(stops.Install([&](int number) {
    events.push_back("handled " + StopSignals::Name(number));
    loop.Exit();
  }));
  int answer = 0;
  QTimer::singleShot(0, [&] {
    std::raise(SIGTERM);
    ModalWindow question;
    answer = question.RunModalLoop(0);
    events.push_back("question closed");
  });
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [&] {
    ADD_FAILURE() << "the signal was not handled";
    corvant::mfc::EndModalLoops(IDCANCEL);
    loop.Exit();
  });
  limit.start(60000);
  loop.Run();
  EXPECT_EQ(answer, IDCANCEL);
  EXPECT_EQ(events, (std::vector<std::string>{"question closed", "handled SIGTERM"}));
}

TEST(StopSignals, AHangupIgnoredFromTheStartStaysIgnoredAndTheOthersAreHeededAndGivenBack) {
  corvant::testing::TestApplication();
  SignalScope hangup(SIGHUP, SIG_IGN);
  SignalScope interrupt(SIGINT, SIG_IGN);
  {
    StopSignals stops;
    ASSERT_TRUE(stops.Install([](int) {}));
    EXPECT_FALSE(stops.Heeds(SIGHUP));
    EXPECT_EQ(HandlingOf(SIGHUP), SIG_IGN);
    // A script's background job starts with interrupts ignored and is still
    // to be stopped with one.
    EXPECT_TRUE(stops.Heeds(SIGINT));
    EXPECT_NE(HandlingOf(SIGINT), SIG_IGN);
    EXPECT_TRUE(stops.Heeds(SIGTERM));
  }
  EXPECT_EQ(HandlingOf(SIGINT), SIG_IGN);
  EXPECT_EQ(HandlingOf(SIGHUP), SIG_IGN);
}

TEST(StopSignalsDeathTest, ASecondSignalEndsTheProgramAtOnceAsTheSignalWould) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto signalled = [](std::initializer_list<int> numbers) {
    corvant::testing::TestApplication();
    StopSignals stops;
    stops.Install([](int) {});
    for (int number : numbers) std::raise(number);
    std::_Exit(0);
  };
  EXPECT_EXIT(signalled({SIGTERM}), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(signalled({SIGTERM, SIGINT}), ::testing::KilledBySignal(SIGINT), "");
  EXPECT_EXIT(signalled({SIGHUP, SIGHUP}), ::testing::KilledBySignal(SIGHUP), "");
}

// What a batch stopped by a signal leaves: the profile as it was, and none
// of the files of the session or of its run.
void ExpectNothingLeftBehind(const ExampleProfile& example, const std::string& profileText) {
  EXPECT_EQ(example.Text(), profileText);
  EXPECT_FALSE(fs::exists(example / "filter.$xp"));
  EXPECT_FALSE(fs::exists(example.Path() + ".lock"));
  EXPECT_FALSE(fs::exists(example.Path() + ".bak"));
  std::error_code error;
  for (auto entry = fs::recursive_directory_iterator(fs::path(example.Path()).parent_path(), error);
       entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    EXPECT_NE(entry->path().extension(), ".tmp") << entry->path();
  }
}

// The Monte Carlo run has begun writing its data.
bool MonteCarloRuns(const ExampleProfile& example) {
  std::error_code error;
  const fs::path data = example / "filter-data" / "response";
  for (auto entry = fs::directory_iterator(data, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    if (entry->path().extension() == ".tmp") return true;
  }
  return false;
}

struct BatchSignalCase {
  const char* name;
  int number;
  std::vector<int> ignoredFromTheStart;
};

class BatchSignalTest : public ::testing::TestWithParam<BatchSignalCase> {};

TEST_P(BatchSignalTest, StopsTheRunSaysSoCleansUpAndEndsWithTheSignalsStatus) {
  const BatchSignalCase& c = GetParam();
  ExampleProfile example(ExampleProfile::kLongMonteCarlo);
  RunOptions options;
  options.ignoredSignals = c.ignoredFromTheStart;
  options.ready = [&example](const std::string&) { return MonteCarloRuns(example); };
  options.step = [&c](qint64 process) { ::kill(static_cast<pid_t>(process), c.number); };
  const ProgramRun run =
      RunProgram({QString::fromStdString(example.Path()), "-Run:MonteCarlo", "-Exit"}, options);
  const std::string name = StopSignals::Name(c.number);
  EXPECT_EQ(run.exitCode, CCorvantApp::kExitOnSignal + c.number) << run.errors;
  EXPECT_NE(run.errors.find(name + " received: the batch stops here, and nothing of it is saved."), std::string::npos)
      << run.errors;
  EXPECT_NE(run.errors.find("Monte Carlo analysis stopped on " + name + "."), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("Monte Carlo analysis completed"), std::string::npos) << run.errors;
  ExpectNothingLeftBehind(example, ExampleProfile::kLongMonteCarlo);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, BatchSignalTest,
    ::testing::Values(BatchSignalCase{"Interrupt", SIGINT, {}}, BatchSignalCase{"Terminate", SIGTERM, {}},
                      BatchSignalCase{"Hangup", SIGHUP, {}},
                      BatchSignalCase{"InterruptOfABackgroundJob", SIGINT, {SIGINT}}),
    [](const ::testing::TestParamInfo<BatchSignalCase>& info) { return std::string(info.param.name); });

// A smoke run stops within the simulation it is waiting for: one far longer
// than the test waits for ends at the signal.
TEST(BatchSignal, ASmokeRunStopsWithinItsSimulation) {
  const std::string text =
      "{\"format\": 1, \"design\": \"sallen_key.cir\", \"simulationProfiles\": [\"step.sim\"]}\n";
  ExampleProfile example(text);
  example.WriteFile("step.sim", ".tran 50n 1\n");
  RunOptions options;
  options.ready = [](const std::string& errors) {
    return errors.find("Simulation profile: step.sim") != std::string::npos;
  };
  options.step = [](qint64 process) { ::kill(static_cast<pid_t>(process), SIGINT); };
  const ProgramRun run = RunProgram({QString::fromStdString(example.Path()), "-Run:Smoke", "-Exit"}, options);
  EXPECT_EQ(run.exitCode, CCorvantApp::kExitOnSignal + SIGINT) << run.errors;
  EXPECT_NE(run.errors.find("Smoke analysis stopped on SIGINT."), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("Smoke Analysis finished"), std::string::npos) << run.errors;
  ExpectNothingLeftBehind(example, text);
}

// Under nohup the batch outlives the hangup and ends as asked.
TEST(BatchSignal, AHangupIgnoredFromTheStartLetsTheBatchEndAsAsked) {
  ExampleProfile example;
  RunOptions options;
  options.ignoredSignals = {SIGHUP};
  options.ready = [](const std::string&) { return true; };
  options.step = [](qint64 process) { ::kill(static_cast<pid_t>(process), SIGHUP); };
  const ProgramRun run =
      RunProgram({QString::fromStdString(example.Path()), "-Run:Sensitivity", "-Exit"}, options);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.errors.find("Sensitivity analysis completed"), std::string::npos) << run.errors;
  EXPECT_NE(example.Text().find("\"relSens\""), std::string::npos) << example.Text();
  EXPECT_FALSE(fs::exists(example.Path() + ".lock"));
}

// The program in a window, with its profile open, ends cleanly and says so
// on standard error.
TEST(WindowSignal, ATerminatedSessionRemovesItsLockAndWorkingCopyAndKeepsTheProfile) {
  ExampleProfile example;
  RunOptions options;
  options.ready = [&example](const std::string&) {
    return fs::exists(example.Path() + ".lock") && fs::exists(example / "filter.$xp");
  };
  options.step = [](qint64 process) { ::kill(static_cast<pid_t>(process), SIGTERM); };
  const ProgramRun run = RunProgram({QString::fromStdString(example.Path())}, options);
  EXPECT_EQ(run.exitCode, CCorvantApp::kExitOnSignal + SIGTERM) << run.errors;
  EXPECT_NE(run.errors.find("SIGTERM received: Corvant ends without asking anything."), std::string::npos)
      << run.errors;
  ExpectNothingLeftBehind(example, ExampleProfile::kText);
}

// A session with changes it has not saved, with a question open, asks
// nothing: the question is closed, and the changes are kept beside the
// profile, which stays as it was saved.
TEST(WindowSignal, UnsavedChangesAreKeptAsideAndAnOpenQuestionIsClosed) {
  corvant::testing::ScriptedInteraction interaction;
  ExampleProfile example;
  int answer = 0;
  const int code = RunInProcess([&](CWnd&) {
    auto* document = dynamic_cast<CCorvantDoc*>(AfxGetApp()->OpenDocumentFile(example.Path().c_str()));
    ASSERT_NE(document, nullptr);
    // The windows the open restores have settled.
    while (corvant::mfc::PumpPendingMessages() > 0) {
    }
    document->GetManager()->GetSensitivitySettings().SetVariation("7");
    document->SetModifiedFlag(TRUE);
    std::raise(SIGTERM);
    {
      ModalWindow question;
      answer = question.RunModalLoop(0);
    }
    // The signal is handled before the close that ends the test is asked for.
    const fs::path kept = example / "filter.unsaved.qxp";
    for (int turn = 0; turn < 3000 && !fs::exists(kept); ++turn) QTest::qWait(20);
  });
  EXPECT_EQ(code, CCorvantApp::kExitOnSignal + SIGTERM);
  EXPECT_EQ(answer, IDCANCEL);
  EXPECT_TRUE(interaction.MessageBoxes().empty());
  EXPECT_EQ(example.Text(), ExampleProfile::kText);
  const std::string kept = corvant::testing::ReadFile(example / "filter.unsaved.qxp");
  EXPECT_NE(kept.find("\"sensVar\": \"7\""), std::string::npos) << kept;
  EXPECT_FALSE(fs::exists(example / "filter.$xp"));
  EXPECT_FALSE(fs::exists(example.Path() + ".lock"));
}

}  // namespace
}  // namespace corvant::app::testing
