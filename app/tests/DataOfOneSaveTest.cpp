// Results never stand over the data of another save, whatever comes between
// a session's runs and the next open: a kill, a user or a cleaner removing
// the working data, a save to another name (killed half way, or over a
// data folder where the user keeps files), a save to a link of the open
// profile, a data folder that turns read-only half way through a save. The
// next open then shows each profile with the data of its own save (a copy
// kept aside with the data it names, or without any, and says so), every
// link is still a link, and every file of the user's is as it was, byte for
// byte. Each program run is the program as a user starts it: a batch in a
// process of its own, or the window in this process; a kill of the window
// is the files as they stand at that instant.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/document/CorvantDoc.h"
#include "app/start/CorvantApp.h"
#include "app/tests/ProgramRuns.h"
#include "app/tests/RenameHook.h"
#include "app/tests/RunDataSupport.h"
#include "app/tests/TestMounts.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/WinUser.h"
#include "server/profile/RunDataFolders.h"
#include "server/services/SimDataFile.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

// The runs of each save: the filter's, the other profile's, and those of
// the session the cases end.
constexpr std::size_t kFilterRuns = 3;
constexpr std::size_t kOtherRuns = 2;
constexpr std::size_t kSessionRuns = 5;

// The files of the user's in the two data folders, by their paths from the
// project's folder: notes beside the runs' data, and data files archived in
// a folder of no simulation profile. Their bytes are written once saved.
const std::vector<std::string> kUserFilesOfBoth = {"filter-data/notes.txt", "filter-data/response/notes.txt",
                                             "filter-data/archive/mc.dat", "other-data/response/notes.txt",
                                             "other-data/archive/mc.dat"};

std::size_t MonteCarloResultsOf(const fs::path& profile) {
  return ValuesAt(profile, "/monteCarlo/specifications/0/results");
}

void SetRuns(const fs::path& profile, std::size_t runs) {
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(corvant::testing::ReadFile(profile));
  json["monteCarlo"]["settings"]["numOfRuns"] = std::to_string(runs);
  corvant::testing::WriteFile(profile, json.dump(2));
}

ProgramRun BatchOfProfile(const fs::path& profile, const QStringList& switches, const RunOptions& options = {}) {
  return RunProgram(QStringList{QString::fromStdString(profile.string())} + switches, options);
}

// Every file of the folder by its path in it, with its bytes.
std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code error;
  for (auto entry = fs::recursive_directory_iterator(folder, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    if (entry->is_regular_file())
      files[fs::relative(entry->path(), folder).string()] = corvant::testing::ReadFile(*entry);
  }
  return files;
}

// Whether the process is stopped (by a signal), as /proc says.
bool IsStopped(qint64 process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string pid, name, state;
  stat >> pid >> name >> state;
  return state == "T" || state == "t";
}

struct BetweenSaves {
  const char* what;
  // Done to a copy of the saved project; the folder whose files the next
  // open meets (the copy, or the files a kill left).
  std::function<fs::path(const fs::path& folder)> act;
  // The runs each profile then holds.
  std::size_t filterRuns;
  std::size_t otherRuns;
  // A working copy the next open keeps aside without data, said, or none.
  const char* keptWithoutData;
  // The next open of the filter profile is the window's (which says why it
  // keeps a copy aside rather than offer it), else a batch's.
  bool windowOpensNext = false;
};

