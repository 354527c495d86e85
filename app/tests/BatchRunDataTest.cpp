// Batch runs, each in a process of its own, of analyses whose runs' data
// cannot be kept beside the profile: a link or a FIFO stands where the data
// folder or a data file goes, where the runs write it or where a save keeps
// it. The batch ends with 1 and standard error says why; a run that could
// not write its data ends failed, and the profile the batch saves says
// beside each measurement that the runs' data were not kept; a save that
// could not keep the data leaves what stands there as it is.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/start/CorvantApp.h"
#include "app/tests/ProgramRuns.h"
#include "platform/testing/Examples.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

// The filter's Monte Carlo, parametric plot and smoke analyses, a few runs
// each, keeping their runs' data.
constexpr const char* kKeepingProfile =
    "{\"format\": 1, \"design\": \"sallen_key.cir\", \"simulationProfiles\": [\"response.sim\", \"step.sim\"],\n"
    " \"monteCarlo\": {\"settings\": {\"numOfRuns\": \"3\", \"seed\": \"1\"},\n"
    "  \"dataCollection\": {\"saveMode\": 0},\n"
    "  \"specifications\": [{\"state\": true, \"profileName\": \"response.sim\",\n"
    "   \"name\": \"HighCutoff(V(out),3)\"}]},\n"
    " \"smoke\": {\"settings\": {\"settings\": {\"DerateType\": \"0\"}}},\n"
    " \"parametricPlot\": {\"parameters\": [{\"state\": 1, \"refDes\": \"R1\", \"paramName\": \"r\",\n"
    "   \"sweepVariable\": \"outer\", \"sweepType\": 0, \"points\": \"5k,10k\"}],\n"
    "  \"specifications\": [{\"state\": 1, \"profileName\": \"response.sim\", \"name\": \"HighCutoff(V(out),3)\",\n"
    "   \"isMeasurement\": true}]}}\n";

struct Analysis {
  const char* run;   // the -Run switch
  const char* file;  // the data file, in a simulation profile's folder
  // Where the saved profile keeps the measurement's notes; empty for the
  // smoke check, whose failure standard error says.
  const char* notes;
  const char* says;
  // What it says when it cannot even start without a place to write (the
  // working copy written at its start is sealed with the data of the runs
  // so far, and the plotter writes its sweep table there first); null when
  // it starts.
  const char* notStarted = nullptr;
};

struct Loss {
  const char* what;
  std::function<void(const ExampleProfile& example, const std::string& folder, const std::string& file)> plant;
  const char* says;
};

// Where the runs write their data, and where a save keeps it.
constexpr const char* kRunsWrite = "filter.$xp-data";
constexpr const char* kSaveKeeps = "filter-data";

TEST(BatchRunData, AnAnalysisWhoseRunDataCannotBeKeptEndsTheBatchWithOne) {
  const Analysis analyses[] = {
      {"-Run:MonteCarlo", "response/mc.dat", "/monteCarlo/specifications/0/notes",
       "The Monte Carlo analysis ended with errors", "The Monte Carlo analysis could not be started"},
      {"-Run:PPLOT", "response/pp.dat", "/parametricPlot/specifications/0/notes",
       "The parametric sweep ended with errors", "The Parametric Plot analysis could not be started"},
      {"-Run:Smoke", "step/smoke.dat", "", "The check's results are not kept without its run's data.",
       "The Smoke analysis could not be started"},
  };
  const Loss link = {"a link for the data folder",
                     [](const ExampleProfile& example, const std::string& folder, const std::string&) {
                       fs::create_directories(example / "elsewhere");
                       fs::create_directory_symlink(example / "elsewhere", example / folder);
                     },
                     "it is a symbolic link, which Corvant does not write through"};
  const Loss fifoFolder = {"a FIFO for the data folder",
                           [](const ExampleProfile& example, const std::string& folder, const std::string&) {
                             ASSERT_EQ(::mkfifo((example / folder).c_str(), 0600), 0);
                           },
                           "a file stands where a folder is needed"};
  const Loss fifoFile = {"a FIFO for the data file",
                         [](const ExampleProfile& example, const std::string& folder, const std::string& file) {
                           fs::create_directories((example / folder / file).parent_path());
                           ASSERT_EQ(::mkfifo((example / folder / file).c_str(), 0600), 0);
                         },
                         "it is no regular file (a FIFO, a device or a socket)"};
  // The working data of a session that ended is the program's to remove
  // with all in it; only what stands in its place is someone else's.
  const std::pair<const char*, std::vector<Loss>> places[] = {{kRunsWrite, {link, fifoFolder}},
                                                              {kSaveKeeps, {link, fifoFile}}};
  for (const auto& [folder, losses] : places) {
    for (const Analysis& analysis : analyses) {
      for (const Loss& loss : losses) {
        SCOPED_TRACE(std::string(folder) + ": " + analysis.run + ", " + loss.what);
        ExampleProfile example(kKeepingProfile);
        corvant::testing::CopyExampleFiles("sallen_key", fs::path(example.Path()).parent_path(),
                                           {"step.sim", "step.vtl"});
        loss.plant(example, folder, analysis.file);
        const ProgramRun run = RunProgram({QString::fromStdString(example.Path()), analysis.run, "-Exit"});
        EXPECT_EQ(run.exitCode, CCorvantApp::kExitFailed) << run.errors;
        EXPECT_NE(run.errors.find(loss.says), std::string::npos) << run.errors;
        if (folder == kSaveKeeps) {
          // The runs kept their data; the save could not keep it, so it did
          // not happen, and left the profile and what stands there as they were.
          EXPECT_NE(run.errors.find("The profile was not saved; it and its saved data stay as they were."),
                    std::string::npos)
              << run.errors;
          EXPECT_EQ(example.Text(), kKeepingProfile);
          EXPECT_TRUE(fs::is_symlink(example / kSaveKeeps) || fs::is_fifo(example / kSaveKeeps / analysis.file));
          EXPECT_TRUE(!fs::exists(example / "elsewhere") || fs::is_empty(example / "elsewhere"));
          continue;
        }
        EXPECT_TRUE(fs::is_symlink(example / kRunsWrite) || fs::is_fifo(example / kRunsWrite));
        EXPECT_TRUE(!fs::exists(example / "elsewhere") || fs::is_empty(example / "elsewhere"));
        if (analysis.notStarted) {
          EXPECT_NE(run.errors.find(analysis.notStarted), std::string::npos) << run.errors;
          continue;
        }
        EXPECT_NE(run.errors.find(analysis.says), std::string::npos) << run.errors;
        if (*analysis.notes == '\0') continue;
        const nlohmann::json saved = nlohmann::json::parse(example.Text(), nullptr, false);
        ASSERT_FALSE(saved.is_discarded());
        const nlohmann::json::json_pointer notes(analysis.notes);
        ASSERT_TRUE(saved.contains(notes)) << saved.dump(1);
        EXPECT_NE(saved[notes].get<std::string>().find("the runs' data could not be kept"), std::string::npos)
            << saved[notes];
      }
    }
  }
}

}  // namespace
}  // namespace corvant::app::testing
