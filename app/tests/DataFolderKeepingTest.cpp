// The saved data folder is written only by a save. Whatever ends a session
// (a kill at any step of a save, a signal, an end without saving) and
// wherever the data folder is (another file system), the next open shows a
// profile and data files from one save, and every file of the user's in the
// data folder as the user left it. Each program run is the program as a
// user starts it: a batch in a process of its own, or the window in this
// process.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/document/CorvantDoc.h"
#include "app/document/ProfileLock.h"
#include "app/start/CorvantApp.h"
#include "app/tests/ProgramRuns.h"
#include "app/tests/RunDataSupport.h"
#include "app/tests/TestMounts.h"
#include "platform/mfc/WinApp.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/WinUser.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProfile = "ce_amplifier.qxp";
constexpr const char* kData = "ce_amplifier-data";

// The user's own files in the data folder, which no run, save or end of a
// session touches.
const std::map<std::string, std::string> kUserFiles = {
    {"notes.txt", "my notes\n"}, {"plots/gain.png", "a picture"}, {"gain/mine.txt", "mine\n"}};

// The runs a profile's results stand for, and those its data files hold.
struct Runs {
  std::size_t monteCarlo = 0;
  std::size_t sweep = 0;
  bool operator==(const Runs&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Runs& runs) {
  return out << runs.monteCarlo << " Monte Carlo runs, " << runs.sweep << " sweep runs";
}

Runs ResultsOf(const fs::path& profile) {
  return {ValuesAt(profile, "/monteCarlo/specifications/0/results"),
          ValuesAt(profile, "/parametricPlot/runValues/0/values")};
}

// The rows of a sweep table: its lines less comments and the heading.
std::size_t RowsIn(const fs::path& table) {
  std::size_t rows = 0;
  bool heading = true;
  std::istringstream lines(corvant::testing::ReadFile(table));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line.front() == '*') continue;
    if (!std::exchange(heading, false)) ++rows;
  }
  return rows;
}

// The profile of the folder and its data folder (and the sweep table beside
// it) hold one save's runs; the runs. A working copy kept aside keeps the
// data its session's runs wrote, which may be less than all its results
// stand for, but never another run's.
Runs ExpectOneSave(const fs::path& folder, const std::string& base = "ce_amplifier", bool keptAside = false) {
  const Runs results = ResultsOf(folder / (base + ".qxp"));
  const fs::path data = folder / (base + "-data") / "gain";
  for (const auto& [file, runs] : {std::pair{"mc.dat", results.monteCarlo}, {"pp.dat", results.sweep}}) {
    if (keptAside && !fs::exists(data / file)) continue;
    EXPECT_EQ(RunsIn(data / file), runs) << base << ": " << file;
  }
  if (fs::exists(folder / (base + ".tbl"))) EXPECT_EQ(RowsIn(folder / (base + ".tbl")), results.sweep);
  return results;
}

void ExpectUserFilesAsLeft(const fs::path& folder) {
  for (const auto& [file, text] : kUserFiles) EXPECT_EQ(corvant::testing::ReadFile(folder / kData / file), text) << file;
}

void ExpectNoSessionLeft(const fs::path& folder) {
  EXPECT_FALSE(fs::exists(folder / "ce_amplifier.$xp-data"));
  EXPECT_FALSE(fs::exists(folder / "ce_amplifier.$xp"));
  std::error_code error;
  for (auto entry = fs::recursive_directory_iterator(folder, error); entry != fs::recursive_directory_iterator();
       entry.increment(error)) {
    EXPECT_NE(entry->path().extension(), ".tmp") << entry->path();
  }
}

// The Monte Carlo and sweep settings of the next session's runs, other
// than the saved runs' so that their data tells them apart.
void ChangeTheRuns(const fs::path& profile, const char* runs, const char* points) {
  std::string text = corvant::testing::ReadFile(profile);
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
  json["monteCarlo"]["settings"]["numOfRuns"] = runs;
  json["parametricPlot"]["parameters"][0]["points"] = points;
  corvant::testing::WriteFile(profile, json.dump(2));
}

ProgramRun Batch(const fs::path& folder, const QStringList& switches, const RunOptions& options = {}) {
  return RunProgram(QStringList{QString::fromStdString((folder / kProfile).string())} + switches, options);
}

