#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <set>
#include <string>

#include "platform/win32/FileSystem.h"
#include "platform/win32/TempFile.h"

namespace corvant::platform {
namespace {

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(PrivateTempDirectory, IsOneOwnerOnlyFolderUnderTheTemporaryFolder) {
  std::string folder = PrivateTempDirectory();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder, PrivateTempDirectory());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(ModeOf(folder), 0700u);
  EXPECT_EQ(folder.rfind(TempPath(), 0), 0u);
}

TEST(PrivateTempDirectory, SurvivesTheExitOfAForkedChild) {
  std::string folder = PrivateTempDirectory();
  ASSERT_FALSE(folder.empty());
  pid_t child = ::fork();
  if (child == 0) std::exit(0);  // runs the exit handlers, as a child that does not exec would
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(CreateExclusiveTempFile, MakesDistinctPrivateFilesWithTheGivenAffixes) {
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    std::string path = CreateExclusiveTempFile("help", ".htm");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::path(path).parent_path().string(), PrivateTempDirectory());
    std::string name = std::filesystem::path(path).filename().string();
    EXPECT_EQ(name.rfind("help", 0), 0u);
    EXPECT_EQ(name.substr(name.size() - 4), ".htm");
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 20u);
}

TEST(CreateExclusiveTempFile, RefusesAffixesThatLeaveTheFolder) {
  EXPECT_TRUE(CreateExclusiveTempFile("../escape", "").empty());
  EXPECT_TRUE(CreateExclusiveTempFile("x", "/y").empty());
}

}  // namespace
}  // namespace corvant::platform
