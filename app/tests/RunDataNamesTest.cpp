// Batch runs, each in a process of its own, on a copy of the filter example,
// then the profile opened again: the data the runs keep is saved beside the
// profile under a name of its simulation profile's own, whatever that name
// begins with; a list that names one simulation profile twice is refused
// before anything runs; the saved smoke record names the data where the
// save put it; and the data files and folders have the profile's access.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/start/CorvantApp.h"
#include "app/tests/ProgramRuns.h"
#include "platform/testing/Examples.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

// A Monte Carlo analysis of a few runs of the simulation profile, keeping
// their data, and the profile's smoke check of its transient profile.
std::string KeepingProfile(const std::string& simulationProfiles, const std::string& measured) {
  return "{\"format\": 1, \"design\": \"sallen_key.cir\", \"simulationProfiles\": [" + simulationProfiles +
         "],\n \"monteCarlo\": {\"settings\": {\"numOfRuns\": \"3\", \"seed\": \"1\"},\n"
         "  \"dataCollection\": {\"saveMode\": 0},\n"
         "  \"specifications\": [{\"state\": true, \"profileName\": \"" + measured +
         "\", \"name\": \"HighCutoff(V(out),3)\"}]},\n"
         " \"smoke\": {\"settings\": {\"settings\": {\"DerateType\": \"0\"}}}}\n";
}

nlohmann::json Saved(const ExampleProfile& example) {
  return nlohmann::json::parse(example.Text(), nullptr, false);
}

unsigned ModeOf(const fs::path& path) {
  struct stat entry {};
  return ::lstat(path.c_str(), &entry) == 0 ? entry.st_mode & 07777 : 0;
}

// A simulation profile whose name begins with a dot, ".named" the one the
// working data's seal has, runs, seals and saves as any other; its data
// is read again after the profile is opened anew.
TEST(RunDataNames, ASimulationProfileNamedWithALeadingDotIsSavedAndReadLikeAnyOther) {
  const std::pair<const char*, const char*> names[] = {{".hidden", "%2ehidden"}, {".named", "%2enamed"}};
  for (const auto& [name, folder] : names) {
    SCOPED_TRACE(name);
    const std::string file = std::string(name) + ".sim";
    ExampleProfile example(KeepingProfile("\"" + file + "\"", file));
    fs::copy_file(example / "response.sim", example / file);
    for (const char* run : {"-Run:MonteCarlo", "-Run"}) {
      SCOPED_TRACE(run);
      const ProgramRun first = RunProgram({QString::fromStdString(example.Path()), run, "-Exit"});
      // The smoke check of -Run finds no transient simulation profile.
      if (std::string(run) == "-Run:MonteCarlo") EXPECT_EQ(first.exitCode, 0) << first.errors;
      EXPECT_EQ(first.errors.find(".named.new"), std::string::npos) << first.errors;
      EXPECT_EQ(first.errors.find("could not be kept"), std::string::npos) << first.errors;
      const fs::path saved = example / "filter-data" / folder / "mc.dat";
      ASSERT_TRUE(fs::is_regular_file(saved)) << first.errors;
      EXPECT_FALSE(fs::exists(example / "filter.$xp-data"));
      EXPECT_FALSE(fs::exists(example / "filter-data" / name));
      const nlohmann::json profile = Saved(example);
      ASSERT_FALSE(profile.is_discarded());
      EXPECT_EQ(profile["monteCarlo"]["specifications"][0]["results"].size(), 3u) << profile.dump(1);

      // Opened anew, saved without a run: the saved runs are still the profile's.
      const auto size = fs::file_size(saved);
      const ProgramRun again = RunProgram({QString::fromStdString(example.Path()), "-Exit"});
      EXPECT_EQ(again.exitCode, 0) << again.errors;
      ASSERT_TRUE(fs::is_regular_file(saved));
      EXPECT_EQ(fs::file_size(saved), size);
    }
  }
}

// "response.sim" and "response" are one simulation profile: listed
// together, they would take each other's runs. The profile is refused at
// the open, naming both, and nothing runs or changes.
TEST(RunDataNames, AListNamingOneSimulationProfileTwiceIsRefusedNamingBoth) {
  ExampleProfile example(KeepingProfile("\"response.sim\", \"response\"", "response.sim"));
  const std::string before = example.Text();
  const ProgramRun run = RunProgram({QString::fromStdString(example.Path()), "-Run:MonteCarlo", "-Exit"});
  EXPECT_EQ(run.exitCode, CCorvantApp::kExitFailed) << run.errors;
  EXPECT_NE(run.errors.find("The simulation profiles response.sim and response are one simulation profile"),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(example.Text(), before);
  EXPECT_FALSE(fs::exists(example / "filter-data"));
  EXPECT_FALSE(fs::exists(example / "filter.$xp-data"));
  EXPECT_FALSE(fs::exists(example / "filter.qxp.bak"));
}

// The saved record of a smoke check names its data by its place in the
// profile's data folder, where the save put it, and still does once the
// profile is opened and saved again.
TEST(RunDataNames, TheSavedSmokeRecordNamesTheSavedData) {
  ExampleProfile example(KeepingProfile("\"response.sim\", \"step.sim\"", "response.sim"));
  corvant::testing::CopyExampleFiles("sallen_key", fs::path(example.Path()).parent_path(), {"step.sim", "step.vtl"});
  const ProgramRun run = RunProgram({QString::fromStdString(example.Path()), "-Run:Smoke", "-Exit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    const nlohmann::json profile = Saved(example);
    ASSERT_FALSE(profile.is_discarded());
    const nlohmann::json::json_pointer record("/smoke/engineState/dataFile");
    ASSERT_TRUE(profile.contains(record)) << profile.dump(1);
    EXPECT_EQ(profile[record], "step/smoke.dat");
    EXPECT_TRUE(fs::is_regular_file(example / "filter-data" / profile[record].get<std::string>()));
    const ProgramRun again = RunProgram({QString::fromStdString(example.Path()), "-Exit"});
    EXPECT_EQ(again.exitCode, 0) << again.errors;
  }
}

// The runs' data files and folders take the profile's access, as its other
// files do: a group's profile's runs are the group's, a private one's private.
TEST(RunDataNames, TheRunsDataTakeTheProfilesAccess) {
  struct Case {
    unsigned profile;
    unsigned file;
    unsigned folder;
  };
  for (const Case& c : {Case{0664, 0664, 0775}, Case{0640, 0640, 0750}, Case{0600, 0600, 0700}}) {
    SCOPED_TRACE(c.profile);
    ExampleProfile example(KeepingProfile("\"response.sim\", \"step.sim\"", "response.sim"));
    corvant::testing::CopyExampleFiles("sallen_key", fs::path(example.Path()).parent_path(),
                                       {"step.sim", "step.vtl"});
    fs::permissions(example.Path(), static_cast<fs::perms>(c.profile));
    const ProgramRun run =
        RunProgram({QString::fromStdString(example.Path()), "-Run:MonteCarlo", "-Run:Smoke", "-Exit"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(ModeOf(example.Path()), c.profile);
    for (const char* file : {"response/mc.dat", "step/smoke.dat"}) {
      SCOPED_TRACE(file);
      EXPECT_EQ(ModeOf(example / "filter-data" / file), c.file);
      EXPECT_EQ(ModeOf((example / "filter-data" / file).parent_path()), c.folder);
    }
    EXPECT_EQ(ModeOf(example / "filter-data"), c.folder);
  }
}

}  // namespace
}  // namespace corvant::app::testing