// The amplifier saved with 3 Monte Carlo runs and a 4-point sweep, the
// user's files put into its data folder, and the next runs set to 5 and 2.
class DataFolderKeepingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_saved = new corvant::testing::TempDir;
    corvant::testing::CopyExample("ce_amplifier", s_saved->Path());
    ChangeTheRuns(s_saved->Path() / kProfile, "3", "680,1k,1.5k,2.2k");
    s_run = new ProgramRun(Batch(s_saved->Path(), {"-Run:MonteCarlo", "-Run:PPLOT", "-Exit"}));
    for (const auto& [file, text] : kUserFiles) s_saved->WriteFile(fs::path(kData) / file, text);
    ChangeTheRuns(s_saved->Path() / kProfile, "5", "1k,2.2k");
  }
  static void TearDownTestSuite() {
    delete s_run;
    delete s_saved;
  }
  void SetUp() override {
    ASSERT_EQ(s_run->exitCode, 0) << s_run->errors;
    ASSERT_EQ(ResultsOf(s_saved->Path() / kProfile), (Runs{3, 4}));
  }

  // A copy of the saved project, its data folder where `data` puts it.
  fs::path Copy(const std::string& name) {
    const fs::path folder = m_dir / name;
    fs::copy(s_saved->Path(), folder, fs::copy_options::recursive);
    return folder;
  }

  static corvant::testing::TempDir* s_saved;
  static ProgramRun* s_run;
  corvant::testing::TempDir m_dir;
};

corvant::testing::TempDir* DataFolderKeepingTest::s_saved = nullptr;
ProgramRun* DataFolderKeepingTest::s_run = nullptr;

// How the data folder's file system meets the save: one with the profile,
// another one as a rename into it says (the file system answering EXDEV),
// or a real one mounted there.
enum class SavedFolder { kSameFileSystem, kRenamesRefused, kMounted };

struct KillCase {
  const char* what;
  SavedFolder saved;
};

class KillDuringASaveTest : public DataFolderKeepingTest, public ::testing::WithParamInterface<KillCase> {};

// A kill after each step of a save's commit, from the record it writes
// first to the last data file it moves: the next open finishes a commit
// whose profile is in place and drops one whose profile is not, so the
// profile and its data always come from one save, the previous one or the
// new one. The first kills leave the old profile, the last ones the new.
TEST_P(KillDuringASaveTest, TheNextOpenShowsAProfileAndItsDataFromOneSave) {
  const KillCase& c = GetParam();
  std::map<std::size_t, std::size_t> savesSeen;
  for (int step = 1;; ++step) {
    SCOPED_TRACE("killed after step " + std::to_string(step));
    const fs::path folder = Copy("step" + std::to_string(step));
    std::unique_ptr<Mount> mount;
    if (c.saved == SavedFolder::kMounted && !(mount = Mount::Tmpfs(folder / kData, "64m")))
      GTEST_SKIP() << "no file system can be mounted here (that needs root)";
    RunOptions options;
    options.environment = WithFileFault(
        {folder, ".commit", step, SIGKILL, c.saved == SavedFolder::kRenamesRefused ? folder / kData : fs::path()});
    const ProgramRun save = Batch(folder, {"-Run:MonteCarlo", "-Run:PPLOT", "-Exit"}, options);
    const bool killed = save.exitCode == -1;
    EXPECT_TRUE(killed || save.exitCode == 0) << save.errors;
    ASSERT_NE(save.errors.find("file fault: change 1: "), std::string::npos) << "the save began: " << save.errors;

    const ProgramRun next = Batch(folder, {"-Exit:NoSave"});
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    const Runs runs = ExpectOneSave(folder);
    ++savesSeen[runs.monteCarlo];
    ExpectUserFilesAsLeft(folder);
    ExpectNoSessionLeft(folder);
    // A working copy the kill left before it became the profile is kept
    // aside by the batch that does not save, with the data it names.
    if (fs::exists(folder / "ce_amplifier.recovered.qxp"))
      EXPECT_EQ(ExpectOneSave(folder, "ce_amplifier.recovered", true), (Runs{5, 2}));
    if (!killed) break;
    ASSERT_LT(step, 40) << "a save of so few files takes fewer steps";
  }
  EXPECT_EQ(savesSeen.size(), 2u) << "kills before the profile took its place and after";
  EXPECT_TRUE(savesSeen.count(3) && savesSeen.count(5));
}

INSTANTIATE_TEST_SUITE_P(DataFolder, KillDuringASaveTest,
                         ::testing::Values(KillCase{"SameFileSystem", SavedFolder::kSameFileSystem},
                                           KillCase{"AnotherFileSystem", SavedFolder::kRenamesRefused},
                                           KillCase{"AMountedFileSystem", SavedFolder::kMounted}),
                         [](const auto& info) { return std::string(info.param.what); });

// What comes between the saved run and the next open, done to a copy of the
// saved project; the next open then shows the saved profile and its data,
// and the user's files, as they were.
struct Between {
  const char* what;
  std::function<void(const fs::path& folder)> act;
  // The runs the profile then holds: the saved ones, or a later save's.
  Runs after;
};