// The filter saved with its runs, and another profile of the design saved
// with runs of its own; the user's files in both data folders, and the next
// session's runs set to another number.
class DataOfOneSave : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_saved = new corvant::testing::TempDir;
    const fs::path& folder = s_saved->Path();
    corvant::testing::CopyExampleFiles("sallen_key", folder, {"sallen_key.cir", "response.sim", "response.vtl"});
    for (const auto& [name, runs] : {std::pair{"filter.qxp", kFilterRuns}, {"other.qxp", kOtherRuns}}) {
      corvant::testing::WriteFile(folder / name, kFilterRunsProfile);
      SetRuns(folder / name, runs);
      const ProgramRun run = BatchOfProfile(folder / name, {"-Run:MonteCarlo", "-Exit"});
      ASSERT_EQ(run.exitCode, 0) << run.errors;
    }
    for (const std::string& file : kUserFilesOfBoth) {
      // An archived data file is a copy of its profile's saved runs.
      const fs::path archive = fs::path(file).parent_path().filename() == "archive"
                                   ? folder / fs::path(file).parent_path().parent_path() / "response/mc.dat"
                                   : fs::path();
      s_saved->WriteFile(file, archive.empty() ? "the user's " + file + "\n" : corvant::testing::ReadFile(archive));
    }
    SetRuns(folder / "filter.qxp", kSessionRuns);
  }
  static void TearDownTestSuite() { delete s_saved; }

  void SetUp() override {
    for (const auto& [name, runs] : {std::pair{"filter", kFilterRuns}, {"other", kOtherRuns}}) {
      ASSERT_EQ(MonteCarloResultsOf(s_saved->Path() / (name + std::string(".qxp"))), runs) << name;
      ASSERT_EQ(RunsIn(s_saved->Path() / (name + std::string("-data/response/mc.dat"))), runs) << name;
    }
  }

  fs::path Copy(const std::string& name) const {
    const fs::path folder = m_dir / name;
    fs::copy(s_saved->Path(), folder, fs::copy_options::recursive);
    return folder;
  }

  static corvant::testing::TempDir* s_saved;
  corvant::testing::TempDir m_dir;
};

corvant::testing::TempDir* DataOfOneSave::s_saved = nullptr;

// The profile of the base and its data folder hold one save's runs, those
// given; a copy of it kept aside holds the runs of its data, where it kept
// any, and nothing else of the data folder's.
void ExpectProfileAndDataOfOneSave(const fs::path& folder, const std::string& base, std::size_t runs) {
  EXPECT_EQ(MonteCarloResultsOf(folder / (base + ".qxp")), runs) << base;
  EXPECT_EQ(RunsIn(folder / (base + "-data/response/mc.dat")), runs) << base;
  const fs::path kept = folder / (base + ".recovered-data");
  if (!fs::exists(kept)) return;
  EXPECT_EQ(RunsIn(kept / "response/mc.dat"), MonteCarloResultsOf(folder / (base + ".recovered.qxp"))) << kept;
  for (const auto& [file, bytes] : FilesBelow(kept))
    EXPECT_TRUE(server::IsRunDataFileName(fs::path(file).filename().string())) << kept / file;
}

// The next open of the filter in the window: a copy left beside it that has
// no seal of its own is not offered, but kept aside, and that is said.
void OpenTheFilterInTheWindow(const fs::path& folder) {
  corvant::testing::ScriptedInteraction interaction;
  interaction.QueueMessageBoxAnswer(IDOK);
  SessionInTheWindow(folder, [](CCorvantDoc&) {});
  ASSERT_EQ(interaction.MessageBoxes().size(), 1u);
  EXPECT_NE(interaction.MessageBoxes()[0].text.find("was not recovered: the data of its runs was not kept with it"),
            std::string::npos)
      << interaction.MessageBoxes()[0].text;
}

