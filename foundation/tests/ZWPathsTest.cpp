/*
 * Tests three path helpers. CZWSplitPath breaks a path into drive, folder, name and extension.
 * CZWSearchPath looks for a file name in a semicolon-separated list of folders or in a standard
 * order. CZWDirSet changes the working folder for its lifetime. The search and folder tests run
 * inside a fresh temporary folder that becomes the working folder, so relative names, Here() and
 * At() refer to it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/system/ZWDirSet.h"
#include "foundation/system/ZWSearchPath.h"
#include "foundation/system/ZWSplitPath.h"
#include "platform/testing/Sandbox.h"

namespace {

namespace fs = std::filesystem;
using corvant::testing::TempDir;

TEST(CZWSplitPath, SplitsAWindowsPathAndComposesItsParts) {
  // Dir keeps both its leading and trailing backslash and Ext keeps its dot, so drive, dir, name
  // and ext joined together rebuild the path.
  CZWSplitPath parts("D:\\a\\b.txt");
  EXPECT_STREQ(parts.GetDrive(), "D:");
  EXPECT_STREQ(parts.GetDir(), "\\a\\");
  EXPECT_STREQ(parts.GetName(), "b");
  EXPECT_STREQ(parts.GetExt(), ".txt");
  EXPECT_EQ(parts.GetDriveDir(), "D:\\a\\");
  EXPECT_EQ(parts.GetNameExt(), "b.txt");
  EXPECT_EQ(parts.GetPathNoExt(), "D:\\a\\b");
  EXPECT_EQ(parts.GetFullPath(), "D:\\a\\b.txt");
}

TEST(CZWSplitPath, ANullPathLeavesEverythingEmpty) {
  CZWSplitPath parts(nullptr);
  EXPECT_STREQ(parts.GetDrive(), "");
  EXPECT_STREQ(parts.GetExt(), "");
  EXPECT_TRUE(parts.GetFullPath().IsEmpty());
  EXPECT_TRUE(parts.GetDriveDir().IsEmpty());
}

// Runs each test in its own folder and goes back afterwards.
class InTempFolder : public ::testing::Test {
 protected:
  // previous_ is captured in the initializer before the body switches folders. The destructor
  // switches back while dir_ still exists, since members are destroyed only after the destructor
  // body.
  InTempFolder() : previous_(fs::current_path()) { fs::current_path(dir_.Path()); }
  ~InTempFolder() override { fs::current_path(previous_); }
  std::string Here() const { return fs::current_path().string(); }
  std::string At(const char* name) const { return (fs::current_path() / name).string(); }

  TempDir dir_;
  fs::path previous_;
};

using CZWSearchPathTest = InTempFolder;

TEST_F(CZWSearchPathTest, FindsAFileInTheSecondOfTheQuotedFolders) {
  dir_.WriteFile("first/other.dat", "");
  dir_.WriteFile("second/table.dat", "");
  CZWSearchPath search;
  // Folders in the list may be quoted. The found folder is reported with a trailing slash and
  // joined to the name with "/".
  search.m_strPathList = ("\"" + At("first") + "\";\"" + At("second") + "\"").c_str();
  ASSERT_TRUE(search.Find("table.dat"));
  EXPECT_EQ(search.GetFullPath(), (At("second") + "/table.dat").c_str());
  EXPECT_EQ(search.GetFolder(), (At("second") + "/").c_str());
  EXPECT_EQ(search.GetNameExt(), "table.dat");
}

TEST_F(CZWSearchPathTest, AnEmptyListOrTheSystemOrderFlagSearchesTheStandardOrder) {
  dir_.WriteFile("here.dat", "");
  CZWSearchPath empty;
  ASSERT_TRUE(empty.Find("here.dat"));
  EXPECT_EQ(empty.GetFullPath(), (Here() + "/here.dat").c_str());

  // TRUE adds the standard order, which includes the working folder, so the file is found even
  // though the list names a missing folder; without TRUE only the list is searched.
  CZWSearchPath system(TRUE);
  system.m_strPathList = At("nowhere").c_str();
  EXPECT_TRUE(system.Find("here.dat"));
  CZWSearchPath listOnly;
  listOnly.m_strPathList = At("nowhere").c_str();
  EXPECT_FALSE(listOnly.Find("here.dat"));
}

TEST_F(CZWSearchPathTest, AFailedSearchEmptiesTheResults) {
  dir_.WriteFile("lib/a.dat", "");
  CZWSearchPath search;
  search.m_strPathList = At("lib").c_str();
  ASSERT_TRUE(search.Find("a.dat"));
  // A failed Find clears the previous hit's path, folder and name instead of leaving them.
  EXPECT_FALSE(search.Find("b.dat"));
  EXPECT_TRUE(search.GetFullPath().IsEmpty());
  EXPECT_TRUE(search.GetFolder().IsEmpty());
  EXPECT_TRUE(search.GetNameExt().IsEmpty());
  EXPECT_FALSE(search.Find(nullptr));
}

using CZWDirSetTest = InTempFolder;

TEST_F(CZWDirSetTest, AFilePathSwitchesToItsFolderUntilTheScopeEnds) {
  std::string start = Here();
  fs::create_directories("designs/sub");
  {
    // Given a file path, CZWDirSet enters the file's folder, and leaving the scope returns to the
    // starting folder.
    CZWDirSet scope((At("designs/sub") + "/profile.qxp").c_str());
    EXPECT_EQ(Here(), start + "/designs/sub");
  }
  EXPECT_EQ(Here(), start);
}

TEST_F(CZWDirSetTest, AnExistingFolderWithADotIsEnteredItself) {
  std::string start = Here();
  fs::create_directories("v1.2/inner");
  {
    // "v1.2" has a dot, but because it is an existing folder it is entered itself rather than read
    // as a file name.
    CZWDirSet scope("v1.2");
    EXPECT_EQ(Here(), start + "/v1.2");
  }
  {
    fs::current_path("v1.2/inner");
    CZWDirSet up("..");
    EXPECT_EQ(Here(), start + "/v1.2");
    // Restore returns early to the folder in effect when the object was made, and leaving the
    // scope afterwards changes nothing further.
    EXPECT_TRUE(up.Restore());
    EXPECT_EQ(Here(), start + "/v1.2/inner");
  }
  EXPECT_EQ(Here(), start + "/v1.2/inner");
}

TEST_F(CZWDirSetTest, AFolderWithoutADotIsEnteredAndAnEmptyOneSwitchesNothing) {
  std::string start = Here();
  fs::create_directory("plain");
  {
    CZWDirSet scope("plain");
    EXPECT_EQ(Here(), start + "/plain");
  }
  // An empty path changes no folder, and Restore still reports success.
  CZWDirSet nothing("");
  EXPECT_EQ(Here(), start);
  EXPECT_TRUE(nothing.Restore());
}

}  // namespace
