// A profile's results and the data files they name belong to one save: the
// profile records each data file's stamp, and an open checks it. Results
// whose data file is missing or of another save (a backup put back after a
// finished save, a file copied in from another save, a file or the data
// folder removed) open without it: the window says so in the output pane,
// naming the simulation profile and the file, and no read takes the other
// save's file; a batch says so and ends with 1, changing nothing. A profile
// and data files of the former format, without stamps, open as they did.
// The filter example saved twice after a short Monte Carlo run that keeps
// its data; each program run is a batch in a process of its own, or the
// window in this process.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/start/CorvantApp.h"
#include "app/tests/ProgramRuns.h"
#include "app/tests/ReopenSupport.h"
#include "app/tests/RunDataSupport.h"
#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "server/fake/StamplessDataFile.h"
#include "server/interface/IQXServer.h"
#include "server/services/SimDataFile.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFilterProfile = "sallen_key.qxp";
constexpr const char* kFilterData = "sallen_key-data";

ProgramRun BatchOnFilter(const fs::path& folder, const QStringList& switches) {
  return RunProgram(QStringList{QString::fromStdString((folder / kFilterProfile).string())} + switches);
}

// Every file below the folder with its bytes.
std::map<std::string, std::string> ProjectFiles(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).string()] = corvant::testing::ReadFile(entry.path());
  }
  return files;
}

// The stamps the profile records of its data files.
nlohmann::json StampsRecordedIn(const fs::path& profile) {
  const nlohmann::json saved = nlohmann::json::parse(corvant::testing::ReadFile(profile));
  return saved.value("dataFiles", nlohmann::json::object());
}

