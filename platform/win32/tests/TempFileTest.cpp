#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>

#include <filesystem>
#include <set>
#include <string>

#include "platform/testing/Sandbox.h"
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

// The folder's owner file is held locked while the process lives: nobody
// else can take it.
TEST(PrivateTempDirectory, IsHeldByItsProcessWhileItLives) {
  const std::string folder = PrivateTempDirectory();
  ASSERT_FALSE(folder.empty());
  const int owner = ::open((folder + "/.owner").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(owner, 0);
  EXPECT_NE(::flock(owner, LOCK_EX | LOCK_NB), 0);
  ::close(owner);
}

// A process killed before it could remove its private folder leaves it
// behind; the next process to make one removes it, and only it.
TEST(RemoveAbandonedPrivateFolders, RemovesWhatKilledProcessesLeftAndNothingElse) {
  corvant::testing::TempDir temporary;
  const auto folderOf = [&](const std::string& name) {
    std::filesystem::create_directory(temporary / name);
    temporary.WriteFile(name + "/profile-1/filter.$xp", "{}");
    return (temporary / name).string();
  };
  // Holds the owner file of the folder locked in a process of its own until
  // that process ends as asked.
  const auto holder = [](const std::string& folder) {
    const int fd = ::open((folder + "/.owner").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    EXPECT_GE(fd, 0);
    const pid_t child = ::fork();
    if (child == 0) {
      // Waits out the parent's probe, which holds the lock for a moment.
      if (::flock(fd, LOCK_EX) != 0) ::_exit(1);
      ::pause();
      ::_exit(0);
    }
    ::close(fd);
    // The lock is the child's once a lock of this process's own is refused.
    for (bool held = false; !held;) {
      if (::waitpid(child, nullptr, WNOHANG) == child) {
        ADD_FAILURE() << "the holder could not lock " << folder;
        break;
      }
      const int probe = ::open((folder + "/.owner").c_str(), O_RDONLY | O_CLOEXEC);
      held = ::flock(probe, LOCK_EX | LOCK_NB) != 0;
      ::close(probe);
    }
    return child;
  };
  const std::string killed = folderOf("corvant-killed");
  const pid_t killedHolder = holder(killed);
  ::kill(killedHolder, SIGKILL);
  ::waitpid(killedHolder, nullptr, 0);
  const std::string alive = folderOf("corvant-alive");
  const pid_t aliveHolder = holder(alive);
  const std::string older = folderOf("corvant-older");
  const std::string others = folderOf("other-abandoned");
  temporary.WriteFile("other-abandoned/.owner", "");
  std::filesystem::create_directory_symlink(older, temporary / "corvant-link");

  RemoveAbandonedPrivateFolders(temporary.Path().string());
  EXPECT_FALSE(std::filesystem::exists(killed));
  EXPECT_TRUE(std::filesystem::exists(alive + "/profile-1/filter.$xp"));
  EXPECT_TRUE(std::filesystem::exists(older + "/profile-1/filter.$xp")) << "no owner file: an older release's";
  EXPECT_TRUE(std::filesystem::exists(others + "/profile-1/filter.$xp")) << "not a folder of the program's";
  EXPECT_TRUE(std::filesystem::is_symlink(temporary / "corvant-link"));
  ::kill(aliveHolder, SIGKILL);
  ::waitpid(aliveHolder, nullptr, 0);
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