TEST_F(DataOfOneSave, TheNextOpenShowsEachProfileWithTheDataOfItsOwnSave) {
  const auto killedAfterItsRuns = [](const fs::path& folder) {
    RunOptions options;
    options.ready = [](const std::string& errors) {
      return errors.find("Sensitivity analysis completed") != std::string::npos;
    };
    options.step = [](qint64 process) { ::kill(static_cast<pid_t>(process), SIGKILL); };
    const ProgramRun run = BatchOfProfile(folder / "filter.qxp", {"-Run:MonteCarlo", "-Run:Sensitivity"}, options);
    EXPECT_EQ(run.exitCode, -1) << run.errors;
    EXPECT_EQ(MonteCarloResultsOf(folder / "filter.$xp"), kSessionRuns);
  };
  const BetweenSaves cases[] = {
      {"the working data of a killed session removed, the window opening next",
       [&](const fs::path& folder) {
         killedAfterItsRuns(folder);
         fs::remove_all(folder / "filter.$xp-data");
         return folder;
       },
       kFilterRuns, kOtherRuns, "filter.recovered.qxp", true},
      {"the working data of a killed session removed, a batch opening next",
       [&](const fs::path& folder) {
         killedAfterItsRuns(folder);
         fs::remove_all(folder / "filter.$xp-data");
         return folder;
       },
       kFilterRuns, kOtherRuns, "filter.recovered.qxp"},
      {"a kill between a save to another name's working copy and its seal",
       [](const fs::path& folder) {
         fs::path left;
         corvant::testing::ScriptedInteraction interaction;
         SessionInTheWindow(folder, [&](CCorvantDoc& document) {
           RunInTheWindow(document, AnalysisMonteCarlo);
           RenameHook killed(folder / "other.$xp-data/.named.new/.copy", RenameHook::When::kBefore, [&] {
             EXPECT_TRUE(fs::exists(folder / "other.$xp")) << "the copy is written";
             left = KilledHere(folder);
           });
           document.SetFileSteps(&killed);
           EXPECT_EQ(document.SaveToPath((folder / "other.qxp").c_str()), CCorvantDoc::SaveEnd::kSaved);
           document.SetFileSteps(nullptr);
           EXPECT_TRUE(killed.Done());
         });
         return left;
       },
       kFilterRuns, kOtherRuns, "other.recovered.qxp"},
      {"a save to another name over the user's files in its data folder",
       [](const fs::path& folder) {
         corvant::testing::ScriptedInteraction interaction;
         SessionInTheWindow(folder, [&](CCorvantDoc& document) {
           RunInTheWindow(document, AnalysisMonteCarlo);
           EXPECT_EQ(document.SaveToPath((folder / "other.qxp").c_str()), CCorvantDoc::SaveEnd::kSaved);
         });
         return folder;
       },
       kFilterRuns, kSessionRuns, nullptr},
      {"a save to a symbolic link of the open profile",
       [](const fs::path& folder) -> fs::path {
         fs::create_symlink("filter.qxp", folder / "link.qxp");
         corvant::testing::ScriptedInteraction interaction;
         SessionInTheWindow(folder, [&](CCorvantDoc& document) {
           RunInTheWindow(document, AnalysisMonteCarlo);
           EXPECT_EQ(document.SaveToPath((folder / "link.qxp").c_str()), CCorvantDoc::SaveEnd::kSaved);
           EXPECT_FALSE(document.IsModified());
         });
         EXPECT_TRUE(fs::is_symlink(folder / "link.qxp"));
         EXPECT_EQ(fs::read_symlink(folder / "link.qxp"), "filter.qxp");
         for (const char* none : {"link-data", "link.$xp", "link.qxp.bak"}) EXPECT_FALSE(fs::exists(folder / none));
         return folder;
       },
       kSessionRuns, kOtherRuns, nullptr},
      {"a save to a hard link of the open profile",
       [](const fs::path& folder) -> fs::path {
         fs::create_hard_link(folder / "filter.qxp", folder / "link.qxp");
         corvant::testing::ScriptedInteraction interaction;
         // The refused save's box.
         interaction.QueueMessageBoxAnswer(IDOK);
         SessionInTheWindow(folder, [&](CCorvantDoc& document) {
           RunInTheWindow(document, AnalysisMonteCarlo);
           EXPECT_EQ(document.SaveToPath((folder / "link.qxp").c_str()), CCorvantDoc::SaveEnd::kNotSaved);
           EXPECT_TRUE(document.IsModified());
         });
         EXPECT_EQ(interaction.MessageBoxes().size(), 1u);
         for (const auto& box : interaction.MessageBoxes())
           EXPECT_NE(box.text.find("it is a second name (a hard link) of the open profile"), std::string::npos)
               << box.text;
         EXPECT_TRUE(fs::equivalent(folder / "link.qxp", folder / "filter.qxp"));
         return folder;
       },
       kFilterRuns, kOtherRuns, nullptr},
      {"a batch's data folder turned read-only after the profile's rename",
       [](const fs::path& folder) -> fs::path {
         std::shared_ptr<ReadOnlyFolder> locked;
         RunOptions options;
         // Stopped right after the third change of its commit: the record,
         // the backup, the profile.
         options.environment = WithFileFault({folder, ".commit", 3, SIGSTOP, {}});
         options.ready = [](const std::string& errors) {
           return errors.find("file fault: change 3: ") != std::string::npos;
         };
         options.step = [&](qint64 process) {
           const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
           while (!IsStopped(process) && std::chrono::steady_clock::now() < deadline)
             std::this_thread::sleep_for(std::chrono::milliseconds(10));
           EXPECT_TRUE(IsStopped(process));
           EXPECT_EQ(MonteCarloResultsOf(folder / "filter.qxp"), kSessionRuns) << "the profile was replaced";
           locked = std::make_shared<ReadOnlyFolder>(folder / "filter-data/response");
           ::kill(static_cast<pid_t>(process), SIGCONT);
         };
         const ProgramRun run = BatchOfProfile(folder / "filter.qxp", {"-Run:MonteCarlo", "-Exit"}, options);
         locked.reset();
         EXPECT_EQ(run.exitCode, CCorvantApp::kExitFailed) << run.errors;
         EXPECT_NE(run.errors.find("The profile " + (folder / "filter.qxp").string() +
                                   " was saved, but its data is not all in place yet."),
                   std::string::npos)
             << run.errors;
         EXPECT_NE(run.errors.find("The next open of the profile puts it in place"), std::string::npos) << run.errors;
         EXPECT_EQ(run.errors.find("without its results saved"), std::string::npos) << run.errors;
         return folder;
       },
       kSessionRuns, kOtherRuns, nullptr},
      {"the window's data folder turned read-only after the profile's rename",
       [](const fs::path& folder) -> fs::path {
         std::unique_ptr<ReadOnlyFolder> locked;
         corvant::testing::ScriptedInteraction interaction;
         // The box that says the profile was saved and its data waits.
         interaction.QueueMessageBoxAnswer(IDOK);
         SessionInTheWindow(folder, [&](CCorvantDoc& document) {
           RunInTheWindow(document, AnalysisMonteCarlo);
           RenameHook turned(folder / "filter.qxp", RenameHook::When::kAfter,
                             [&] { locked = std::make_unique<ReadOnlyFolder>(folder / "filter-data/response"); });
           document.SetFileSteps(&turned);
           EXPECT_TRUE(document.DoFileSave());
           document.SetFileSteps(nullptr);
           EXPECT_FALSE(document.IsModified()) << "the profile holds the session's results";
           locked.reset();
         });
         EXPECT_EQ(interaction.MessageBoxes().size(), 1u);
         for (const auto& box : interaction.MessageBoxes())
           EXPECT_NE(box.text.find("was saved, but its data is not all in place yet."), std::string::npos) << box.text;
         return folder;
       },
       kSessionRuns, kOtherRuns, nullptr},
  };
  for (const BetweenSaves& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path copy = Copy("project");
    std::map<std::string, std::string> userFiles;
    for (const std::string& file : kUserFilesOfBoth) userFiles[file] = corvant::testing::ReadFile(copy / file);
    const fs::path folder = c.act(copy);
    ASSERT_FALSE(folder.empty());

    if (c.windowOpensNext) OpenTheFilterInTheWindow(folder);
    for (const char* profile : {"filter.qxp", "other.qxp"}) {
      const ProgramRun next = BatchOfProfile(folder / profile, {"-Exit:NoSave"});
      EXPECT_EQ(next.exitCode, 0) << profile << ": " << next.errors;
      if (c.keptWithoutData && !c.windowOpensNext &&
          fs::path(c.keptWithoutData).stem().stem() == fs::path(profile).stem())
        EXPECT_NE(next.errors.find("the data of its runs was not kept with it"), std::string::npos) << next.errors;
    }
    ExpectProfileAndDataOfOneSave(folder, "filter", c.filterRuns);
    ExpectProfileAndDataOfOneSave(folder, "other", c.otherRuns);
    if (c.keptWithoutData) {
      EXPECT_EQ(MonteCarloResultsOf(folder / c.keptWithoutData), kSessionRuns);
      EXPECT_FALSE(fs::exists(folder / (fs::path(c.keptWithoutData).stem().string() + "-data")));
    }
    for (const auto& [file, bytes] : userFiles) EXPECT_EQ(corvant::testing::ReadFile(folder / file), bytes) << file;
    EXPECT_FALSE(fs::equivalent(folder / "filter-data/response/notes.txt", folder / "other-data/response/notes.txt"));
    EXPECT_FALSE(fs::exists(folder / "filter.$xp-data"));
    EXPECT_FALSE(fs::exists(folder / "other.$xp-data"));
    fs::remove_all(m_dir / "project");
    fs::remove_all(m_dir / "project-killed");
  }
}

