// The signals that ask the program to end: each stops a batch's run as the
// Stop command does, says so, cleans up after it (lock, working copy, the
// run's temporary data) and ends with 128 plus the signal's number, saving
// nothing; the program in a window ends the same way without asking
// anything, its unsaved changes kept beside the profile. Dialogs open at the
// time are closed first; a save of the profile under way finishes first,
// whole, and the program says whether it saved, while the reads of an open
// stop at the signal and the open goes no further; a second signal ends
// the program at once; a signal the program was started to ignore (a
// hangup under nohup, an interrupt of a background job) stays ignored.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/document/CorvantDoc.h"
#include "app/document/ProfileFiles.h"
#include "app/start/CorvantApp.h"
#include "app/start/StopSignals.h"
#include "app/tests/ProgramRuns.h"
#include "app/tests/RunDataSupport.h"
#include "platform/win32/FileContents.h"
#include "platform/mfc/GuiLoop.h"
#include "platform/mfc/MessagePump.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/Wnd.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/MenuClicks.h"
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

TEST(StopSignals, ASignalIgnoredFromTheStartStaysIgnoredAndTheOthersAreHeededAndGivenBack) {
  corvant::testing::TestApplication();
  SignalScope hangup(SIGHUP, SIG_IGN);
  SignalScope interrupt(SIGINT, SIG_IGN);
  {
    StopSignals stops;
    ASSERT_TRUE(stops.Install([](int) {}));
    // nohup ignores hangups; a non-interactive shell's background job
    // starts with interrupts ignored: both are kept so.
    for (const int ignored : {SIGHUP, SIGINT}) {
      EXPECT_FALSE(stops.Heeds(ignored)) << StopSignals::Name(ignored);
      EXPECT_EQ(HandlingOf(ignored), SIG_IGN) << StopSignals::Name(ignored);
    }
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

// What the session leaves beside the profile besides the profile and its
// backup: nothing of its own (working copy, lock, a save's temporary file)
// and nothing of its runs.
void ExpectNoSessionFilesLeft(const ExampleProfile& example) {
  EXPECT_FALSE(fs::exists(example / "filter.$xp"));
  EXPECT_FALSE(fs::exists(example.Path() + ".lock"));
  EXPECT_FALSE(fs::exists(example / "filter-data"));
  EXPECT_FALSE(fs::exists(example / "filter.$xp-data"));
  std::error_code error;
  for (auto entry = fs::recursive_directory_iterator(fs::path(example.Path()).parent_path(), error);
       entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    EXPECT_NE(entry->path().extension(), ".tmp") << entry->path();
  }
}

// What a batch stopped by a signal leaves: the profile as it was, and none
// of the files of the session or of its run.
void ExpectNothingLeftBehind(const ExampleProfile& example, const std::string& profileText) {
  EXPECT_EQ(example.Text(), profileText);
  EXPECT_FALSE(fs::exists(example.Path() + ".bak"));
  ExpectNoSessionFilesLeft(example);
}

// The Monte Carlo run has begun writing its data.
bool MonteCarloRuns(const ExampleProfile& example) {
  std::error_code error;
  const fs::path data = example / "filter.$xp-data" / "response";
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
  const std::size_t stopped = run.errors.find("Monte Carlo analysis stopped on " + name + ".");
  EXPECT_NE(stopped, std::string::npos) << run.errors;
  // Where the runs stopped, before the program's own line.
  const std::size_t where = run.errors.find("Runs for simulation profile response.sim stopped after ");
  EXPECT_LT(where, stopped) << run.errors;
  EXPECT_NE(run.errors.find(" of 20000 runs.", where), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("Monte Carlo analysis completed"), std::string::npos) << run.errors;
  ExpectNothingLeftBehind(example, ExampleProfile::kLongMonteCarlo);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, BatchSignalTest,
    ::testing::Values(BatchSignalCase{"Interrupt", SIGINT, {}}, BatchSignalCase{"Terminate", SIGTERM, {}},
                      BatchSignalCase{"Hangup", SIGHUP, {}},
                      BatchSignalCase{"InterruptWithTheHangupIgnored", SIGINT, {SIGHUP}}),
    [](const ::testing::TestParamInfo<BatchSignalCase>& info) { return std::string(info.param.name); });

// A signal that comes as the batch reads the profile to open it stops the
// open there: no working copy is made of it, the open says nothing of its
// own, no run starts, and the batch ends as any batch a signal stops, with
// the signal's status and the profile as it was. The signal comes from
// within the program, as it opens the profile for reading.
class BatchOpenSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(BatchOpenSignalTest, TheOpenStopsWithinItsReadSaysNothingOfItsOwnAndEndsWithTheSignalsStatus) {
  const int number = GetParam();
  ExampleProfile example;
  RunOptions options;
  options.environment = WithSignalAtRead(fs::path(example.Path()).parent_path(), "filter.qxp", number);
  const ProgramRun run = RunProgram({QString::fromStdString(example.Path()), "-Run:Sensitivity", "-Exit"}, options);
  const std::string name = StopSignals::Name(number);
  EXPECT_EQ(run.exitCode, CCorvantApp::kExitOnSignal + number) << run.errors;
  EXPECT_NE(run.errors.find(name + " received: the batch stops here, and nothing of it is saved."), std::string::npos)
      << run.errors;
  for (const char* unsaid : {"Error Opening", "Cannot read", "the read was stopped", "Starting"})
    EXPECT_EQ(run.errors.find(unsaid), std::string::npos) << unsaid << " in " << run.errors;
  EXPECT_EQ(run.errors.find("filter.$xp"), std::string::npos) << "no working copy was written: " << run.errors;
  ExpectNothingLeftBehind(example, ExampleProfile::kText);
}

INSTANTIATE_TEST_SUITE_P(Signals, BatchOpenSignalTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) { return StopSignals::Name(info.param); });

// The sensitivity example with the stored results of a long Monte Carlo
// analysis, whose save takes long enough to be met by a signal at every
// step: the working copy written, checked, backed up and put in place.
std::string ProfileWithALongSave() {
  constexpr int kStoredRuns = 60000;
  std::string results;
  results.reserve(kStoredRuns * 14);
  for (int run = 0; run < kStoredRuns; ++run) results += (run ? ", " : "") + std::to_string(1000.0 + run * 1e-3);
  std::string text = ExampleProfile::kText;
  text.erase(text.rfind('}'));
  return text + ",\n \"monteCarlo\": {\"settings\": {\"numOfRuns\": \"" + std::to_string(kStoredRuns) +
         "\"}, \"specifications\": [{\"state\": true, \"profileName\": \"response.sim\", \"name\": "
         "\"HighCutoff(V(out),3)\", \"results\": [" +
         results + "]}]}}\n";
}

// The moments of a batch's save a signal meets: 1 its run has ended and the
// save begins, 2 the server has written the working copy, 3 the working copy
// has been checked and the profile backed up, and the working copy is about
// to take the profile's place. The first is seen from outside; the others
// are too short for that, and the signal comes from within the program
// right after the change of its files that begins them.
struct SaveMoment {
  const char* after;  // the file whose change starts the count
  int change;         // the change after which the signal comes
};
// The open writes the working copy and seals it (the seal's identity and
// its rename), and the run's start writes and seals it again (the seal
// before it put aside, then removed, as well), before the save does.
const SaveMoment kSaveMoments[] = {{"filter.$xp", 9}, {"filter.qxp.bak", 1}};

struct SaveSignalCase {
  int number;
  int point;  // the moment of the save it meets: 1, or one of kSaveMoments
};

class SaveSignalTest : public ::testing::TestWithParam<SaveSignalCase> {};

// A signal never cuts a save in two: the save finishes and the program says
// so, or the signal came first and nothing is saved; either way the profile
// is whole, the status is the signal's, and nothing of the session is left.
TEST_P(SaveSignalTest, TheSaveFinishesWholeOrNeverBeginsAndTheProgramSaysWhich) {
  const SaveSignalCase& c = GetParam();
  const std::string saved = ProfileWithALongSave();
  ExampleProfile example(saved);
  RunOptions options;
  if (c.point == 1) {
    options.ready = [](const std::string& errors) { return errors.find("Analysis complete") != std::string::npos; };
    options.step = [&c](qint64 process) { ::kill(static_cast<pid_t>(process), c.number); };
  } else {
    const SaveMoment& moment = kSaveMoments[c.point - 2];
    options.environment =
        WithFileFault({fs::path(example.Path()).parent_path(), moment.after, moment.change, c.number, {}});
  }
  const ProgramRun run =
      RunProgram({QString::fromStdString(example.Path()), "-Run:Sensitivity", "-Exit"}, options);
  const std::string name = StopSignals::Name(c.number);
  EXPECT_EQ(run.exitCode, CCorvantApp::kExitOnSignal + c.number) << run.errors;
  const bool finished =
      run.errors.find(name + " received while the profile was being saved: the save was finished, and the batch "
                             "stops here.") != std::string::npos;
  const bool none = run.errors.find(name + " received: the batch stops here, and nothing of it is saved.") !=
                    std::string::npos;
  EXPECT_NE(finished, none) << run.errors;
  const std::string profile = example.Text();
  if (finished) {
    EXPECT_NE(profile.find("\"relSens\""), std::string::npos) << "the new profile, whole";
    EXPECT_TRUE(profile.ends_with("\n}\n")) << "the new profile, whole";
    EXPECT_EQ(corvant::testing::ReadFile(example.Path() + ".bak"), saved);
  } else {
    EXPECT_TRUE(profile == saved) << "the profile as it was";
    EXPECT_FALSE(fs::exists(example.Path() + ".bak"));
  }
  if (c.point >= 2) EXPECT_TRUE(finished) << "a save under way finishes: " << run.errors;
  ExpectNoSessionFilesLeft(example);
}

INSTANTIATE_TEST_SUITE_P(
    SignalsDuringASave, SaveSignalTest,
    ::testing::Values(SaveSignalCase{SIGTERM, 1}, SaveSignalCase{SIGTERM, 2}, SaveSignalCase{SIGTERM, 3},
                      SaveSignalCase{SIGINT, 1}, SaveSignalCase{SIGINT, 2}, SaveSignalCase{SIGINT, 3},
                      SaveSignalCase{SIGHUP, 1}, SaveSignalCase{SIGHUP, 2}, SaveSignalCase{SIGHUP, 3}),
    [](const ::testing::TestParamInfo<SaveSignalCase>& info) {
      return StopSignals::Name(info.param.number).substr(3) + "AtStep" + std::to_string(info.param.point);
    });

// The data folder held runs of earlier sessions: they stay, and nothing the
// stopped run wrote is there or anywhere else.
TEST(BatchSignal, TheDataOfEarlierRunsStaysAndWhatTheStoppedRunWroteGoes) {
  ExampleProfile example(ExampleProfile::kLongMonteCarlo);
  const fs::path earlier = example.WriteFile("filter-data/response/pp.dat", "earlier runs");
  const fs::path notes = example.WriteFile("filter-data/notes.txt", "notes");
  RunOptions options;
  options.ready = [&example](const std::string&) { return MonteCarloRuns(example); };
  options.step = [](qint64 process) { ::kill(static_cast<pid_t>(process), SIGTERM); };
  const ProgramRun run = RunProgram({QString::fromStdString(example.Path()), "-Run:MonteCarlo", "-Exit"}, options);
  EXPECT_EQ(run.exitCode, CCorvantApp::kExitOnSignal + SIGTERM) << run.errors;
  EXPECT_EQ(corvant::testing::ReadFile(earlier), "earlier runs");
  EXPECT_EQ(corvant::testing::ReadFile(notes), "notes");
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(example / "filter-data"), {}), 3)
      << "the two files and their folder, nothing of the stopped run";
  EXPECT_FALSE(fs::exists(example / "filter.$xp-data"));
  EXPECT_EQ(example.Text(), ExampleProfile::kLongMonteCarlo);
}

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

