// Batch smoke runs of the filter whose settings choose "Derating File"
// without a file the list can give: each is refused, naming the setting at
// fault, rather than checked without derating or against the first file,
// and the profile the batch saves keeps the settings as they were written.

#include <gtest/gtest.h>

#include <filesystem>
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

using Settings = std::vector<std::pair<std::string, std::string>>;

std::string ProfileWith(const Settings& settings) {
  nlohmann::json smoke = nlohmann::json::object();
  for (const auto& [key, value] : settings) smoke[key] = value;
  const nlohmann::json profile = {{"format", 1},
                                  {"design", "sallen_key.cir"},
                                  {"simulationProfiles", {"step.sim"}},
                                  {"smoke", {{"settings", {{"settings", smoke}}}}}};
  return profile.dump(1);
}

TEST(BatchSmokeDerating, DeratingFileWithoutAUsableFileIsRefusedNamingTheSettingAndSavedAsWritten) {
  struct Case {
    Settings settings;
    const char* says;
  };
  const Case cases[] = {
      {{{"DerateType", "2"}}, "(DerateType 2), and the list is empty"},
      {{{"DerateType", "2"}, {"CustomFileCount", "-1"}, {"CustomFile0", "half.drt"}},
       "The smoke setting CustomFileCount is \"-1\""},
      {{{"DerateType", "2"}, {"CustomFileCount", "1"}, {"CustomFile0", ""}}, "The smoke setting CustomFile0 is empty"},
      {{{"DerateType", "2"}, {"SelectedFileIndex", "5"}, {"CustomFileCount", "1"}, {"CustomFile0", "half.drt"}},
       "The smoke setting SelectedFileIndex is \"5\""},
      {{{"DerateType", "2"}, {"SelectedFileIndex", "abc"}, {"CustomFileCount", "1"}, {"CustomFile0", "half.drt"}},
       "The smoke setting SelectedFileIndex is \"abc\""},
      {{{"DerateType", "2"}, {"CustomFileCount", "9"}, {"CustomFile0", "half.drt"}},
       "The smoke setting CustomFileCount is \"9\", and the list has no CustomFile1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    ExampleProfile example(ProfileWith(c.settings));
    corvant::testing::CopyExampleFiles("sallen_key", fs::path(example.Path()).parent_path(), {"step.sim", "step.vtl"});
    example.WriteFile("half.drt",
                      "(\"FILE_TYPE\" \"Derate File\"\n  (\"RES\" (\"Category\" \"RES\") (\"PDM\" \"0.5\")))\n");
    const ProgramRun run = RunProgram({QString::fromStdString(example.Path()), "-Run:Smoke",
                                       QString::fromStdString("-Output:" + (example / "o.txt").string()), "-Exit"});
    EXPECT_EQ(run.exitCode, CCorvantApp::kExitFailed) << run.errors;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(example / "filter-data" / "step" / "smoke.dat")) << "nothing was checked";
    const nlohmann::json saved = nlohmann::json::parse(example.Text(), nullptr, false);
    ASSERT_FALSE(saved.is_discarded());
    const nlohmann::json::json_pointer settings("/smoke/settings/settings");
    ASSERT_TRUE(saved.contains(settings)) << saved.dump(1);
    for (const auto& [key, value] : c.settings) {
      EXPECT_EQ(saved[settings].value(key, "(missing)"), value) << key;
    }
  }
}

// A derate file the list names that cannot be read as one is named with
// why, on one line that goes on to its end: a loop of links is no missing
// file, an editor's "Unicode" no stray byte, and a NUL in a value cuts
// nothing short.
TEST(BatchSmokeDerating, ADerateFileThatCannotBeReadIsNamedWithWhy) {
  struct Case {
    const char* what;
    std::string text;  // empty: the file is a link in a loop
    std::string says;
  };
  const std::string head = "(\"FILE_TYPE\" \"Derate File\"\n";
  const Case cases[] = {
      {"a loop of links", "", " cannot be read: its symbolic links lead round in a loop."},
      {"saved as UTF-16", std::string("\xff\xfe(\0\"\0F\0", 8), ", line 1: the file is UTF-16, not UTF-8: save it as UTF-8."},
      {"a NUL in a value", head + " (\"RES\" (\"Category\" \"RES\") (\"PDM\" \"0." + std::string(1, '\0') + "5\")))\n",
       ", line 2: the factor \"PDM\" of the derate type \"RES\" is \"0.\\x005\", not a number of zero or more."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExampleProfile example(ProfileWith({{"DerateType", "2"}, {"CustomFileCount", "1"}, {"CustomFile0", "own.drt"}}));
    corvant::testing::CopyExampleFiles("sallen_key", fs::path(example.Path()).parent_path(), {"step.sim", "step.vtl"});
    const fs::path file = example / "own.drt";
    if (c.text.empty()) {
      fs::create_symlink("other.drt", file);
      fs::create_symlink("own.drt", example / "other.drt");
    } else {
      example.WriteFile("own.drt", c.text);
    }
    const ProgramRun run = RunProgram({QString::fromStdString(example.Path()), "-Run:Smoke", "-Exit:NoSave"});
    EXPECT_EQ(run.exitCode, CCorvantApp::kExitFailed) << run.errors;
    EXPECT_NE(run.errors.find("The derate file " + file.string() + c.says), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find('\0'), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(example / "filter-data" / "step" / "smoke.dat")) << "nothing was checked";
  }
}

}  // namespace
}  // namespace corvant::app::testing