// The session's Monte Carlo run in the window; the stamp of the file it wrote.
std::string RunMonteCarlo(const fs::path& folder, CCorvantDoc& document) {
  RunInTheWindow(document, AnalysisMonteCarlo);
  const std::string stamp = StampOf(folder / "filter.$xp-data/response/mc.dat");
  EXPECT_NE(stamp, "");
  return stamp;
}

// How the session that ran ends, and where its results are then.
struct SessionEnd {
  // The folder of the project the next open meets, and the profile there
  // that holds the session's results.
  fs::path folder;
  std::string profile;
};

// The window's session in the project, ended by a SIGTERM that keeps its
// changes aside.
SessionEnd EndedBySignal(const fs::path& folder, const std::function<void(CCorvantDoc&)>& session,
                         std::string& errors) {
  ::testing::internal::CaptureStderr();
  const int code = RunInProcess([&](CWnd&) {
    auto* document = dynamic_cast<CCorvantDoc*>(AfxGetApp()->OpenDocumentFile((folder / "filter.qxp").c_str()));
    ASSERT_NE(document, nullptr);
    session(*document);
    std::raise(SIGTERM);
    // The signal is handled before the close that ends the session is asked for.
    corvant::testing::ProcessUntil([&] { return fs::exists(folder / "filter.unsaved.qxp"); }, std::chrono::minutes(1));
  });
  errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, CCorvantApp::kExitOnSignal + SIGTERM) << errors;
  return {folder, "filter.unsaved.qxp"};
}

