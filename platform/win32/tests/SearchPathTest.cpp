/*
 * Checks the SearchPath emulation against a temporary folder tree. A semicolon list of folders is
 * tried left to right, empty and missing entries are passed over, and the found path is written
 * with forward slashes. Each test makes its files through the fixture's TempDir, calls SearchPath,
 * then compares the returned length, buffer and file part, or the zero result and the last error.
 * The standard-order test swaps the current folder and PATH, and sets the folder back at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/testing/Sandbox.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/LastError.h"
#include "platform/win32/SearchPath.h"

namespace corvant::platform {
namespace {

class SearchPathTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
  // Joins a name to the sandbox root without creating anything, so Folder("missing") names no real
  // folder unless a WriteFile call made it.
  std::string Folder(const char* name) const { return (dir_ / name).string(); }
};

TEST_F(SearchPathTest, FindsTheFirstFolderOfTheListHoldingTheFile) {
  dir_.WriteFile("one/other.txt", "");
  dir_.WriteFile("two/table.dat", "2");
  dir_.WriteFile("three/table.dat", "3");
  // The list holds a missing folder, a folder without the file and an empty entry before "two".
  // The match in "two" shows each of these was skipped and "three" was never reached.
  std::string list = Folder("missing") + ";" + Folder("one") + ";;" + Folder("two") + ";" + Folder("three");
  char buffer[MAX_PATH];
  char* filePart = nullptr;
  DWORD length = SearchPath(list.c_str(), "table.dat", nullptr, MAX_PATH, buffer, &filePart);
  std::string expected = Folder("two") + "/table.dat";
  // The returned length counts the characters written, without the terminating null.
  EXPECT_EQ(length, expected.size());
  EXPECT_EQ(std::string(buffer), expected);
  // filePart points into buffer, at the name after the last separator.
  EXPECT_STREQ(filePart, "table.dat");
}

TEST_F(SearchPathTest, AcceptsProgramStyleFoldersAndAddsTheExtensionOnlyToBareNames) {
  dir_.WriteFile("lib/std.drt", "");
  // A drive prefix plus backslashes, as a Windows program would write it; after the replace it
  // must still resolve to the lib folder.
  std::string list = "C:" + Folder("lib");
  std::replace(list.begin(), list.end(), '/', '\\');
  char buffer[MAX_PATH];
  EXPECT_GT(SearchPath(list.c_str(), "std", ".drt", MAX_PATH, buffer, nullptr), 0u);
  // The extension is added only to a bare name: "std" finds std.drt, while "std.x" already has an
  // extension, so nothing is found.
  EXPECT_EQ(SearchPath(list.c_str(), "std.x", ".drt", MAX_PATH, buffer, nullptr), 0u);
}

TEST_F(SearchPathTest, ReportsTheSizeNeededWhenTheBufferIsShort) {
  dir_.WriteFile("a/f.txt", "");
  std::string expected = Folder("a") + "/f.txt";
  char small[8];
  // When the buffer is too small, the result is the size needed including the terminating null,
  // one more than a successful call returns.
  EXPECT_EQ(SearchPath(Folder("a").c_str(), "f.txt", nullptr, sizeof small, small, nullptr), expected.size() + 1);
}

TEST_F(SearchPathTest, MissingFileGivesZeroAndFileNotFound) {
  char buffer[MAX_PATH];
  // Cleared first, so the check below shows that SearchPath set the error itself.
  SetLastError(0);
  EXPECT_EQ(SearchPath(Folder("a").c_str(), "nothing.txt", nullptr, MAX_PATH, buffer, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(SearchPathTest, AFullPathIsCheckedWhereItIs) {
  auto file = dir_.WriteFile("x/f.txt", "");
  char buffer[MAX_PATH];
  // A full path is tested where it stands, whatever the folder list says, and the buffer gets it
  // unchanged.
  EXPECT_GT(SearchPath(Folder("elsewhere").c_str(), file.c_str(), nullptr, MAX_PATH, buffer, nullptr), 0u);
  EXPECT_EQ(std::string(buffer), file.string());
}

TEST_F(SearchPathTest, StandardOrderSearchesTheCurrentFolderAndPath) {
  testing::ScopedEnvironment environment;
  auto previous = std::filesystem::current_path();
  dir_.WriteFile("cwd/here.txt", "");
  dir_.WriteFile("bin/tool.sh", "");
  std::filesystem::current_path(Folder("cwd"));
  // PATH is colon-separated, unlike the explicit list, and its first entry does not exist.
  SetEnv("PATH", Folder("nowhere") + ":" + Folder("bin"));
  char buffer[MAX_PATH];
  EXPECT_GT(SearchPath(nullptr, "here.txt", nullptr, MAX_PATH, buffer, nullptr), 0u);
  EXPECT_EQ(std::string(buffer), std::filesystem::current_path().string() + "/here.txt");
  EXPECT_GT(SearchPath(nullptr, "tool.sh", nullptr, MAX_PATH, buffer, nullptr), 0u);
  EXPECT_EQ(std::string(buffer), Folder("bin") + "/tool.sh");
  std::filesystem::current_path(previous);
}

TEST_F(SearchPathTest, StandardOrderStartsInTheProgramsFolder) {
  auto folders = StandardSearchFolders();
  // Only the first two entries are pinned: the program's folder, then the current folder.
  ASSERT_GE(folders.size(), 2u);
  EXPECT_EQ(folders[0], std::filesystem::path(ModuleFileName()).parent_path().string());
  EXPECT_EQ(folders[1], CurrentDirectory());
}

}  // namespace
}  // namespace corvant::platform
