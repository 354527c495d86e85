// Batch runs, each in a process of its own, of analyses whose runs' data
// cannot be kept beside the profile: a link or a FIFO stands where the data
// folder or a data file goes. The batch ends with 1, standard error says
// why, and the profile the batch saves says beside each measurement that
// the runs' data were not kept.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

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
  const char* run;       // the -Run switch
  const char* dataPath;  // the data file, in the profile's folder
  // Where the saved profile keeps the measurement's notes; empty for the
  // smoke check, whose failure standard error says.
  const char* notes;
  const char* says;
};

struct Loss {
  const char* what;
  std::function<void(const ExampleProfile& example, const std::string& dataPath)> plant;
  const char* says;
};

TEST(BatchRunData, AnAnalysisWhoseRunDataCannotBeKeptEndsTheBatchWithOne) {
  const Analysis analyses[] = {
      {"-Run:MonteCarlo", "filter-data/response/mc.dat", "/monteCarlo/specifications/0/notes",
       "The Monte Carlo analysis ended with errors"},
      {"-Run:PPLOT", "filter-data/response/pp.dat", "/parametricPlot/specifications/0/notes",
       "The parametric sweep ended with errors"},
      {"-Run:Smoke", "filter-data/step/smoke.dat", "",
       "The check's results are not kept without its run's data."},
  };
  const Loss losses[] = {
      {"a link for the data folder",
       [](const ExampleProfile& example, const std::string&) {
         fs::create_directories(example / "elsewhere");
         fs::create_directory_symlink(example / "elsewhere", example / "filter-data");
       },
       "it is a symbolic link, which Corvant does not write through"},
      {"a FIFO for the data file",
       [](const ExampleProfile& example, const std::string& dataPath) {
         fs::create_directories((example / dataPath).parent_path());
         ASSERT_EQ(::mkfifo((example / dataPath).c_str(), 0600), 0);
       },
       "it is no regular file (a FIFO, a device or a socket)"},
  };
  for (const Analysis& analysis : analyses) {
    for (const Loss& loss : losses) {
      SCOPED_TRACE(std::string(analysis.run) + ", " + loss.what);
      ExampleProfile example(kKeepingProfile);
      corvant::testing::CopyExampleFiles("sallen_key", fs::path(example.Path()).parent_path(),
                                         {"step.sim", "step.vtl"});
      loss.plant(example, analysis.dataPath);
      const ProgramRun run = RunProgram({QString::fromStdString(example.Path()), analysis.run, "-Exit"});
      EXPECT_EQ(run.exitCode, CCorvantApp::kExitFailed) << run.errors;
      EXPECT_NE(run.errors.find(loss.says), std::string::npos) << run.errors;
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

}  // namespace
}  // namespace corvant::app::testing