struct RunDataGoes {
  const char* what;
  // What is done beside the window after its Monte Carlo run, whose file's
  // stamp the results carry.
  std::function<void(const fs::path& folder)> beside;
  // How the session ends; its results' stamp is the last run's.
  std::function<SessionEnd(const fs::path& folder, std::string& stamp)> end;
  // Whether the data file the results name is there, in the results'
  // profile's data folder.
  bool dataThere;
};

// Whatever removes, replaces or rewrites the files beside the open profile
// after its run, the profile that takes the run's results (saved, saved to
// another name, kept aside at a signal, recovered after a kill) records the
// stamp of the file that run wrote, and only that: where that file is gone,
// no other file stands for it (the saved one of an earlier save goes), the
// results are saved without their data, and a batch then refuses to open
// the profile. Nothing of another profile's saved data, and no file of the
// user's, changes.
TEST_F(DataOfOneSave, ResultsNameOnlyTheDataTheirOwnRunWrote) {
  const auto workingFile = [](const fs::path& folder) { fs::remove(folder / "filter.$xp-data/response/mc.dat"); };
  const auto workingFolder = [](const fs::path& folder) { fs::remove_all(folder / "filter.$xp-data"); };
  const auto inTheWindow = [](std::function<void(const fs::path&, CCorvantDoc&, std::string&)> session) {
    return [session](const fs::path& folder, std::string& stamp) -> SessionEnd {
      corvant::testing::ScriptedInteraction interaction;
      SessionInTheWindow(folder, [&](CCorvantDoc& document) { session(folder, document, stamp); });
      return {folder, "filter.qxp"};
    };
  };
  // Each ending, after what was done beside the window.
  const auto save = [&](std::function<void(const fs::path&)> beside) {
    return inTheWindow([beside](const fs::path& folder, CCorvantDoc& document, std::string& stamp) {
      stamp = RunMonteCarlo(folder, document);
      beside(folder);
      EXPECT_TRUE(document.DoFileSave());
      EXPECT_FALSE(document.IsModified());
    });
  };
  const auto saveAs = [&](std::function<void(const fs::path&)> beside) {
    return [beside](const fs::path& folder, std::string& stamp) -> SessionEnd {
      corvant::testing::ScriptedInteraction interaction;
      SessionInTheWindow(folder, [&](CCorvantDoc& document) {
        stamp = RunMonteCarlo(folder, document);
        beside(folder);
        EXPECT_EQ(document.SaveToPath((folder / "other.qxp").c_str()), CCorvantDoc::SaveEnd::kSaved);
      });
      return {folder, "other.qxp"};
    };
  };
  const auto signal = [&](std::function<void(const fs::path&)> beside) {
    return [beside](const fs::path& folder, std::string& stamp) -> SessionEnd {
      corvant::testing::ScriptedInteraction interaction;
      std::string errors;
      const SessionEnd end = EndedBySignal(folder, [&](CCorvantDoc& document) {
        stamp = RunMonteCarlo(folder, document);
        beside(folder);
      }, errors);
      EXPECT_NE(errors.find("were kept as " + (folder / "filter.unsaved.qxp").string() +
                            ", without the data of their runs: The results of the simulation profile response.sim "
                            "are without their data"),
                std::string::npos)
          << errors;
      return end;
    };
  };
  const auto killAndRecover = [&](std::function<void(const fs::path&)> beside) {
    return [beside](const fs::path& folder, std::string& stamp) -> SessionEnd {
      fs::path left;
      {
        corvant::testing::ScriptedInteraction quiet;
        SessionInTheWindow(folder, [&](CCorvantDoc& document) {
          stamp = RunMonteCarlo(folder, document);
          beside(folder);
          // The sensitivity analysis's start writes the working copy and seals it.
          RunInTheWindow(document, AnalysisSensitivity);
          left = KilledHere(folder);
        });
      }
      corvant::testing::ScriptedInteraction interaction;
      interaction.QueueMessageBoxAnswer(IDYES);
      SessionInTheWindow(left, [](CCorvantDoc&) {});
      EXPECT_EQ(interaction.MessageBoxes().size(), 1u);
      return {left, "filter.qxp"};
    };
  };
  const RunDataGoes cases[] = {
      {"the working file removed, then a save", {}, save(workingFile), false},
      {"the working file removed, then a save to another name", {}, saveAs(workingFile), false},
      {"the working file removed, then SIGTERM", {}, signal(workingFile), false},
      {"the working file removed, then a kill and the recovery", {}, killAndRecover(workingFile), false},
      {"the working data removed, then a save", {}, save(workingFolder), false},
      {"the working data removed, then a save to another name", {}, saveAs(workingFolder), false},
      {"the working data removed, then SIGTERM", {}, signal(workingFolder), false},
      {"the working data removed, then a kill and the recovery", {}, killAndRecover(workingFolder), false},
      {"the working data removed, then a new start",
       {},
       inTheWindow([](const fs::path& folder, CCorvantDoc& document, std::string& stamp) {
         RunMonteCarlo(folder, document);
         fs::remove_all(folder / "filter.$xp-data");
         stamp = RunMonteCarlo(folder, document);
         EXPECT_TRUE(document.DoFileSave());
       }),
       true},
      {"another save's file copied over the saved one after a save, then a save",
       {},
       inTheWindow([](const fs::path& folder, CCorvantDoc& document, std::string& stamp) {
         stamp = RunMonteCarlo(folder, document);
         EXPECT_TRUE(document.DoFileSave());
         fs::copy_file(folder / "other-data/response/mc.dat", folder / "filter-data/response/mc.dat",
                       fs::copy_options::overwrite_existing);
         document.SetModifiedFlag(TRUE);
         EXPECT_TRUE(document.DoFileSave());
       }),
       false},
      {"a save to another name, then its file rewritten in place, then a save",
       {},
       inTheWindow([](const fs::path& folder, CCorvantDoc& document, std::string& stamp) {
         stamp = RunMonteCarlo(folder, document);
         const std::string saved = corvant::testing::ReadFile(folder / "filter-data/response/mc.dat");
         EXPECT_EQ(document.SaveToPath((folder / "other.qxp").c_str()), CCorvantDoc::SaveEnd::kSaved);
         std::ofstream(folder / "other-data/response/mc.dat", std::ios::trunc) << "written over";
         EXPECT_EQ(corvant::testing::ReadFile(folder / "filter-data/response/mc.dat"), saved);
         EXPECT_EQ(StampOf(folder / "filter.$xp-data/response/mc.dat"), stamp);
         EXPECT_TRUE(document.DoFileSave());
       }),
       true},
  };
  for (const RunDataGoes& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path copy = Copy("project");
    std::map<std::string, std::string> userFiles;
    for (const std::string& file : kUserFilesOfBoth) userFiles[file] = corvant::testing::ReadFile(copy / file);
    const std::map<std::string, std::string> filterData = FilesBelow(copy / "filter-data");
    std::string stamp;
    const SessionEnd end = c.end(copy, stamp);
    ASSERT_FALSE(end.folder.empty());
    const fs::path profile = end.folder / end.profile;
    ASSERT_TRUE(fs::exists(profile));
    EXPECT_EQ(MonteCarloResultsOf(profile), kSessionRuns);
    EXPECT_EQ(RecordedStamp(profile, "response/mc.dat"), stamp)
        << "the results name the file their run wrote, and no other";
    const fs::path data = end.folder / (fs::path(end.profile).stem().string() + "-data") / "response/mc.dat";
    EXPECT_EQ(StampOf(data) == stamp, c.dataThere) << data;
    if (!c.dataThere) EXPECT_FALSE(fs::exists(data)) << "no other save's file stands for the run's";
    const ProgramRun next = BatchOfProfile(profile, {"-Exit:NoSave"});
    EXPECT_EQ(next.exitCode, c.dataThere ? 0 : CCorvantApp::kExitFailed) << next.errors;
    if (!c.dataThere) EXPECT_NE(next.errors.find("without their data"), std::string::npos) << next.errors;
    if (end.profile != "filter.qxp") EXPECT_TRUE(FilesBelow(copy / "filter-data") == filterData);
    for (const auto& [file, bytes] : userFiles) EXPECT_EQ(corvant::testing::ReadFile(copy / file), bytes) << file;
    fs::remove_all(m_dir / "project");
    fs::remove_all(m_dir / "project-killed");
  }
}

