#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32/PathName.h"
#include "server/profile/ProfilePaths.h"
#include "server/profile/RunDataFolders.h"

namespace corvant::server {
namespace {

// What the program does to a path before it hands it back: "/" becomes "\".
std::string Backslashed(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// The sweep table is written into the working data; a save puts it beside the profile.
TEST(ProfilePaths, EachKindNamesItsFileBesideTheProfile) {
  struct Case {
    int kind;
    const char* path;
  };
  const Case cases[] = {{1, "/d/filter.cir"},     {3, "/d/run1.opt"},        {5, "/d/filter.cir"},
                        {6, "/d/run1.opt.log"},   {7, "/d/run1.monte.log"},  {8, "/d/run1.sens.log"},
                        {9, "/d/run1.smoke.log"}, {10, "/d/run1.pplot.log"}, {11, "/d/run1.$xp-data/run1.tbl"}};
  for (const Case& c : cases) {
    std::string path;
    ASSERT_TRUE(ProfileFilePath("/d/run1.$xp", "/d/filter.cir", c.kind, path)) << c.kind;
    EXPECT_EQ(path, c.path) << c.kind;
  }
  std::string path = "untouched";
  for (int kind : {0, 2, 4, 12, -1}) EXPECT_FALSE(ProfileFilePath("/d/run1.$xp", "/d/filter.cir", kind, path));
  EXPECT_FALSE(ProfileFilePath("/d/run1.$xp", "", 1, path)) << "no design, no netlist";
  EXPECT_EQ(path, "untouched");
}

// Profiles of one folder whose names share a stem ("f.qxp" beside "f.v2",
// an editor's "f.qxp~") keep files of their own; a ".qxp" profile keeps the
// names it always had, and its working copy names what the profile names.
TEST(ProfilePaths, EveryProfileOfAFolderHasABaseOfItsOwn) {
  struct Case {
    const char* profile;
    const char* workingCopy;
    const char* dataFolder;
    const char* sensitivityLog;
  };
  const Case cases[] = {
      {"/d/f.qxp", "/d/f.$xp", "/d/f-data", "/d/f.sens.log"},
      {"/d/F.QXP", "/d/F.$xp", "/d/F-data", "/d/F.sens.log"},
      {"/d/f.v2", "/d/f.v2.$xp", "/d/f.v2-data", "/d/f.v2.sens.log"},
      {"/d/f.json", "/d/f.json.$xp", "/d/f.json-data", "/d/f.json.sens.log"},
      {"/d/f.qxp~", "/d/f.qxp~.$xp", "/d/f.qxp~-data", "/d/f.qxp~.sens.log"},
      {"/d/f", "/d/f.$xp", "/d/f-data", "/d/f.sens.log"},
      {"/d/f.v2.qxp", "/d/f.v2.$xp", "/d/f.v2-data", "/d/f.v2.sens.log"},
      {"/d/.qxp", "/d/.qxp.$xp", "/d/.qxp-data", "/d/.qxp.sens.log"},
      {"/d/.qxp.qxp", "/d/.qxp.$xp", "/d/.qxp-data", "/d/.qxp.sens.log"},
      {"f.qxp", "f.$xp", "f-data", "f.sens.log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    EXPECT_EQ(WorkingCopyPath(c.profile), c.workingCopy);
    // The profile, its working copy and a private copy of it (named as the
    // working copy, elsewhere) give the profile's names.
    for (const std::string& path : {std::string(c.profile), WorkingCopyPath(c.profile), Backslashed(c.profile)}) {
      EXPECT_EQ(DataFolder(path), c.dataFolder) << path;
      EXPECT_EQ(WorkingDataFolder(path), std::string(c.workingCopy) + "-data") << path;
      std::string log;
      ASSERT_TRUE(ProfileFilePath(path, "", kSensitivityLogFile, log));
      EXPECT_EQ(log, c.sensitivityLog) << path;
    }
  }
}

// The only names whose files are one: "N" and "N.qxp" in each case.
TEST(ProfilePaths, TheNamesThatShareABaseAreTheNameWithoutAndWithTheExtension) {
  const std::vector<std::string> sharing = ProfilesSharingBase("/d/f.v2");
  EXPECT_EQ(sharing.size(), 8u);
  for (const char* name : {"/d/f.v2.qxp", "/d/f.v2.QXP", "/d/f.v2.qXp"})
    EXPECT_NE(std::find(sharing.begin(), sharing.end(), name), sharing.end()) << name;
  const std::vector<std::string> ofProfile = ProfilesSharingBase("/d/f.Qxp");
  EXPECT_EQ(ofProfile.size(), 8u);
  for (const char* name : {"/d/f", "/d/f.qxp"})
    EXPECT_NE(std::find(ofProfile.begin(), ofProfile.end(), name), ofProfile.end()) << name;
  EXPECT_EQ(std::find(ofProfile.begin(), ofProfile.end(), "/d/f.Qxp"), ofProfile.end());
  EXPECT_TRUE(IsWorkingCopyName("/d/f.$xp"));
  EXPECT_TRUE(ProfilesSharingBase("/d/f.$xp").empty());
  EXPECT_FALSE(IsWorkingCopyName("/d/.$xp.qxp"));
  EXPECT_TRUE(HasProfileExtension("/d/f.QxP"));
  EXPECT_FALSE(HasProfileExtension("/d/.qxp"));
  EXPECT_FALSE(HasProfileExtension("/d/f.qxp~"));
}

TEST(ProfilePaths, AProfileGivenWithBackslashesNamesTheSameFiles) {
  std::string forward, backward;
  ASSERT_TRUE(ProfileFilePath("/d/run1.$xp", "", 6, forward));
  ASSERT_TRUE(ProfileFilePath("\\d\\run1.$xp", "", 6, backward));
  EXPECT_EQ(forward, backward);
}

TEST(ProfilePaths, DataFoldersSurviveTheProgramsSeparatorConversion) {
  std::string directory;
  ASSERT_TRUE(SimulationDataDirectory(DataFolder("/d/run1.$xp"), "TRAN.sim", directory));
  EXPECT_EQ(directory, "/d/run1-data/tran");
  std::string same;
  ASSERT_TRUE(SimulationDataDirectory(DataFolder("/d/run1.$xp"), "tran", same));
  EXPECT_EQ(same, directory) << "a profile named with or without its extension has one folder";

  std::string file;
  ASSERT_TRUE(DataFilePath(Backslashed(directory), "opt.dat", file));
  EXPECT_EQ(file, "/d/run1-data/tran/opt.dat");
  EXPECT_EQ(platform::ToNativePath(Backslashed(file)), file);
}

TEST(ProfilePaths, NamesThatWouldLeaveTheDataFolderAreRefused) {
  std::string out;
  for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b"}) {
    EXPECT_FALSE(SimulationDataDirectory("/d/run1-data", name, out)) << name;
    EXPECT_FALSE(DataFilePath("/d/run1-data/tran", name, out)) << name;
  }
  EXPECT_FALSE(DataFilePath("", "opt.dat", out));
}

}  // namespace
}  // namespace corvant::server