TEST_F(DataFolderKeepingTest, WhatEndsASessionLeavesTheSavedDataAndTheUsersFilesAsTheyWere) {
  const auto addUserFilesAtTheStart = [](const fs::path& folder) {
    RunOptions options;
    options.ready = [](const std::string& errors) { return errors.find("Starting Monte Carlo") != std::string::npos; };
    options.step = [folder](qint64) {
      corvant::testing::WriteFile(folder / kData / "added.txt", "added while open\n");
      fs::create_directories(folder / kData / "added" / "deeper");
      corvant::testing::WriteFile(folder / kData / "added" / "deeper" / "note.txt", "deeper\n");
    };
    return options;
  };
  const Between cases[] = {
      {"a batch that does not save, the user's files added while it runs",
       [&](const fs::path& folder) {
         const ProgramRun run = Batch(folder, {"-Run:MonteCarlo", "-Exit:NoSave"}, addUserFilesAtTheStart(folder));
         EXPECT_EQ(run.exitCode, 0) << run.errors;
       },
       {3, 4}},
      {"a batch that saves, the user's files added while it runs",
       [&](const fs::path& folder) {
         const ProgramRun run = Batch(folder, {"-Run:MonteCarlo", "-Run:PPLOT", "-Exit"}, addUserFilesAtTheStart(folder));
         EXPECT_EQ(run.exitCode, 0) << run.errors;
       },
       {5, 2}},
      {"a batch stopped by a signal, the user's files added while it runs",
       [&](const fs::path& folder) {
         RunOptions options = addUserFilesAtTheStart(folder);
         const auto add = options.step;
         options.step = [add](qint64 process) {
           add(process);
           ::kill(static_cast<pid_t>(process), SIGINT);
         };
         const ProgramRun run = Batch(folder, {"-Run:MonteCarlo", "-Exit"}, options);
         EXPECT_EQ(run.exitCode, CCorvantApp::kExitOnSignal + SIGINT) << run.errors;
       },
       {3, 4}},
      {"a save refused after the runs (the backup's place taken by a folder)",
       [](const fs::path& folder) {
         fs::remove(folder / "ce_amplifier.qxp.bak");
         fs::create_directories(folder / "ce_amplifier.qxp.bak" / "in-the-way");
         const ProgramRun run = Batch(folder, {"-Run:MonteCarlo", "-Exit"});
         EXPECT_EQ(run.exitCode, CCorvantApp::kExitFailed) << run.errors;
         fs::remove_all(folder / "ce_amplifier.qxp.bak");
       },
       {3, 4}},
  };
  for (const Between& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = Copy("between");
    const std::string savedData = corvant::testing::ReadFile(folder / kData / "gain" / "pp.dat");
    const fs::file_time_type written = fs::last_write_time(folder / kData / "gain" / "pp.dat");
    c.act(folder);
    const ProgramRun next = Batch(folder, {"-Exit:NoSave"});
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_EQ(ExpectOneSave(folder), c.after);
    ExpectUserFilesAsLeft(folder);
    ExpectNoSessionLeft(folder);
    if (fs::exists(folder / kData / "added.txt")) {
      EXPECT_EQ(corvant::testing::ReadFile(folder / kData / "added.txt"), "added while open\n");
      EXPECT_EQ(corvant::testing::ReadFile(folder / kData / "added" / "deeper" / "note.txt"), "deeper\n");
    }
    if (c.after == Runs{3, 4}) {
      EXPECT_EQ(corvant::testing::ReadFile(folder / kData / "gain" / "pp.dat"), savedData);
      EXPECT_EQ(fs::last_write_time(folder / kData / "gain" / "pp.dat"), written);
    }
    fs::remove_all(folder);
  }
}

