/*
 * Tests the installation library's C interface through the environment. Each test scopes its
 * changes with ScopedEnvironment, sets CORVANT_INSTALL_ROOT or HOME, and checks the root or the
 * search results against files written in a temporary folder. The helpers wrap the C calls: Root
 * runs nvsInit and frees the returned text, Context makes one shared search context, and TakeList
 * turns a returned null-terminated array into strings while freeing it.
 */
#include "platform/install/InstallLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/Sandbox.h"
#include "platform/win32/FileSystem.h"

namespace {

namespace fs = std::filesystem;
using corvant::testing::ScopedEnvironment;
using corvant::testing::TempDir;

// Calls nvsInit on every use, so that no test depends on another having run first. A null root
// comes back as "<null>" so that tests can compare it as text. The argv strings are static because
// nvsInit takes a non-const char**.
std::string Root() {
  static char program[] = "nvs_root.exe";
  static char* argv[] = {program, nullptr};
  int argc = 1;
  nvsInit(&argc, argv);
  std::unique_ptr<char, decltype(&std::free)> root(nvsGetInstallRoot(), &std::free);
  return root ? std::string(root.get()) : std::string("<null>");
}

csfHandle Context() {
  // The lambda runs once per process, so a failing csfInitialize is reported in whichever test
  // first calls Context.
  static csfHandle context = [] {
    csfHandle made = nullptr;
    EXPECT_EQ(csfInitialize(&made), 0);
    return made;
  }();
  return context;
}

std::vector<std::string> TakeList(char** list) {
  std::vector<std::string> texts;
  // Stops at the null slot that ends the list, and frees each text before the array, as the header
  // asks.
  for (char** entry = list; *entry; ++entry) {
    texts.emplace_back(*entry);
    std::free(*entry);
  }
  std::free(list);
  return texts;
}

TEST(InstallRoot, ComesFromTheSettingWithoutATrailingSeparator) {
  ScopedEnvironment env;
  TempDir dir;
  // The trailing "/" checks that the returned root drops it.
  corvant::platform::SetEnv("CORVANT_INSTALL_ROOT", dir.Path().string() + "/");
  EXPECT_EQ(Root(), dir.Path().string());
}

TEST(InstallRoot, IsNoneWhenTheSettingNamesNoFolder) {
  ScopedEnvironment env;
  TempDir dir;
  corvant::platform::SetEnv("CORVANT_INSTALL_ROOT", (dir / "missing").string());
  EXPECT_EQ(Root(), "<null>");
  corvant::platform::SetEnv("CORVANT_INSTALL_ROOT", "");
  EXPECT_EQ(Root(), "<null>");
}

TEST(InstallRoot, IsTheFolderAboveTheProgramsBinFolder) {
  ScopedEnvironment env;
  corvant::platform::UnsetEnv("CORVANT_INSTALL_ROOT");
  fs::path program = corvant::platform::ModuleFileName();
  // Without a bin folder above the test program the expected root would mean nothing, so the test
  // stops there.
  ASSERT_EQ(program.parent_path().filename(), "bin");
  EXPECT_EQ(Root(), program.parent_path().parent_path().string());
}

TEST(SetupSearch, FindsAPathBelowTheUsersSetupFolder) {
  ScopedEnvironment env;
  TempDir home;
  corvant::platform::SetEnv("HOME", home.Path().string());
  auto file = home.WriteFile("nvssetup/Prod/1.0/a.ini", "x");
  char buffer[2048] = "untouched";
  EXPECT_EQ(csfSearch(Context(), "Prod/1.0/a.ini", buffer, sizeof buffer), 0);
  EXPECT_EQ(std::string(buffer), file.string());
  EXPECT_NE(csfSearch(Context(), "Prod/1.0/b.ini", buffer, sizeof buffer), 0);
}

TEST(SetupSearch, ReportsAPathThatDoesNotFitAndNeverWritesPastTheBuffer) {
  ScopedEnvironment env;
  TempDir home;
  corvant::platform::SetEnv("HOME", home.Path().string());
  home.WriteFile("nvssetup/P/a.ini", "x");
  char buffer[8] = "1234567";
  // Any path under a temporary home is far longer than 7 characters, so the result is 2 and the
  // old contents must survive.
  EXPECT_EQ(csfSearch(Context(), "P/a.ini", buffer, sizeof buffer), 2);
  EXPECT_EQ(std::string(buffer), "1234567");
}

TEST(SetupSearch, FindsNothingWithoutAHomeFolder) {
  ScopedEnvironment env;
  corvant::platform::UnsetEnv("HOME");
  char buffer[64];
  EXPECT_EQ(csfSearch(Context(), "P/a.ini", buffer, sizeof buffer), 1);
  char** list = nullptr;
  // A missing home is no error: the status is 0 and the list is empty.
  ASSERT_EQ(csfFullSearchDirList(Context(), "a.ini", "nvssetup/P/1", "nvssetup/P", &list), 0);
  EXPECT_TRUE(TakeList(list).empty());
}

TEST(SetupSearch, ListsEveryMatchOfBothFoldersInOrder) {
  ScopedEnvironment env;
  TempDir home;
  corvant::platform::SetEnv("HOME", home.Path().string());
  auto inVersion = home.WriteFile("nvssetup/P/1/a.ini", "x");
  auto inProduct = home.WriteFile("nvssetup/P/a.ini", "x");
  char** list = nullptr;
  ASSERT_EQ(csfFullSearchDirList(Context(), "a.ini", "nvssetup/P/1", "nvssetup/P", &list), 0);
  // Matches follow the order dir1, dir2, whatever order the file system keeps.
  EXPECT_EQ(TakeList(list), (std::vector<std::string>{inVersion.string(), inProduct.string()}));
}

}  // namespace