// A save to another name over a data folder where the user keeps files by
// the names of data files: where the copy puts a data file, the user's file
// refuses the save before anything moves, naming it; where the copy names
// none, the user's file stays. Every file of the user's, and the open
// profile's, is as it was.
TEST_F(DataOfOneSave, ASaveToAnotherNameNeverTakesTheUsersFiles) {
  for (const bool inTheWay : {true, false}) {
    SCOPED_TRACE(inTheWay ? "a file of the user's where the runs' data goes" : "only where no data goes");
    const fs::path folder = Copy("project");
    fs::remove_all(folder / "other-data/response/mc.dat");
    std::map<std::string, std::string> mine = {{"other-data/response/opt.dat", "the user's notes\n"},
                                               {"other-data/response/pp.dat", "the user's table\n"},
                                               {"other-data/response/smoke.dat", "the user's\n"}};
    if (inTheWay) mine["other-data/response/mc.dat"] = "the user's own runs\n";
    for (const auto& [file, bytes] : mine) corvant::testing::WriteFile(folder / file, bytes);
    const std::string other = corvant::testing::ReadFile(folder / "other.qxp");
    corvant::testing::ScriptedInteraction interaction;
    if (inTheWay) interaction.QueueMessageBoxAnswer(IDOK);
    SessionInTheWindow(folder, [&](CCorvantDoc& document) {
      RunInTheWindow(document, AnalysisMonteCarlo);
      EXPECT_EQ(document.SaveToPath((folder / "other.qxp").c_str()),
                inTheWay ? CCorvantDoc::SaveEnd::kNotSaved : CCorvantDoc::SaveEnd::kSaved);
    });
    if (inTheWay) {
      EXPECT_EQ(corvant::testing::ReadFile(folder / "other.qxp"), other);
      ASSERT_EQ(interaction.MessageBoxes().size(), 1u);
    } else {
      EXPECT_EQ(MonteCarloResultsOf(folder / "other.qxp"), kSessionRuns);
      EXPECT_EQ(RunsIn(folder / "other-data/response/mc.dat"), kSessionRuns);
    }
    for (const auto& [file, bytes] : mine) EXPECT_EQ(corvant::testing::ReadFile(folder / file), bytes) << file;
    EXPECT_FALSE(fs::exists(folder / "other.$xp"));
    EXPECT_FALSE(fs::exists(folder / "other.$xp-data"));
    fs::remove_all(folder);
  }
}

