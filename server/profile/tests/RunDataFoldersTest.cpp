// Where a read of run data finds the file: this session's runs' in the
// working data first, then the last save's, unless a run of this session
// removed it; never through a link in the saved folder's places.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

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

}  // namespace
}  // namespace corvant::server