// The example saved after a Monte Carlo run of 4 runs, its folder kept as
// the first save, then saved again after another run.
class DataOfAnotherSaveTest : public ExampleTest {
 protected:
  static void SetUpTestSuite() {
    s_first = new corvant::testing::TempDir;
    s_saved = new corvant::testing::TempDir;
    corvant::testing::CopyExample("sallen_key", s_saved->Path());
    nlohmann::ordered_json profile =
        nlohmann::ordered_json::parse(corvant::testing::ReadFile(s_saved->Path() / kFilterProfile));
    profile["monteCarlo"]["settings"]["numOfRuns"] = "4";
    corvant::testing::WriteFile(s_saved->Path() / kFilterProfile, profile.dump(2));
    s_runs = new std::vector<ProgramRun>{BatchOnFilter(s_saved->Path(), {"-Run:MonteCarlo", "-Exit"})};
    fs::copy(s_saved->Path(), s_first->Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    s_runs->push_back(BatchOnFilter(s_saved->Path(), {"-Run:MonteCarlo", "-Exit"}));
  }
  static void TearDownTestSuite() {
    delete s_runs;
    delete s_saved;
    delete s_first;
  }
  void SetUp() override {
    for (const ProgramRun& run : *s_runs) ASSERT_EQ(run.exitCode, 0) << run.errors;
    for (const char* simulation : {"response", "step"})
      ASSERT_NE(StampOf(s_saved->Path() / kFilterData / simulation / "mc.dat"),
                StampOf(s_first->Path() / kFilterData / simulation / "mc.dat"));
    for (const char* simulation : {"response", "step"})
      ASSERT_NE(StampOf(s_saved->Path() / kFilterData / simulation / "mc.dat"), "");
  }

  // A copy of the twice-saved project.
  fs::path Copy(const std::string& name) {
    const fs::path folder = m_dir / name;
    fs::copy(s_saved->Path(), folder, fs::copy_options::recursive);
    return folder;
  }

  // The file a read of the simulation profile's kept Monte Carlo runs takes
  // in the open profile; empty when there is none.
  std::string KeptRunsRead(const char* simulationProfile) {
    IQXProfileObject* profile = Manager() ? Manager()->GetProfileObject() : nullptr;
    std::string directory;
    std::string path;
    if (!profile || profile->GetDataDirectory(simulationProfile, directory) != 0 ||
        profile->GetDataFilePath(directory, "mc.dat", path) != 0 || !fs::is_regular_file(path))
      return {};
    return path;
  }

  // The warnings in the output pane that name a data file or folder.
  std::vector<std::string> DataWarnings() const {
    std::vector<std::string> warnings;
    for (const OutputLine& line : Output())
      if (line.kind == 2 && line.text.find(" without their data") != std::string::npos) warnings.push_back(line.text);
    return warnings;
  }

  static corvant::testing::TempDir* s_first;
  static corvant::testing::TempDir* s_saved;
  static std::vector<ProgramRun>* s_runs;
};

corvant::testing::TempDir* DataOfAnotherSaveTest::s_first = nullptr;
corvant::testing::TempDir* DataOfAnotherSaveTest::s_saved = nullptr;
std::vector<ProgramRun>* DataOfAnotherSaveTest::s_runs = nullptr;

// What the open says, each a line of its own, of the project in the folder.
using Said = std::function<std::vector<std::string>(const fs::path& folder)>;

struct OpenCase {
  const char* what;
  std::function<void(const fs::path& folder, const fs::path& first)> act;
  // Nothing when it opens as today.
  Said said;
  // The simulation profiles whose kept runs a read still takes.
  std::vector<const char*> read;
};

fs::path KeptRuns(const fs::path& folder, const char* simulation) {
  return folder / kFilterData / simulation / "mc.dat";
}

std::string OfAnotherSave(const fs::path& folder, const char* simulation) {
  return "The results of the simulation profile " + std::string(simulation) +
         ".sim are without their data: the data file " + KeptRuns(folder, simulation).string() +
         " was written by another save than the profile's, and is not read for them.";
}

TEST_P(DataOfAnotherSaveTest, ResultsOpenWithoutDataOfAnotherSaveAndSaySoAndABatchChangesNothing) {
  const Said nothing = [](const fs::path&) { return std::vector<std::string>(); };
  const OpenCase cases[] = {
      {"as saved", [](const fs::path&, const fs::path&) {}, nothing, {"response.sim", "step.sim"}},
      {"the backup put back after a finished save",
       [](const fs::path& folder, const fs::path&) {
         fs::copy_file(folder / "sallen_key.qxp.bak", folder / kFilterProfile, fs::copy_options::overwrite_existing);
       },
       [](const fs::path& folder) {
         return std::vector<std::string>{OfAnotherSave(folder, "response"), OfAnotherSave(folder, "step")};
       },
       {}},
      {"a data file replaced by one of another save",
       [](const fs::path& folder, const fs::path& first) {
         fs::copy_file(KeptRuns(first, "step"), KeptRuns(folder, "step"), fs::copy_options::overwrite_existing);
       },
       [](const fs::path& folder) { return std::vector<std::string>{OfAnotherSave(folder, "step")}; },
       {"response.sim"}},
      {"a data file cut short",
       [](const fs::path& folder, const fs::path&) {
         fs::resize_file(KeptRuns(folder, "step"), fs::file_size(KeptRuns(folder, "step")) - 7);
       },
       [](const fs::path& folder) {
         corvant::server::SimDataReader reader;
         std::string error;
         EXPECT_FALSE(reader.Open(KeptRuns(folder, "step").string(), error));
         return std::vector<std::string>{
             "The results of the simulation profile step.sim are without their data: the data file " +
             KeptRuns(folder, "step").string() + " does not read whole: " + error};
       },
       // Found by its stamp, its runs are said not to read as it is read.
       {"response.sim", "step.sim"}},
      {"a data file removed",
       [](const fs::path& folder, const fs::path&) { fs::remove(KeptRuns(folder, "response")); },
       [](const fs::path& folder) {
         return std::vector<std::string>{
             "The results of the simulation profile response.sim are without their data: the data file " +
             KeptRuns(folder, "response").string() + " they name is missing."};
       },
       {"step.sim"}},
      {"the data folder removed",
       [](const fs::path& folder, const fs::path&) { fs::remove_all(folder / kFilterData); },
       [](const fs::path& folder) {
         return std::vector<std::string>{
             "The saved results of the simulation profiles response.sim (mc.dat), step.sim (mc.dat) are without "
             "their data: the data folder " +
             (folder / kFilterData).string() + " is missing."};
       },
       {}},
      {"a profile and data files of the former format, without stamps",
       [](const fs::path& folder, const fs::path&) {
         nlohmann::ordered_json profile =
             nlohmann::ordered_json::parse(corvant::testing::ReadFile(folder / kFilterProfile));
         profile.erase("dataFiles");
         corvant::testing::WriteFile(folder / kFilterProfile, profile.dump(2));
         for (const char* simulation : {"response", "step"})
           ASSERT_TRUE(corvant::server::fake::MakeDataFileStampless(KeptRuns(folder, simulation).string()));
       },
       nothing,
       {"response.sim", "step.sim"}},
  };
  int index = 0;
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = Copy("case" + std::to_string(++index));
    c.act(folder, s_first->Path());
    const std::vector<std::string> said = c.said(folder);
    const std::map<std::string, std::string> before = ProjectFiles(folder);

    const ProgramRun batch = BatchOnFilter(folder, {"-Exit"});
    for (const std::string& line : said)
      EXPECT_NE(batch.errors.find("Error: " + line + "\n"), std::string::npos) << batch.errors;
    if (said.empty()) {
      EXPECT_EQ(batch.exitCode, 0) << batch.errors;
      EXPECT_EQ(batch.errors.find("without their data"), std::string::npos) << batch.errors;
    } else {
      EXPECT_EQ(batch.exitCode, CCorvantApp::kExitFailed) << batch.errors;
      EXPECT_NE(batch.errors.find("A batch run does not open the profile " + (folder / kFilterProfile).string() +
                                  " while results in it are without their data; it was left as it was."),
                std::string::npos)
          << batch.errors;
      EXPECT_TRUE(ProjectFiles(folder) == before) << "the batch changed files of the project";
    }

    ClearOutput();
    ASSERT_NE(Open((folder / kFilterProfile).string()), nullptr) << ::testing::PrintToString(Output());
    EXPECT_EQ(DataWarnings(), said);
    for (const char* simulation : {"response", "step"}) {
      const std::string listed = simulation + std::string(".sim");
      const bool read = std::find(c.read.begin(), c.read.end(), listed) != c.read.end();
      EXPECT_EQ(KeptRunsRead(listed.c_str()), read ? KeptRuns(folder, simulation).string() : "") << simulation;
    }
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
}

// Saved again once opened without their data, the results still name only
// the data their own save wrote: the next open says the same, and the file
// of the other save is named by no save. A new run's data is theirs again.
TEST_P(DataOfAnotherSaveTest, ASaveAfterSuchAnOpenVouchesForNothingOfTheOtherSave) {
  const fs::path folder = Copy("saved-again");
  fs::copy_file(folder / "sallen_key.qxp.bak", folder / kFilterProfile, fs::copy_options::overwrite_existing);
  const nlohmann::json recorded = StampsRecordedIn(folder / kFilterProfile);
  ASSERT_EQ(recorded.size(), 2u) << recorded;

  CCorvantDoc* document = Open((folder / kFilterProfile).string());
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(DataWarnings().size(), 2u) << ::testing::PrintToString(Output());
  ClearOutput();
  document = SaveAndReopen(document);
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(DataWarnings().size(), 2u) << ::testing::PrintToString(Output());
  EXPECT_EQ(StampsRecordedIn(folder / kFilterProfile), recorded);
  for (const char* simulation : {"response", "step"}) {
    const std::string stamp = StampOf(folder / kFilterData / simulation / "mc.dat");
    EXPECT_EQ(StampsRecordedIn(folder / kFilterProfile).dump().find(stamp), std::string::npos)
        << "the other save's file is named";
    EXPECT_EQ(KeptRunsRead((std::string(simulation) + ".sim").c_str()), "");
  }
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();
  const ProgramRun batch = BatchOnFilter(folder, {"-Exit:NoSave"});
  EXPECT_EQ(batch.exitCode, CCorvantApp::kExitFailed) << batch.errors;
  EXPECT_NE(batch.errors.find("was written by another save than the profile's"), std::string::npos) << batch.errors;

  ClearOutput();
  document = Open((folder / kFilterProfile).string());
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(RunToEnd(AnalysisMonteCarlo, [] { return true; })) << ::testing::PrintToString(Output());
  ClearOutput();
  document = SaveAndReopen(document);
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(DataWarnings().empty()) << ::testing::PrintToString(Output());
  for (const char* simulation : {"response", "step"}) {
    const fs::path file = folder / kFilterData / simulation / "mc.dat";
    EXPECT_EQ(RecordedStamp(folder / kFilterProfile, std::string(simulation) + "/mc.dat"), StampOf(file));
    EXPECT_EQ(KeptRunsRead((std::string(simulation) + ".sim").c_str()), file.string());
  }
}

INSTANTIATE_TEST_SUITE_P(Filter, DataOfAnotherSaveTest, ::testing::Values("sallen_key"));

}  // namespace
}  // namespace corvant::app::testing
