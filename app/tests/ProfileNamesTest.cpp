// Profiles whose names share a stem, side by side in one folder, in batch
// runs: each keeps its own working copy, data folder and logs, and none
// takes another's content; where two names would share their files, or a
// name is a working copy's, the open is refused with why.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/document/ProfileLock.h"
#include "app/start/CorvantApp.h"
#include "app/tests/ProgramRuns.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

// A short Monte Carlo analysis whose runs follow the seed.
std::string MonteCarloProfile(int seed) {
  return "{\"format\": 1, \"design\": \"sallen_key.cir\", \"simulationProfiles\": [\"response.sim\"],\n"
         " \"monteCarlo\": {\"settings\": {\"numOfRuns\": \"3\", \"seed\": \"" +
         std::to_string(seed) +
         "\"}, \"specifications\": [{\"state\": true,\n"
         "  \"profileName\": \"response.sim\", \"name\": \"HighCutoff(V(out),3)\"}]}}\n";
}

bool Mentions(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// "f.qxp" beside "f.v2", "f.json", an editor's "f.qxp~" and ".qxp", with the
// working copy "f.qxp" left behind: each batch works on its own profile,
// and its runs and logs go to files of its own.
TEST(ProfileNames, ProfilesWhoseNamesShareAStemKeepFilesOfTheirOwn) {
  struct Case {
    const char* profile;
    const char* base;  // what the files kept for it are named from
  };
  const Case cases[] = {{"filter.v2", "filter.v2"},
                        {"filter.json", "filter.json"},
                        {"filter.qxp~", "filter.qxp~"},
                        {".qxp", ".qxp"},
                        {"filter.qxp", "filter"}};
  ExampleProfile example(MonteCarloProfile(1));
  const std::string leftBehind = MonteCarloProfile(99);
  example.WriteFile("filter.$xp", leftBehind);
  int seed = 1;
  for (const Case& c : cases) example.WriteFile(c.profile, MonteCarloProfile(seed++));
  std::set<std::string> runs;
  seed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    const std::string own = MonteCarloProfile(seed++);
    const fs::path profile = example / c.profile;
    const ProgramRun run = RunProgram({QString::fromStdString(profile.string()), "-Run:MonteCarlo", "-Exit"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(Mentions(run.errors, "Monte Carlo analysis completed")) << run.errors;
    const std::string saved = corvant::testing::ReadFile(profile);
    EXPECT_TRUE(Mentions(saved, "\"seed\": \"" + std::to_string(seed - 1) + "\"")) << saved;
    EXPECT_EQ(corvant::testing::ReadFile(profile.string() + ".bak"), own);
    EXPECT_FALSE(fs::exists(example / (std::string(c.base) + ".$xp")));
    EXPECT_TRUE(Mentions(corvant::testing::ReadFile(example / (std::string(c.base) + ".monte.log")),
                         "Monte Carlo analysis completed"));
    const fs::path data = example / (std::string(c.base) + "-data") / "response" / "mc.dat";
    ASSERT_TRUE(fs::exists(data));
    runs.insert(corvant::testing::ReadFile(data));
    // The ".qxp" profile's own working copy stays the user's until its own
    // batch keeps it aside.
    if (std::string(c.profile) != "filter.qxp")
      EXPECT_EQ(corvant::testing::ReadFile(example / "filter.$xp"), leftBehind);
  }
  EXPECT_EQ(runs.size(), std::size(cases)) << "every profile's runs in a data folder of its own";
  EXPECT_EQ(corvant::testing::ReadFile(example / "filter.recovered.qxp"), leftBehind);
  EXPECT_FALSE(fs::exists(example / ".$xp.monte.log"));
}

// Two names whose files would be one ("N" beside "N.qxp", "N.QXP" beside
// "N.qxp", "N.qxp" while "N" is open), and a name that is a working copy's,
// are refused before anything is made, with why; the profiles stay as they
// were.
TEST(ProfileNames, AProfileWhoseFilesWouldBeAnothersIsRefusedWithWhy) {
  struct Case {
    const char* what;
    const char* opened;
    const char* beside;
    const char* says;
  };
  const std::string lock = "user=someone\nhost=" + ProfileLock::ThisProcess().host + "\nprocess=1\nstarted=0\n";
  const Case cases[] = {
      {"a name beside the same name with .qxp", "filter.v2", "filter.v2.qxp",
       "The profiles filter.v2 and filter.v2.qxp beside it would share their working copy filter.v2.$xp, their data "
       "folder filter.v2-data and their logs: rename filter.v2 to open it."},
      {"a .qxp name while the name without it is open", "filter.v2.qxp", "filter.v2.lock",
       "The profiles filter.v2.qxp and filter.v2 beside it would share their working copy filter.v2.$xp, their data "
       "folder filter.v2-data and their logs, and filter.v2 is open: close it, or rename one of them, to open "
       "filter.v2.qxp."},
      {"a .qxp name in another case beside it", "filter.QXP", nullptr,
       "The profiles filter.QXP and filter.qxp beside it would share their working copy filter.$xp, their data "
       "folder filter-data and their logs: rename filter.QXP to open it."},
      {"a working copy's name", "filter.$xp", nullptr,
       "The profile name filter.$xp ends in .$xp, as the working copies of Corvant's profiles do"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExampleProfile example;
    example.WriteFile(c.opened, ExampleProfile::kText);
    if (c.beside) example.WriteFile(c.beside, std::string(c.beside).ends_with(".lock") ? lock : ExampleProfile::kText);
    const ProgramRun run =
        RunProgram({QString::fromStdString((example / c.opened).string()), "-Run:Sensitivity", "-Exit"});
    EXPECT_EQ(run.exitCode, CCorvantApp::kExitUsage) << run.errors;
    EXPECT_TRUE(Mentions(run.errors, c.says)) << run.errors;
    EXPECT_FALSE(Mentions(run.errors, "Sensitivity analysis")) << run.errors;
    EXPECT_EQ(corvant::testing::ReadFile(example / c.opened), ExampleProfile::kText);
    EXPECT_FALSE(fs::exists(example / "filter.v2.$xp"));
    EXPECT_FALSE(fs::exists(example / (std::string(c.opened) + ".bak")));
  }
}

}  // namespace
}  // namespace corvant::app::testing