// A copy kept aside at a signal after a save is a profile of its own: the
// saved data its results name is copied beside it, never linked, so that a
// tool that writes the kept copy's file in place leaves the profile's saved
// data as it was.
TEST_F(DataOfOneSave, ACopyKeptAsideHasDataFilesOfItsOwn) {
  const fs::path folder = Copy("project");
  std::string stamp;
  std::string errors;
  {
    corvant::testing::ScriptedInteraction interaction;
    EndedBySignal(folder, [&](CCorvantDoc& document) {
      stamp = RunMonteCarlo(folder, document);
      EXPECT_TRUE(document.DoFileSave());
      document.GetManager()->GetSensitivitySettings().SetVariation("7");
      document.SetModifiedFlag(TRUE);
    }, errors);
  }
  const fs::path kept = folder / "filter.unsaved-data/response/mc.dat";
  ASSERT_EQ(StampOf(kept), stamp) << errors;
  EXPECT_EQ(RecordedStamp(folder / "filter.unsaved.qxp", "response/mc.dat"), stamp);
  EXPECT_FALSE(fs::equivalent(kept, folder / "filter-data/response/mc.dat"));
  const std::string saved = corvant::testing::ReadFile(folder / "filter-data/response/mc.dat");
  std::ofstream(kept, std::ios::trunc) << "written over";
  EXPECT_EQ(corvant::testing::ReadFile(folder / "filter-data/response/mc.dat"), saved);
  EXPECT_EQ(BatchOfProfile(folder / "filter.qxp", {"-Exit:NoSave"}).exitCode, 0);
}