// A signal ignored from the start, sent while the batch runs: under nohup
// the batch outlives the hangup, and a job a non-interactive shell starts in
// the background outlives an interrupt; each ends as asked, saved.
TEST(BatchSignal, ASignalIgnoredFromTheStartLetsTheBatchEndAsAsked) {
  // Long enough for the signal to come while the runs write their data.
  constexpr const char* kMonteCarlo =
      "{\"format\": 1, \"design\": \"sallen_key.cir\", \"simulationProfiles\": [\"response.sim\"],\n"
      " \"monteCarlo\": {\"settings\": {\"numOfRuns\": \"400\", \"seed\": \"1\"}, \"specifications\": "
      "[{\"state\": true,\n  \"profileName\": \"response.sim\", \"name\": \"HighCutoff(V(out),3)\"}]}}\n";
  for (const int ignored : {SIGHUP, SIGINT}) {
    SCOPED_TRACE(StopSignals::Name(ignored));
    ExampleProfile example(kMonteCarlo);
    RunOptions options;
    options.ignoredSignals = {ignored};
    options.ready = [&example](const std::string&) { return MonteCarloRuns(example); };
    options.step = [ignored](qint64 process) { ::kill(static_cast<pid_t>(process), ignored); };
    const ProgramRun run =
        RunProgram({QString::fromStdString(example.Path()), "-Run:MonteCarlo", "-Exit"}, options);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("Monte Carlo analysis completed"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("received"), std::string::npos) << run.errors;
    EXPECT_NE(example.Text().find("\"results\""), std::string::npos) << example.Text();
    EXPECT_FALSE(fs::exists(example.Path() + ".lock"));
  }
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
// profile, with the data of the session's runs, and the profile and its data
// folder stay as they were saved.
TEST(WindowSignal, UnsavedChangesAreKeptAsideAndAnOpenQuestionIsClosed) {
  corvant::testing::ScriptedInteraction interaction;
  ExampleProfile example(kFilterRunsProfile);
  example.WriteFile("filter-data/response/pp.dat", "the user's");
  int answer = 0;
  const int code = RunInProcess([&](CWnd&) {
    auto* document = dynamic_cast<CCorvantDoc*>(AfxGetApp()->OpenDocumentFile(example.Path().c_str()));
    ASSERT_NE(document, nullptr);
    // The windows the open restores have settled.
    while (corvant::mfc::PumpPendingMessages() > 0) {
    }
    document->GetManager()->GetSensitivitySettings().SetVariation("7");
    document->SetModifiedFlag(TRUE);
    // The session's run writes its data into the working data.
    RunInTheWindow(*document, AnalysisMonteCarlo);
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
  EXPECT_EQ(example.Text(), kFilterRunsProfile);
  const std::string kept = corvant::testing::ReadFile(example / "filter.unsaved.qxp");
  EXPECT_NE(kept.find("\"sensVar\": \"7\""), std::string::npos) << kept;
  EXPECT_EQ(corvant::testing::ReadFile(example / "filter-data/response/pp.dat"), "the user's");
  EXPECT_FALSE(fs::exists(example / "filter-data/response/mc.dat"));
  EXPECT_FALSE(fs::exists(example / "filter.unsaved-data/response/pp.dat")) << "no file of the user's goes along";
  EXPECT_EQ(RunsIn(example / "filter.unsaved-data/response/mc.dat"), 3u);
  EXPECT_FALSE(fs::exists(example / "filter.$xp-data"));
  EXPECT_FALSE(fs::exists(example / "filter.$xp"));
  EXPECT_FALSE(fs::exists(example.Path() + ".lock"));
}

// The steps of a save that lets the working copy take the profile's place
// (1 the backup's new file made, 2 written, 3 flushed, 4 closed, 5 renamed
// into place, 6 the folder synced; 7 the working copy renamed over the
// profile, 8 the folder synced), with a signal sent at one of them, as from
// another terminal while the window saves.
class SignalAtStep : public corvant::platform::ReplaceSteps {
 public:
  SignalAtStep(int number, int step) : m_number(number), m_step(step) {}
  int CreateTemporary(const std::string& folder, const std::string& prefix, std::string& path) override {
    return Reach() ? ReplaceSteps::CreateTemporary(folder, prefix, path) : -1;
  }
  bool Write(int fd, std::string_view text) override { return Reach() && ReplaceSteps::Write(fd, text); }
  bool Sync(int fd) override { return Reach() && ReplaceSteps::Sync(fd); }
  bool Close(int fd) override { return Reach() && ReplaceSteps::Close(fd); }
  bool Rename(const std::string& from, const std::string& to) override {
    return Reach() && ReplaceSteps::Rename(from, to);
  }
  bool SyncFolder(const std::string& folder) override { return Reach() && ReplaceSteps::SyncFolder(folder); }

 private:
  // Every step goes on as the plain one once the signal is sent.
  bool Reach() {
    if (++m_reached == m_step) std::raise(m_number);
    return true;
  }
  int m_number;
  int m_step;
  int m_reached = 0;
};

// Opens the example in the program's window and changes it, as a person
// does before saving; the document's file steps are the test's.
CCorvantDoc* OpenAndChange(const ExampleProfile& example, corvant::platform::ReplaceSteps& steps) {
  auto* document = dynamic_cast<CCorvantDoc*>(AfxGetApp()->OpenDocumentFile(example.Path().c_str()));
  if (!document) return nullptr;
  while (corvant::mfc::PumpPendingMessages() > 0) {
  }
  document->GetManager()->GetSensitivitySettings().SetVariation("7");
  document->SetModifiedFlag(TRUE);
  document->SetFileSteps(&steps);
  return document;
}

// A save the signal met has put the changes in the profile, the profile as
// it was is the backup, and nothing else of the session is left.
void ExpectSavedWholeAndNothingLeft(const ExampleProfile& example) {
  EXPECT_NE(example.Text().find("\"sensVar\": \"7\""), std::string::npos) << example.Text();
  EXPECT_EQ(corvant::testing::ReadFile(example.Path() + ".bak"), ExampleProfile::kText);
  EXPECT_FALSE(fs::exists(example / "filter.unsaved.qxp")) << "nothing was left unsaved";
  ExpectNoSessionFilesLeft(example);
}

struct WindowSaveCase {
  int number;
  int step;  // SignalAtStep's
};

class WindowSaveSignalTest : public ::testing::TestWithParam<WindowSaveCase> {};

// Ctrl+S in the window, a signal while the save runs: the save finishes,
// then the program ends as the signal asks, saying that it saved.
TEST_P(WindowSaveSignalTest, TheSaveFinishesAndTheWindowThenEndsSayingSo) {
  const WindowSaveCase& c = GetParam();
  corvant::testing::ScriptedInteraction interaction;
  ExampleProfile example;
  SignalAtStep steps(c.number, c.step);
  ::testing::internal::CaptureStderr();
  const int code = RunInProcess([&](CWnd& mainWindow) {
    ASSERT_NE(OpenAndChange(example, steps), nullptr);
    QTest::keyClick(mainWindow.GetWidget(), Qt::Key_S, Qt::ControlModifier);
    // The signal that waited for the save is handled at the loop's next
    // turns: the window closes, and the lock goes with the profile.
    for (int turn = 0; turn < 3000 && fs::exists(example.Path() + ".lock"); ++turn) QTest::qWait(20);
  });
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, CCorvantApp::kExitOnSignal + c.number);
  EXPECT_NE(errors.find(StopSignals::Name(c.number) +
                        " received while the profile was being saved: the save was finished, and Corvant ends "
                        "without asking anything."),
            std::string::npos)
      << errors;
  EXPECT_TRUE(interaction.MessageBoxes().empty());
  ExpectSavedWholeAndNothingLeft(example);
}

INSTANTIATE_TEST_SUITE_P(
    StepsOfTheSave, WindowSaveSignalTest,
    ::testing::Values(WindowSaveCase{SIGTERM, 1}, WindowSaveCase{SIGINT, 2}, WindowSaveCase{SIGHUP, 5},
                      WindowSaveCase{SIGTERM, 7}, WindowSaveCase{SIGINT, 8}),
    [](const ::testing::TestParamInfo<WindowSaveCase>& info) {
      return StopSignals::Name(info.param.number).substr(3) + "AtStep" + std::to_string(info.param.step);
    });

// File > Exit asks to save the changes; a signal while that save runs lets
// it finish, and the program, ending anyway, says so and ends with the
// signal's status.
TEST(WindowSignal, ASignalDuringTheSaveOfFileExitLetsItFinishAndGivesTheSignalsStatus) {
  corvant::testing::ScriptedInteraction interaction;
  interaction.QueueMessageBoxAnswer(IDYES);
  ExampleProfile example;
  SignalAtStep steps(SIGTERM, 2);
  bool chosen = false;
  ::testing::internal::CaptureStderr();
  const int code = RunInProcess([&](CWnd& mainWindow) {
    ASSERT_NE(OpenAndChange(example, steps), nullptr);
    auto* frame = dynamic_cast<CFrameWnd*>(&mainWindow);
    ASSERT_NE(frame, nullptr);
    chosen = corvant::testing::ChooseMenuItem(frame->GetMainWindow(), "&File", "E&xit");
  });
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(chosen);
  EXPECT_EQ(code, CCorvantApp::kExitOnSignal + SIGTERM);
  EXPECT_NE(errors.find("SIGTERM received while the profile was being saved: the save was finished, and Corvant "
                        "ends without asking anything."),
            std::string::npos)
      << errors;
  EXPECT_EQ(interaction.MessageBoxes().size(), 1u) << "only the question whether to save";
  ExpectSavedWholeAndNothingLeft(example);
}

// Ctrl+O opens a large profile; a signal while the window waits for it to
// be read stops the read, and the program ends as it would have.
TEST(WindowSignal, ASignalWhileAProfileIsReadStopsTheReadAndEndsTheProgram) {
  corvant::testing::ScriptedInteraction interaction;
  const std::string saved = ProfileWithALongSave();
  ExampleProfile example(saved);
  interaction.QueueFileAnswer(example.Path());
  // The read holds the user-interface thread, so the signal comes from
  // another, the moment the read is under way.
  std::atomic<bool> raised = false;
  std::atomic<bool> done = false;
  std::thread watch([&] {
    while (!done && !StopSignals::Holding()) std::this_thread::yield();
    if (done) return;
    ::kill(::getpid(), SIGTERM);
    raised = true;
  });
  ::testing::internal::CaptureStderr();
  const int code = RunInProcess([&](CWnd& mainWindow) {
    QTest::keyClick(mainWindow.GetWidget(), Qt::Key_O, Qt::ControlModifier);
    done = true;
    for (int turn = 0; turn < 3000 && fs::exists(example.Path() + ".lock"); ++turn) QTest::qWait(20);
  });
  done = true;
  watch.join();
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(raised) << "the signal came while the profile was read";
  EXPECT_EQ(code, CCorvantApp::kExitOnSignal + SIGTERM);
  EXPECT_NE(errors.find("SIGTERM received: Corvant ends without asking anything."), std::string::npos) << errors;
  EXPECT_TRUE(example.Text() == saved) << "the profile as it was";
  EXPECT_FALSE(fs::exists(example.Path() + ".bak"));
  ExpectNoSessionFilesLeft(example);
}

}  // namespace
}  // namespace corvant::app::testing