// The sweep table beside the profile is the program's only: a file of the
// user's of that name (a table of values the profile may name) is never
// written over, and a save says it left it; a table the program wrote is
// the last save's, whatever runs that were not saved did.
TEST_F(DataFolderKeepingTest, TheSweepTableIsTheLastSavesAndNeverReplacesAFileOfTheUsers) {
  const fs::path folder = Copy("table");
  const std::string savedTable = corvant::testing::ReadFile(folder / "ce_amplifier.tbl");
  ASSERT_EQ(RowsIn(folder / "ce_amplifier.tbl"), 4u);
  const ProgramRun notSaved = Batch(folder, {"-Run:PPLOT", "-Exit:NoSave"});
  EXPECT_EQ(notSaved.exitCode, 0) << notSaved.errors;
  EXPECT_EQ(corvant::testing::ReadFile(folder / "ce_amplifier.tbl"), savedTable);

  corvant::testing::WriteFile(folder / "ce_amplifier.tbl", "1 2.2 4.7\n");
  const ProgramRun saved = Batch(folder, {"-Run:PPLOT", "-Exit"});
  EXPECT_EQ(saved.exitCode, 0) << saved.errors;
  EXPECT_NE(saved.errors.find("Warning: The sweep table was not saved as " + (folder / "ce_amplifier.tbl").string() +
                              ": a file that Corvant did not write stands there, and it is left as it is."),
            std::string::npos)
      << saved.errors;
  EXPECT_EQ(corvant::testing::ReadFile(folder / "ce_amplifier.tbl"), "1 2.2 4.7\n");
  EXPECT_EQ(ResultsOf(folder / kProfile), (Runs{3, 2}));
  EXPECT_EQ(RunsIn(folder / kData / "gain" / "pp.dat"), 2u);
  ExpectNoSessionLeft(folder);
}

CCorvantDoc* OpenInTheWindow(const fs::path& folder) {
  auto* document = dynamic_cast<CCorvantDoc*>(AfxGetApp()->OpenDocumentFile((folder / kProfile).c_str()));
  EXPECT_NE(document, nullptr);
  return document;
}

