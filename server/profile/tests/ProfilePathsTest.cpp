#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/win32/PathName.h"
#include "server/profile/ProfilePaths.h"

namespace corvant::server {
namespace {

// What the program does to a path before it hands it back: "/" becomes "\".
std::string Backslashed(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

TEST(ProfilePaths, EachKindNamesItsFileBesideTheProfile) {
  struct Case {
    int kind;
    const char* path;
  };
  const Case cases[] = {{1, "/d/filter.cir"},     {3, "/d/run1.opt"},        {5, "/d/filter.cir"},
                        {6, "/d/run1.opt.log"},   {7, "/d/run1.monte.log"},  {8, "/d/run1.sens.log"},
                        {9, "/d/run1.smoke.log"}, {10, "/d/run1.pplot.log"}, {11, "/d/run1.tbl"}};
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

TEST(ProfilePaths, AProfileGivenWithBackslashesNamesTheSameFiles) {
  std::string forward, backward;
  ASSERT_TRUE(ProfileFilePath("/d/run1.$xp", "", 6, forward));
  ASSERT_TRUE(ProfileFilePath("\\d\\run1.$xp", "", 6, backward));
  EXPECT_EQ(forward, backward);
}

TEST(ProfilePaths, DataFoldersSurviveTheProgramsSeparatorConversion) {
  std::string directory;
  ASSERT_TRUE(DataDirectory("/d/run1.$xp", "TRAN.sim", directory));
  EXPECT_EQ(directory, "/d/run1-data/tran");
  std::string same;
  ASSERT_TRUE(DataDirectory("/d/run1.$xp", "tran", same));
  EXPECT_EQ(same, directory) << "a profile named with or without its extension has one folder";

  std::string file;
  ASSERT_TRUE(DataFilePath(Backslashed(directory), "opt.dat", file));
  EXPECT_EQ(file, "/d/run1-data/tran/opt.dat");
  EXPECT_EQ(platform::ToNativePath(Backslashed(file)), file);
}

TEST(ProfilePaths, NamesThatWouldLeaveTheDataFolderAreRefused) {
  std::string out;
  for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b"}) {
    EXPECT_FALSE(DataDirectory("/d/run1.$xp", name, out)) << name;
    EXPECT_FALSE(DataFilePath("/d/run1-data/tran", name, out)) << name;
  }
  EXPECT_FALSE(DataFilePath("", "opt.dat", out));
}

}  // namespace
}  // namespace corvant::server