// A batch that runs Monte Carlo and then Sensitivity, whose Monte Carlo data
// file is removed beside it as the run ends (by a user or a cleaner): the save
// keeps the Monte Carlo results without their data, naming the file their
// run wrote, says so and ends with 1; the next batch refuses the profile.
TEST_F(DataOfOneSave, ABatchWhoseRunsDataGoesSavesWithoutItAndEndsWith1) {
  const fs::path folder = Copy("project");
  std::string stamp;
  RunOptions options;
  // Stopped as the Monte Carlo run's data file takes its name.
  options.environment = WithFileFault({folder, "mc.dat", 1, SIGSTOP, {}});
  options.ready = [](const std::string& errors) {
    return errors.find("file fault: change 1: ") != std::string::npos;
  };
  options.step = [&](qint64 process) {
    EXPECT_TRUE(corvant::testing::ProcessUntil([&] { return IsStopped(process); }, std::chrono::minutes(1)));
    stamp = StampOf(folder / "filter.$xp-data/response/mc.dat");
    fs::remove(folder / "filter.$xp-data/response/mc.dat");
    ::kill(static_cast<pid_t>(process), SIGCONT);
  };
  const ProgramRun run =
      BatchOfProfile(folder / "filter.qxp", {"-Run:MonteCarlo", "-Run:Sensitivity", "-Exit"}, options);
  ASSERT_NE(stamp, "");
  EXPECT_EQ(run.exitCode, CCorvantApp::kExitFailed) << run.errors;
  EXPECT_NE(run.errors.find("They are saved without it"), std::string::npos) << run.errors;
  EXPECT_EQ(MonteCarloResultsOf(folder / "filter.qxp"), kSessionRuns);
  EXPECT_EQ(RecordedStamp(folder / "filter.qxp", "response/mc.dat"), stamp);
  EXPECT_FALSE(fs::exists(folder / "filter-data/response/mc.dat")) << "the older save's runs";
  EXPECT_NE(run.errors.find("Sensitivity analysis completed"), std::string::npos) << run.errors;
  const ProgramRun next = BatchOfProfile(folder / "filter.qxp", {"-Exit:NoSave"});
  EXPECT_EQ(next.exitCode, CCorvantApp::kExitFailed) << next.errors;
  EXPECT_NE(next.errors.find("response/mc.dat they name is missing"), std::string::npos) << next.errors;
}

}  // namespace
}  // namespace corvant::app::testing