// The same sweep run again in the window, whose data file has the size of
// the saved one and may be written within the same second, then the window
// closed without saving: the saved data file stays, byte for byte, with its
// time of writing.
TEST_F(DataFolderKeepingTest, ARunClosedWithoutSavingLeavesTheSavedDataEvenWhenItsFileIsOfTheSameSize) {
  const fs::path folder = Copy("again");
  ChangeTheRuns(folder / kProfile, "3", "680,1k,1.5k,2.2k");
  const fs::path saved = folder / kData / "gain" / "pp.dat";
  const std::string bytes = corvant::testing::ReadFile(saved);
  const fs::file_time_type written = fs::last_write_time(saved);
  corvant::testing::ScriptedInteraction interaction;
  // Save the changes? No.
  interaction.QueueMessageBoxAnswer(IDNO);
  const int code = RunInProcess([&](CWnd&) {
    CCorvantDoc* document = OpenInTheWindow(folder);
    ASSERT_NE(document, nullptr);
    RunInTheWindow(*document, AnalysisPPlot);
    EXPECT_EQ(RunsIn(folder / "ce_amplifier.$xp-data" / "gain" / "pp.dat"), 4u) << "the run's own data";
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(corvant::testing::ReadFile(saved), bytes);
  EXPECT_EQ(fs::last_write_time(saved), written);
  EXPECT_EQ(ExpectOneSave(folder), (Runs{3, 4}));
  ExpectUserFilesAsLeft(folder);
  ExpectNoSessionLeft(folder);
}

// A window ended by a signal after the session saved once keeps what it
// changed since beside the profile with the data of those runs, and the
// saved profile keeps the data of its save.
TEST_F(DataFolderKeepingTest, AWindowEndedByASignalAfterASaveKeepsTheRunsSinceBesideTheirProfile) {
  const fs::path folder = Copy("signalled");
  corvant::testing::ScriptedInteraction interaction;
  const int code = RunInProcess([&](CWnd&) {
    CCorvantDoc* document = OpenInTheWindow(folder);
    ASSERT_NE(document, nullptr);
    RunInTheWindow(*document, AnalysisMonteCarlo);
    ASSERT_TRUE(document->DoFileSave());
    RunInTheWindow(*document, AnalysisPPlot);
    std::raise(SIGTERM);
    corvant::testing::ProcessUntil([&] { return fs::exists(folder / "ce_amplifier.unsaved.qxp"); },
                                   std::chrono::minutes(1));
  });
  EXPECT_EQ(code, CCorvantApp::kExitOnSignal + SIGTERM);
  EXPECT_TRUE(interaction.MessageBoxes().empty());
  EXPECT_EQ(ExpectOneSave(folder), (Runs{5, 4}));
  EXPECT_EQ(ExpectOneSave(folder, "ce_amplifier.unsaved", true), (Runs{5, 2}));
  EXPECT_EQ(RunsIn(folder / "ce_amplifier.unsaved-data" / "gain" / "pp.dat"), 2u);
  ExpectUserFilesAsLeft(folder);
  ExpectNoSessionLeft(folder);
}

// A save refused after the working copy was written, then a kill: the
// next open in the window offers the working copy, and taking it takes the
// data of its runs along.
TEST_F(DataFolderKeepingTest, AWorkingCopyTakenAfterARefusedSaveBringsTheDataOfItsRuns) {
  const fs::path folder = Copy("refused");
  fs::remove(folder / "ce_amplifier.qxp.bak");
  fs::create_directories(folder / "ce_amplifier.qxp.bak" / "in-the-way");
  RunOptions options;
  // The record written, the save refused and the record gone: the end.
  options.environment = WithFileFault({folder, ".commit", 2, SIGKILL, {}});
  const ProgramRun dead = Batch(folder, {"-Run:MonteCarlo", "-Exit"}, options);
  EXPECT_EQ(dead.exitCode, -1) << dead.errors;
  fs::remove_all(folder / "ce_amplifier.qxp.bak");
  ASSERT_TRUE(fs::exists(folder / "ce_amplifier.$xp"));
  EXPECT_EQ(ResultsOf(folder / "ce_amplifier.$xp"), (Runs{5, 4}));

  corvant::testing::ScriptedInteraction interaction;
  interaction.QueueMessageBoxAnswer(IDYES);
  const int code = RunInProcess(
      [&](CWnd&) { EXPECT_NE(AfxGetApp()->OpenDocumentFile((folder / kProfile).c_str()), nullptr); });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(interaction.MessageBoxes().size(), 1u);
  EXPECT_EQ(ExpectOneSave(folder), (Runs{5, 4}));
  ExpectUserFilesAsLeft(folder);
  ExpectNoSessionLeft(folder);
}

// What stands where the data goes when a batch saves: the save does not
// happen and says why (exit 1), and the next open shows the profile and the
// data of the last save, and every file of the user's, as they were. A link
// in the way also keeps the saved results from their data, which no read
// takes through it: a batch then does not open the profile, and says so.
struct InTheWay {
  const char* what;
  // Put in the way; what it returns lives until the batch has ended.
  std::function<std::shared_ptr<void>(const fs::path& folder)> put;
  const char* said;
  // Said by the open, which a batch refuses, instead of by the save.
  const char* openRefused = nullptr;
  // Put by a mount, which only root may make: without it there is nothing
  // in the way.
  bool mounted = false;
};

TEST_F(DataFolderKeepingTest, WhatKeepsTheDataFromFollowingKeepsTheSaveFromHappening) {
  const auto linkedAway = [](const char* inside) {
    return [inside](const fs::path& folder) -> std::shared_ptr<void> {
      const fs::path place = folder / kData / inside;
      const fs::path away = folder / (std::string("elsewhere-") + place.filename().string());
      fs::rename(place, away);
      fs::is_directory(away) ? fs::create_directory_symlink(away, place) : fs::create_symlink(away, place);
      return nullptr;
    };
  };
  const InTheWay cases[] = {
      {"a read-only data folder",
       [](const fs::path& folder) { return std::make_shared<ReadOnlyFolder>(folder / kData); }, nullptr},
      {"a read-only simulation profile's folder",
       [](const fs::path& folder) { return std::make_shared<ReadOnlyFolder>(folder / kData / "gain"); }, nullptr},
      {"a symbolic link for the data folder",
       [](const fs::path& folder) -> std::shared_ptr<void> {
         fs::rename(folder / kData, folder / "elsewhere-data");
         fs::create_directory_symlink(folder / "elsewhere-data", folder / kData);
         return nullptr;
       },
       nullptr, "The saved results of the simulation profiles gain.sim (mc.dat, pp.dat) are without their data: the "
       "data folder "},
      {"a symbolic link for a simulation profile's folder", linkedAway("gain"), nullptr,
       "gain/mc.dat they name is no file of the program's (a link stands in its way"},
      {"a symbolic link for a data file", linkedAway("gain/mc.dat"), nullptr,
       "gain/mc.dat they name is no file of the program's (a link stands in its way"},
      // Last, so that where it cannot be mounted the others have run when
      // it is skipped.
      {"a full data folder on another file system",
       [](const fs::path& folder) -> std::shared_ptr<void> {
         std::shared_ptr<Mount> mount = Mount::Tmpfs(folder / kData, "4m");
         if (mount) Fill(folder / kData);
         return mount;
       },
       "the disk is full", nullptr, true},
  };
  for (const InTheWay& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = Copy("in-the-way");
    {
      const std::shared_ptr<void> put = c.put(folder);
      if (c.mounted && !put) {
        fs::remove_all(folder);
        GTEST_SKIP() << c.what << ": no file system can be mounted here (that needs root)";
      }
      const ProgramRun run = Batch(folder, {"-Run:MonteCarlo", "-Run:PPLOT", "-Exit"});
      EXPECT_EQ(run.exitCode, CCorvantApp::kExitFailed) << run.errors;
      if (c.openRefused) {
        EXPECT_NE(run.errors.find(c.openRefused), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("A batch run does not open the profile"), std::string::npos) << run.errors;
      } else {
        EXPECT_NE(run.errors.find("The data of the runs cannot be saved as "), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("The profile was not saved; it and its saved data stay as they were."),
                  std::string::npos)
            << run.errors;
      }
      if (c.said) EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
      const ProgramRun next = Batch(folder, {"-Exit:NoSave"});
      EXPECT_EQ(next.exitCode, c.openRefused ? CCorvantApp::kExitFailed : 0) << next.errors;
      EXPECT_EQ(ExpectOneSave(folder), (Runs{3, 4}));
      ExpectUserFilesAsLeft(folder);
      ExpectNoSessionLeft(folder);
    }
    fs::remove_all(folder);
  }
}

// The profile's own file system fills while a run writes its data: the run
// ends failed and says why (a batch ends with 1), and the save that follows
// keeps its results as measured without their data, so no data file of an
// earlier save stays under results that name other runs; the user's files
// and the data the run did not write stay as they were.
TEST_F(DataFolderKeepingTest, AFileSystemThatFillsDuringARunLeavesNoOlderDataUnderItsResults) {
  const fs::path folder = Copy("filling");
  const std::unique_ptr<Mount> mount = Mount::Tmpfs(folder, "4m");
  if (!mount) GTEST_SKIP() << "no file system can be mounted here (that needs root)";
  // Room for the working copy, its saves and the logs, not for five runs' data.
  Fill(folder);
  const std::uintmax_t room = fs::file_size(folder / kData / "gain" / "mc.dat") / 2;
  fs::resize_file(folder / "filler.bin", fs::file_size(folder / "filler.bin") - room);
  const ProgramRun run = Batch(folder, {"-Run:MonteCarlo", "-Exit"});
  EXPECT_EQ(run.exitCode, CCorvantApp::kExitFailed) << run.errors;
  EXPECT_NE(run.errors.find("mc.dat: No space left on device"), std::string::npos) << run.errors;
  fs::remove(folder / "filler.bin");
  const ProgramRun next = Batch(folder, {"-Exit:NoSave"});
  EXPECT_EQ(next.exitCode, 0) << next.errors;
  const nlohmann::json saved = nlohmann::json::parse(corvant::testing::ReadFile(folder / kProfile));
  EXPECT_EQ(ResultsOf(folder / kProfile), (Runs{5, 4}));
  EXPECT_EQ(saved["monteCarlo"]["engineState"]["profiles"]["gain"]["keptEveryVector"], false);
  EXPECT_NE(saved["monteCarlo"]["specifications"][0]["notes"].get<std::string>().find(
                "the runs' data could not be kept"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(folder / kData / "gain" / "mc.dat"));
  EXPECT_EQ(RunsIn(folder / kData / "gain" / "pp.dat"), 4u);
  ExpectUserFilesAsLeft(folder);
  ExpectNoSessionLeft(folder);
}

// A working data folder nothing can be written to (a read-only mount) while
// the smoke check is the current analysis: the batch ends with 1, and every
// error line says what failed, the sweep table the plotter's window writes
// as it closes among them, never a bare placeholder; the saved profile and
// its data stay as they were.
TEST_F(DataFolderKeepingTest, AnUnwritableWorkingDataFolderIsSaidInFullWhicheverAnalysisIsCurrent) {
  const fs::path folder = Copy("unwritable");
  const fs::path working = folder / "ce_amplifier.$xp-data";
  fs::create_directory(working);
  ProgramRun run;
  {
    const ReadOnlyFolder locked(working);
    run = Batch(folder, {"-Run:Smoke", "-Exit"});
  }
  EXPECT_EQ(run.exitCode, CCorvantApp::kExitFailed) << run.errors;
  EXPECT_EQ(run.errors.find("%s"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("The sweep table " + (working / "ce_amplifier.tbl").string() + " cannot be written"),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(ExpectOneSave(folder), (Runs{3, 4}));
  ExpectUserFilesAsLeft(folder);
}

// A save killed around the profile's rename, then what a user does with the
// files before the next open: the profile put back from its backup with cp
// (which keeps the file's inode), or the project copied elsewhere with
// cp -a (new inodes). The next open knows the working copy by what it
// holds: the profile keeps the data of its own save, and a copy kept aside
// takes all the data it names.
TEST_F(DataFolderKeepingTest, AKilledSaveThenABackupPutBackOrTheProjectCopiedLeavesEachProfileWithItsData) {
  struct Case {
    const char* what;
    int killedAfter;
    std::function<void(const fs::path& folder)> then;
    Runs after;
    bool keptAside;
  };
  const Case cases[] = {
      {"the backup put back with cp", 3,
       [](const fs::path& folder) {
         ASSERT_EQ(ResultsOf(folder / kProfile), (Runs{5, 2})) << "killed once the new profile was in place";
         fs::copy_file(folder / "ce_amplifier.qxp.bak", folder / kProfile, fs::copy_options::overwrite_existing);
       },
       {3, 4}, false},
      {"the project copied with cp -a", 1,
       [](const fs::path& folder) {
         const fs::path copied = folder.string() + "-copied";
         ASSERT_EQ(std::system(("cp -a '" + folder.string() + "' '" + copied.string() + "'").c_str()), 0);
         fs::remove_all(folder);
         ASSERT_EQ(std::system(("cp -a '" + copied.string() + "' '" + folder.string() + "'").c_str()), 0);
         fs::remove_all(copied);
       },
       {3, 4}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = Copy("killed");
    RunOptions options;
    options.environment = WithFileFault({folder, ".commit", c.killedAfter, SIGKILL, {}});
    const ProgramRun save = Batch(folder, {"-Run:MonteCarlo", "-Run:PPLOT", "-Exit"}, options);
    ASSERT_EQ(save.exitCode, -1) << save.errors;
    c.then(folder);
    const ProgramRun next = Batch(folder, {"-Exit:NoSave"});
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_EQ(ExpectOneSave(folder), c.after);
    EXPECT_EQ(fs::exists(folder / "ce_amplifier.recovered.qxp"), c.keptAside);
    if (c.keptAside) EXPECT_EQ(ExpectOneSave(folder, "ce_amplifier.recovered"), (Runs{5, 2}));
    ExpectUserFilesAsLeft(folder);
    ExpectNoSessionLeft(folder);
    fs::remove_all(folder);
  }
}

// A working copy written after its data was sealed (a kill between its
// write and its seal) names runs whose data may be gone: the next open in
// the window does not offer it, keeps it aside without data, and says so.
TEST_F(DataFolderKeepingTest, AWorkingCopyWithoutItsSealIsKeptAsideAndNeverMadeTheProfile) {
  const fs::path folder = Copy("unsealed");
  RunOptions options;
  options.environment = WithFileFault({folder, ".commit", 1, SIGKILL, {}});
  const ProgramRun dead = Batch(folder, {"-Run:MonteCarlo", "-Exit"}, options);
  ASSERT_EQ(dead.exitCode, -1) << dead.errors;
  ChangeTheRuns(folder / "ce_amplifier.$xp", "7", "1k");
  corvant::testing::ScriptedInteraction interaction;
  interaction.QueueMessageBoxAnswer(IDOK);
  const int code = RunInProcess([&](CWnd&) { EXPECT_NE(OpenInTheWindow(folder), nullptr); });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(interaction.MessageBoxes().size(), 1u);
  EXPECT_NE(interaction.MessageBoxes()[0].text.find("the data of its runs was not kept with it"), std::string::npos)
      << interaction.MessageBoxes()[0].text;
  EXPECT_EQ(ExpectOneSave(folder), (Runs{3, 4}));
  EXPECT_TRUE(fs::exists(folder / "ce_amplifier.recovered.qxp"));
  EXPECT_FALSE(fs::exists(folder / "ce_amplifier.recovered-data"));
  ExpectUserFilesAsLeft(folder);
  ExpectNoSessionLeft(folder);
}

// Saved under another name, the profile takes the data it names (the runs
// of this session and those of the earlier save) into that profile's data
// folder, where the data files of that profile's own earlier save that it
// does not name in its simulation profiles' folders go, leaves the user's
// files there, waits for the other program that holds it, and the open
// profile stays modified with its runs to save.
TEST_F(DataFolderKeepingTest, ASaveToAnotherNameTakesItsDataRespectsItsLockAndLeavesTheProfileAsItWas) {
  const fs::path folder = Copy("another");
  const fs::path other = folder / "other.qxp";
  for (const char* inner : {"gain", "bias"}) fs::create_directories(folder / "other-data" / inner);
  corvant::testing::WriteFile(folder / "other-data" / "mine.txt", "mine\n");
  // An older save's runs, in data files the program wrote.
  const std::string older = corvant::testing::ReadFile(folder / "ce_amplifier-data" / "gain" / "mc.dat");
  for (const char* file : {"gain/mc.dat", "gain/opt.dat", "bias/mc.dat"})
    corvant::testing::WriteFile(folder / "other-data" / file, older);
  corvant::testing::ScriptedInteraction interaction;
  // The refused save's box.
  interaction.QueueMessageBoxAnswer(IDOK);
  const int code = RunInProcess([&](CWnd&) {
    CCorvantDoc* document = OpenInTheWindow(folder);
    ASSERT_NE(document, nullptr);
    RunInTheWindow(*document, AnalysisMonteCarlo);
    {
      ProfileLock held;
      LockHolder holder;
      std::string error;
      ASSERT_EQ(held.Take(other.string(), holder, error), ProfileLock::Result::kTaken) << error;
      EXPECT_EQ(document->SaveToPath(other.c_str()), CCorvantDoc::SaveEnd::kNotSaved);
      EXPECT_FALSE(fs::exists(other));
    }
    EXPECT_EQ(document->SaveToPath(other.c_str()), CCorvantDoc::SaveEnd::kSaved);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetPathName(), (folder / kProfile).string());
    ASSERT_TRUE(document->DoFileSave());
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ExpectOneSave(folder, "other"), (Runs{5, 4}));
  EXPECT_EQ(ExpectOneSave(folder), (Runs{5, 4}));
  EXPECT_EQ(corvant::testing::ReadFile(folder / "other-data" / "mine.txt"), "mine\n");
  EXPECT_FALSE(fs::exists(folder / "other-data/gain/opt.dat"));
  // A folder of no simulation profile of the copy is the user's.
  EXPECT_EQ(corvant::testing::ReadFile(folder / "other-data/bias/mc.dat"), older);
  for (const char* left : {"other.$xp", "other.$xp-data", "other.qxp.lock", "ce_amplifier.qxp.lock"})
    EXPECT_FALSE(fs::exists(folder / left)) << left;
  ExpectUserFilesAsLeft(folder);
  ExpectNoSessionLeft(folder);
}

// The working data removed while the profile is open (by the user or a
// cleaner): the results of the runs since are without their data. The save
// goes ahead without it, removing the saved data no results name any more;
// the next start makes the folder again, and the save after it
// keeps its data.
TEST_F(DataFolderKeepingTest, WorkingDataRemovedWhileOpenIsSavedWithoutItAndTheNextStartKeepsData) {
  const fs::path folder = Copy("removed");
  corvant::testing::ScriptedInteraction interaction;
  const int code = RunInProcess([&](CWnd&) {
    CCorvantDoc* document = OpenInTheWindow(folder);
    ASSERT_NE(document, nullptr);
    RunInTheWindow(*document, AnalysisMonteCarlo);
    fs::remove_all(folder / "ce_amplifier.$xp-data");
    EXPECT_TRUE(document->DoFileSave());
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(fs::exists(folder / "ce_amplifier-data/gain/mc.dat"));
    RunInTheWindow(*document, AnalysisMonteCarlo);
    EXPECT_TRUE(document->DoFileSave());
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(interaction.MessageBoxes().empty());
  EXPECT_EQ(ExpectOneSave(folder), (Runs{5, 4}));
  ExpectUserFilesAsLeft(folder);
  ExpectNoSessionLeft(folder);
}

// The lock is the last thing a program lets go of: killed right after its
// lock went, a program has left no working data (nor a thread writing into
// it) for a second program started then to meet.
TEST_F(DataFolderKeepingTest, TheLockGoesOnlyOnceTheWorkingDataHasGone) {
  const fs::path counted = Copy("counted");
  RunOptions counting;
  // Counted from the save's rename onto the profile, which nothing removes.
  counting.environment = WithFileFault({counted, kProfile, 0, SIGKILL, {}});
  const ProgramRun whole = Batch(counted, {"-Run:MonteCarlo", "-Exit"}, counting);
  ASSERT_EQ(whole.exitCode, 0) << whole.errors;
  const std::string lockGone = ": unlink " + (counted / "ce_amplifier.qxp.lock").string() + "\n";
  const std::size_t at = whole.errors.find(lockGone);
  ASSERT_NE(at, std::string::npos) << whole.errors;
  const std::size_t number = whole.errors.rfind("change ", at) + std::string("change ").size();
  const int lockChange = std::stoi(whole.errors.substr(number));

  const fs::path folder = Copy("killed-at-the-lock");
  RunOptions options;
  options.environment = WithFileFault({folder, kProfile, lockChange, SIGKILL, {}});
  const ProgramRun killed = Batch(folder, {"-Run:MonteCarlo", "-Exit"}, options);
  EXPECT_FALSE(fs::exists(folder / "ce_amplifier.qxp.lock")) << killed.errors;
  EXPECT_FALSE(fs::exists(folder / "ce_amplifier.$xp-data")) << killed.errors;
  EXPECT_EQ(ExpectOneSave(folder), (Runs{5, 4}));
  ExpectUserFilesAsLeft(folder);
}

}  // namespace
}  // namespace corvant::app::testing
