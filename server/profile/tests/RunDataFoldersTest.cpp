// Where a read of run data finds the file: this session's runs' in the
// working data first, then the last save's, unless a run of this session
// removed it; never through a link in the saved folder's places.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/Sandbox.h"
#include "server/profile/ProfilePaths.h"
#include "server/profile/RunDataFolders.h"

namespace corvant::server {
namespace {

namespace fs = std::filesystem;

TEST(RunDataFolders, AReadTakesTheSessionsFileThenTheSavedOneUnlessTheSessionRemovedIt) {
  enum class Found { kWorking, kSaved, kNone };
  struct Case {
    const char* what;
    std::function<void(const corvant::testing::TempDir& folder)> plant;
    Found found;
  };
  const auto file = [](const char* name) {
    return [name](const corvant::testing::TempDir& folder) { folder.WriteFile(name, name); };
  };
  const auto both = [](std::function<void(const corvant::testing::TempDir&)> first,
                       std::function<void(const corvant::testing::TempDir&)> second) {
    return [first, second](const corvant::testing::TempDir& folder) {
      first(folder);
      second(folder);
    };
  };
  const auto savedLinkedAt = [](const char* place) {
    return [place](const corvant::testing::TempDir& folder) {
      folder.WriteFile("elsewhere/tran/mc.dat", "elsewhere");
      folder.WriteFile("elsewhere/mc.dat", "elsewhere");
      fs::create_directories((folder / place).parent_path());
      const fs::path target = std::string(place) == "f-data" ? folder / "elsewhere"
                              : std::string(place) == "f-data/tran" ? folder / "elsewhere"
                                                                    : folder / "elsewhere" / "mc.dat";
      fs::create_symlink(target, folder / place);
    };
  };
  const Case cases[] = {
      {"the session's", both(file("f.$xp-data/tran/mc.dat"), file("f-data/tran/mc.dat")), Found::kWorking},
      {"the saved one", file("f-data/tran/mc.dat"), Found::kSaved},
      {"removed by the session", both(file("f.$xp-data/tran/mc.dat.removed"), file("f-data/tran/mc.dat")),
       Found::kNone},
      {"removed, then written again",
       both(both(file("f.$xp-data/tran/mc.dat.removed"), file("f.$xp-data/tran/mc.dat")), file("f-data/tran/mc.dat")),
       Found::kWorking},
      {"another file removed", both(file("f.$xp-data/tran/opt.dat.removed"), file("f-data/tran/mc.dat")),
       Found::kSaved},
      {"none", [](const corvant::testing::TempDir&) {}, Found::kNone},
      {"the saved folder a link", savedLinkedAt("f-data"), Found::kNone},
      {"the simulation profile's saved folder a link", savedLinkedAt("f-data/tran"), Found::kNone},
      {"the saved file a link", savedLinkedAt("f-data/tran/mc.dat"), Found::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    corvant::testing::TempDir folder;
    c.plant(folder);
    const RunDataFolders folders = RunDataFoldersOf((folder / "f.$xp").string());
    EXPECT_EQ(folders.working, (folder / "f.$xp-data").string());
    EXPECT_EQ(folders.saved, (folder / "f-data").string());
    const fs::path working = folder / "f.$xp-data" / "tran" / "mc.dat";
    const fs::path saved = folder / "f-data" / "tran" / "mc.dat";
    std::string path;
    EXPECT_EQ(FindRunDataFile(folders, "Tran.sim", "mc.dat", path), c.found != Found::kNone);
    EXPECT_EQ(path, (c.found == Found::kSaved ? saved : working).string());
    // A simulation profile's folder of the working data, as the profile
    // object hands it out, leads to the same file.
    EXPECT_EQ(FindRunDataFileIn(folders, working.parent_path().string(), "mc.dat"), path);
  }
}

TEST(RunDataFolders, ACopyElsewhereReadsTheProfilesSavedFolderAndNamesAreChecked) {
  corvant::testing::TempDir folder;
  const fs::path saved = folder.WriteFile("project/f-data/tran/mc.dat", "saved");
  const RunDataFolders folders =
      RunDataFoldersOf((folder / "private" / "f.$xp").string(), (folder / "project" / "f-data").string());
  EXPECT_EQ(folders.working, (folder / "private" / "f.$xp-data").string());
  std::string path;
  EXPECT_TRUE(FindRunDataFile(folders, "tran", "mc.dat", path));
  EXPECT_EQ(path, saved.string());
  for (const auto& [profile, file] : {std::pair{"../tran", "mc.dat"}, {"tran", "../mc.dat"}, {"", "mc.dat"}}) {
    EXPECT_FALSE(FindRunDataFile(folders, profile, file, path)) << profile << " " << file;
    EXPECT_TRUE(path.empty());
  }
  // Any other folder is taken as it stands.
  EXPECT_EQ(FindRunDataFileIn(folders, (folder / "other").string(), "mc.dat"), (folder / "other" / "mc.dat").string());
  std::string removed;
  EXPECT_TRUE(IsRemovedRecord(RemovedRecordName("opt.dat"), removed));
  EXPECT_EQ(removed, "opt.dat");
  EXPECT_FALSE(IsRemovedRecord("opt.dat", removed));
  EXPECT_FALSE(IsRemovedRecord(".removed", removed));
}

// A simulation profile keeps its runs in one folder whichever of its names
// is given; the folders ordinary names have always had stay theirs, and no
// folder begins as the working data's own records do, nor do two names
// that are two simulation profiles share one.
TEST(RunDataFolders, EachSimulationProfileHasAFolderOfItsOwnThatNeverBeginsWithADot) {
  const std::pair<const char*, const char*> cases[] = {
      {"response.sim", "response"}, {"Response.SIM", "response"}, {"response", "response"},
      {"step.sim", "step"},         {"x.y.sim", "x.y"},            {"x.y", "x.y"},
      {".hidden.sim", "%2ehidden"}, {".hidden", "%2ehidden"},      {".named.sim", "%2enamed"},
      {"%2ehidden.sim", "%252ehidden"}, {"%x.sim", "%25x"},        {"..sim", "%2e"},
      {".sim", "%2esim"},           {"a%b.sim", "a%b"},
      {"", ""},                     {".", ""},                     {"..", ""},
      {"../x.sim", ""},             {"a/b.sim", ""},               {"a\\b.sim", ""},
  };
  for (const auto& [name, folder] : cases) {
    EXPECT_EQ(SimulationDataFolderName(name), folder) << name;
    std::string directory;
    EXPECT_EQ(SimulationDataDirectory("/d/f-data", name, directory), *folder != '\0') << name;
    if (*folder != '\0') EXPECT_EQ(directory, std::string("/d/f-data/") + folder) << name;
    EXPECT_NE(SimulationDataFolderName(name).rfind('.', 0), 0u) << name;
  }
  // Two escaped names and their plain look-alikes stay apart.
  EXPECT_NE(SimulationDataFolderName(".hidden.sim"), SimulationDataFolderName("%2ehidden.sim"));
}

// A list that names one simulation profile twice is refused naming both;
// two simulation profiles are kept apart, however alike their names.
TEST(RunDataFolders, AListNamingOneSimulationProfileTwiceIsRefusedNamingBoth) {
  struct Case {
    std::vector<std::string> list;
    const char* first;   // null when the list is taken
    const char* second;
  };
  const Case cases[] = {
      {{"response.sim", "response"}, "response.sim", "response"},
      {{"step.sim", "Response", "response.SIM"}, "Response", "response.SIM"},
      {{"x.y.sim", "x.y"}, "x.y.sim", "x.y"},
      {{".hidden.sim", ".hidden"}, ".hidden.sim", ".hidden"},
      {{"response.sim", "step.sim"}, nullptr, nullptr},
      {{"x.sim", "x.y.sim", "x.y.z"}, nullptr, nullptr},
      {{".hidden.sim", "%2ehidden.sim", "hidden.sim"}, nullptr, nullptr},
      {{}, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.list));
    std::string error;
    EXPECT_EQ(SimulationProfilesApart(c.list, error), c.first == nullptr);
    if (!c.first) {
      EXPECT_EQ(error, "");
      continue;
    }
    EXPECT_EQ(error.rfind(std::string("The simulation profiles ") + c.first + " and " + c.second + " are one", 0), 0u)
        << error;
    EXPECT_NE(error.find("(" + SimulationDataFolderName(c.second) + ")"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace corvant::server
