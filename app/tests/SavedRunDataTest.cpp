// The saved profile is the truth: after a saved run of the amplifier's
// parametric plot and smoke check, whatever comes between (a run that is
// never saved, stopped by a signal or refused its save; a run of another
// profile in the same folder; a copy of the folder elsewhere), the profile
// opened again and saved holds the values it saved, and its data folder the
// data of that run, file for file. Each program run is a batch in a process
// of its own, as a user starts it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "app/start/CorvantApp.h"
#include "app/tests/ProgramRuns.h"
#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSavedRunsProfile = "ce_amplifier.qxp";
constexpr const char* kDataFolder = "ce_amplifier-data";

// The profile's text and every file of its data folder, with its time of
// writing (a newer smoke data file marks older results as current).
struct SavedState {
  std::string profile;
  std::map<std::string, std::string> data;
  std::map<std::string, fs::file_time_type::rep> written;
};

SavedState StateOf(const fs::path& folder) {
  SavedState state{corvant::testing::ReadFile(folder / kSavedRunsProfile), {}, {}};
  std::error_code error;
  for (auto entry = fs::recursive_directory_iterator(folder / kDataFolder, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    if (!entry->is_regular_file()) continue;
    const std::string name = fs::relative(entry->path(), folder).string();
    state.data[name] = corvant::testing::ReadFile(entry->path());
    state.written[name] = entry->last_write_time().time_since_epoch().count();
  }
  return state;
}

std::string DataNames(const std::map<std::string, std::string>& data) {
  std::string names;
  for (const auto& [file, contents] : data) names += file + " (" + std::to_string(contents.size()) + " bytes) ";
  return names;
}

ProgramRun BatchOn(const fs::path& profile, const QStringList& switches, const RunOptions& options = {}) {
  return RunProgram(QStringList{QString::fromStdString(profile.string())} + switches, options);
}

// A change of the design that changes every gain, as a user tries one out.
void ChangeTheDesign(const fs::path& folder) {
  std::string netlist = corvant::testing::ReadFile(folder / "ce_amplifier.cir");
  const std::string collector = "RC vcc coll 4.7k";
  ASSERT_NE(netlist.find(collector), std::string::npos);
  netlist.replace(netlist.find(collector), collector.size(), "RC vcc coll 3.3k");
  corvant::testing::WriteFile(folder / "ce_amplifier.cir", netlist);
}

void PutTheDesignBack(const fs::path& folder) {
  fs::copy_file(corvant::testing::ExampleFolder("ce_amplifier") / "ce_amplifier.cir", folder / "ce_amplifier.cir",
                fs::copy_options::overwrite_existing);
  fs::copy_file(corvant::testing::ExampleFolder("ce_amplifier") / "sine.sim", folder / "sine.sim",
                fs::copy_options::overwrite_existing);
}

struct SavedBetween {
  const char* what;
  // Done to the folder of the saved profile; the folder of the profile
  // opened again afterwards.
  std::function<fs::path(const fs::path& folder)> act;
};

class SavedRunDataTest : public ::testing::Test {
 protected:
  // The saved run: the plotter's sweep and the smoke check, saved.
  static void SetUpTestSuite() {
    s_saved = new corvant::testing::TempDir;
    corvant::testing::CopyExample("ce_amplifier", s_saved->Path());
    s_run = new ProgramRun(BatchOn(s_saved->Path() / kSavedRunsProfile, {"-Run:PPLOT", "-Run:Smoke", "-Exit"}));
  }
  static void TearDownTestSuite() {
    delete s_run;
    delete s_saved;
  }

  // A copy of the folder of the saved run, for one case.
  fs::path CopyOfTheSavedRun() {
    const fs::path folder = m_dir / "amp";
    fs::copy(s_saved->Path(), folder, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    return folder;
  }

  static corvant::testing::TempDir* s_saved;
  static ProgramRun* s_run;
  corvant::testing::TempDir m_dir;
};

corvant::testing::TempDir* SavedRunDataTest::s_saved = nullptr;
ProgramRun* SavedRunDataTest::s_run = nullptr;

TEST_F(SavedRunDataTest, ReopenedTheProfileHoldsWhatItSavedWhateverCameBetween) {
  ASSERT_EQ(s_run->exitCode, 0) << s_run->errors;
  ASSERT_TRUE(fs::exists(s_saved->Path() / kDataFolder / "gain" / "pp.dat")) << s_run->errors;
  ASSERT_TRUE(fs::exists(s_saved->Path() / kDataFolder / "sine" / "smoke.dat")) << s_run->errors;
  const std::string savedText = corvant::testing::ReadFile(s_saved->Path() / kSavedRunsProfile);
  EXPECT_NE(savedText.find("\"sweepFilePath\": \"ce_amplifier.tbl\""), std::string::npos)
      << "the profile names its own sweep table, by its name: " << savedText;

  const SavedBetween cases[] = {
      {"an unsaved run stopped by a signal",
       [](const fs::path& folder) {
         ChangeTheDesign(folder);
         // A check far longer than the test waits for: the signal meets it.
         corvant::testing::WriteFile(folder / "sine.sim", ".tran 50n 1\n");
         RunOptions options;
         options.ready = [](const std::string& errors) {
           return errors.find("Simulation profile: sine.sim") != std::string::npos;
         };
         options.step = [](qint64 process) { ::kill(static_cast<pid_t>(process), SIGTERM); };
         const ProgramRun run = BatchOn(folder / kSavedRunsProfile, {"-Run:PPLOT", "-Run:Smoke", "-Exit"}, options);
         EXPECT_EQ(run.exitCode, CCorvantApp::kExitOnSignal + SIGTERM) << run.errors;
         EXPECT_NE(run.errors.find("Parametric"), std::string::npos) << "the sweep ran first: " << run.errors;
         PutTheDesignBack(folder);
         return folder;
       }},
      {"an unsaved run whose save was refused",
       [](const fs::path& folder) {
         ChangeTheDesign(folder);
         fs::permissions(folder / kSavedRunsProfile, fs::perms::owner_write, fs::perm_options::remove);
         const ProgramRun run = BatchOn(folder / kSavedRunsProfile, {"-Run:PPLOT", "-Exit"});
         EXPECT_NE(run.errors.find("Profile is Read-Only!"), std::string::npos) << run.errors;
         fs::permissions(folder / kSavedRunsProfile, fs::perms::owner_write, fs::perm_options::add);
         PutTheDesignBack(folder);
         return folder;
       }},
      {"a saved run of another profile in the same folder",
       [](const fs::path& folder) {
         // A profile of its own, whose results name none of this one's data.
         std::string other =
             corvant::testing::ReadFile(corvant::testing::ExampleFolder("ce_amplifier") / kSavedRunsProfile);
         const std::string sweep = "680,1k,1.5k,2.2k";
         other.replace(other.find(sweep), sweep.size(), "100,200");
         corvant::testing::WriteFile(folder / "other.qxp", other);
         const ProgramRun run = BatchOn(folder / "other.qxp", {"-Run:PPLOT", "-Exit"});
         EXPECT_EQ(run.exitCode, 0) << run.errors;
         return folder;
       }},
      {"a copy of the folder elsewhere, beside another run's tables",
       [this](const fs::path& folder) {
         const fs::path copy = m_dir / "copied";
         fs::copy(folder, copy, fs::copy_options::recursive);
         // The folder it came from holds another sweep's tables.
         for (const char* table : {"ce_amplifier.tbl", "CurrentPlot.tbl"})
           corvant::testing::WriteFile(folder / table, "* other\nRE::r\n100\n200\n");
         return copy;
       }},
  };
  for (const SavedBetween& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = CopyOfTheSavedRun();
    const SavedState saved = StateOf(folder);
    const fs::path reopened = c.act(folder);
    const ProgramRun run = BatchOn(reopened / kSavedRunsProfile, {"-Exit"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const SavedState now = StateOf(reopened);
    EXPECT_EQ(now.profile, saved.profile);
    EXPECT_TRUE(now.data == saved.data) << "saved: " << DataNames(saved.data) << "\nnow: " << DataNames(now.data);
    // A copy is written anew; in its own folder nothing was.
    if (reopened == folder) EXPECT_EQ(now.written, saved.written);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(reopened, error))
      EXPECT_NE(entry.path().extension(), ".saved") << "nothing of a session is left: " << entry.path();
    fs::remove_all(m_dir / "amp", error);
    fs::remove_all(m_dir / "copied", error);
  }
}

// A batch that does not save runs on a copy of the profile in a folder of
// its own: the optimizer goes on from the runs the profile kept, read from
// the copy's data, and the saved data stays as it was.
TEST(SavedRunDataOfARunApart, AnOptimizerRunThatIsNotSavedGoesOnFromTheKeptRuns) {
  corvant::testing::TempDir folder;
  corvant::testing::CopyExample("ce_amplifier", folder.Path());
  const ProgramRun first = BatchOn(folder.Path() / kSavedRunsProfile, {"-Run:Optimizer", "-Exit"});
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  const SavedState saved = StateOf(folder.Path());
  ASSERT_TRUE(saved.data.count(std::string(kDataFolder) + "/gain/opt.dat")) << DataNames(saved.data);

  const ProgramRun run = BatchOn(folder.Path() / kSavedRunsProfile, {"-Run:Optimizer", "-Exit:NoSave"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.errors.find("Optimization complete"), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("cannot be copied"), std::string::npos) << run.errors;
  const SavedState now = StateOf(folder.Path());
  EXPECT_EQ(now.profile, saved.profile);
  EXPECT_TRUE(now.data == saved.data) << DataNames(now.data);
  EXPECT_EQ(now.written, saved.written);
}

// A derate file of the project, beside the profile, goes with a copy of the
// project folder: a batch on the copy checks with the copy's file, even once
// the folder it came from has none.
TEST(SavedRunDataOfACopiedProject, ABatchOnTheCopyReadsTheCopysDerateFile) {
  corvant::testing::TempDir original;
  corvant::testing::CopyExample("ce_amplifier", original.Path());
  fs::copy_file(corvant::testing::SourceDir() / "install/tools/tevra/lib/standard.drt", original.Path() / "mine.drt");
  // The derate file as the Smoke window chose it, by its full path.
  std::string text = corvant::testing::ReadFile(original.Path() / kSavedRunsProfile);
  const std::string derating = "\"DerateType\": \"1\"";
  ASSERT_NE(text.find(derating), std::string::npos) << text;
  text.replace(text.find(derating), derating.size(),
               "\"DerateType\": \"2\", \"CustomFileCount\": \"1\", \"SelectedFileIndex\": \"0\", "
               "\"CustomFile0\": \"" + (original.Path() / "mine.drt").string() + "\"");
  corvant::testing::WriteFile(original.Path() / kSavedRunsProfile, text);
  const ProgramRun saved = BatchOn(original.Path() / kSavedRunsProfile, {"-Exit"});
  ASSERT_EQ(saved.exitCode, 0) << saved.errors;
  EXPECT_NE(corvant::testing::ReadFile(original.Path() / kSavedRunsProfile).find("\"CustomFile0\": \"mine.drt\""),
            std::string::npos)
      << corvant::testing::ReadFile(original.Path() / kSavedRunsProfile);

  corvant::testing::TempDir copy;
  fs::copy(original.Path(), copy.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::remove(original.Path() / "mine.drt");
  const ProgramRun run = BatchOn(copy.Path() / kSavedRunsProfile, {"-Run:Smoke", "-Exit"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.errors.find("Smoke Analysis finished"), std::string::npos) << run.errors;
  const std::string checked = corvant::testing::ReadFile(copy.Path() / kSavedRunsProfile);
  EXPECT_NE(checked.find("\"ResultsDerateFile\": \"mine.drt\""), std::string::npos) << checked;
  EXPECT_EQ(checked.find(original.Path().string()), std::string::npos) << checked;
}

}  // namespace
}  // namespace corvant::app::testing
