#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/testing/FifoGuard.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/FileContents.h"
#include "platform/win32/LastError.h"

namespace corvant::platform {
namespace {

TEST(WriteAll, DeliversATextLargerThanThePipeHoldsAndRefusesAReadOnlyDescriptor) {
  int ends[2] = {-1, -1};
  ASSERT_EQ(::pipe(ends), 0);
  const std::string text(1u << 20, 'x');
  std::string received;
  std::thread reader([&] {
    char block[4096];
    ssize_t got = 0;
    while ((got = ::read(ends[0], block, sizeof block)) > 0) received.append(block, static_cast<std::size_t>(got));
  });
  EXPECT_TRUE(WriteAll(ends[1], text));
  EXPECT_FALSE(WriteAll(ends[0], "refused")) << "the read end takes no writes";
  ::close(ends[1]);
  reader.join();
  ::close(ends[0]);
  EXPECT_EQ(received, text);
}

// Fails the one step it is told to, as a full disk or a lost device would.
class FailingSteps : public ReplaceSteps {
 public:
  explicit FailingSteps(int failing) : failing_(failing) {}
  int CreateTemporary(const std::string& folder, const std::string& prefix, std::string& path) override {
    if (failing_ != 0) return ReplaceSteps::CreateTemporary(folder, prefix, path);
    SetLastError(ERROR_DISK_FULL);
    return -1;
  }
  bool Write(int fd, std::string_view text) override { return Step(1) && ReplaceSteps::Write(fd, text); }
  bool Sync(int fd) override { return Step(2) && ReplaceSteps::Sync(fd); }
  bool Close(int fd) override {
    bool closed = ReplaceSteps::Close(fd);
    return Step(3) && closed;
  }
  bool Rename(const std::string& from, const std::string& to) override {
    return Step(4) && ReplaceSteps::Rename(from, to);
  }
  bool SyncFolder(const std::string& folder) override { return Step(5) && ReplaceSteps::SyncFolder(folder); }

 private:
  bool Step(int step) {
    if (step != failing_) return true;
    errno = EIO;
    return false;
  }
  int failing_;
};

TEST(ReadFileContents, RefusesAFifoAndADeviceAtOnceAndReadsARegularFile) {
  corvant::testing::TempDir dir;
  const std::string fifo = (dir.Path() / "lock").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& special : {fifo, std::string("/dev/zero")}) {
    SCOPED_TRACE(special);
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(ReadFileContents(special));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_FILE_TYPE));
    EXPECT_EQ(FileErrorText(GetLastError()), "it is no regular file (a FIFO, a device or a socket)");
  }
  EXPECT_EQ(ReadFileContents(dir.WriteFile("plain.txt", "text").string()), std::optional<std::string>("text"));
  EXPECT_FALSE(ReadFileContents(dir.Path().string()));
  EXPECT_EQ(FileErrorText(GetLastError()), "it is a folder");
}

// Two links that lead to each other are a file that cannot be reached, not
// one that is missing nor one the user may not read.
TEST(ReadFileContents, SaysALoopOfLinksIsOne) {
  corvant::testing::TempDir dir;
  std::filesystem::create_symlink(dir / "b.vtl", dir / "a.vtl");
  std::filesystem::create_symlink(dir / "a.vtl", dir / "b.vtl");
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(ReadFileContents((dir / "a.vtl").string()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANT_RESOLVE_FILENAME));
  EXPECT_EQ(FileErrorText(GetLastError()), "its symbolic links lead round in a loop");
}

// The user's own file may be a link, but a FIFO, a device or a folder where
// it should be is left as it is, and said, rather than waited on or replaced.
TEST(ReplaceFileContents, RefusesAFolderAFifoAndADeviceAtOnceAndStillWritesThroughALink) {
  corvant::testing::TempDir dir;
  const std::filesystem::path fifo = dir / "Tevra.ini";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::filesystem::path real = dir.WriteFile("real.ini", "[S]\n");
  std::filesystem::create_symlink(real, dir / "link.ini");
  struct Case {
    std::string path;
    DWORD result;
  };
  for (const Case& c :
       {Case{fifo.string(), ERROR_BAD_FILE_TYPE}, Case{"/dev/null", ERROR_BAD_FILE_TYPE},
        Case{dir.Path().string(), ERROR_DIRECTORY_NOT_SUPPORTED}, Case{(dir / "link.ini").string(), ERROR_SUCCESS}}) {
    SCOPED_TRACE(c.path);
    DWORD result = ERROR_GEN_FAILURE;
    EXPECT_TRUE(
        corvant::testing::ReturnsWithoutWaitingOn(fifo, [&] { result = ReplaceFileContents(c.path, "[S]\nk=1\n"); }));
    EXPECT_EQ(result, c.result);
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
  EXPECT_EQ(corvant::testing::ReadFile(real), "[S]\nk=1\n");
}

// Only a full disk, a used-up quota or a reason nobody knows sends the user
// to look at the free space.
TEST(MayBeOutOfSpace, OnlyAFullDiskOrQuotaOrAnUnknownReason) {
  const std::pair<int, bool> cases[] = {{ENOSPC, true},  {EDQUOT, true}, {EIO, true},          {ENOTDIR, false},
                                        {EACCES, false}, {EPERM, false}, {EROFS, false},       {EISDIR, false},
                                        {ENOENT, false}, {EFBIG, false}, {ENAMETOOLONG, false}};
  for (const auto& [error, space] : cases) EXPECT_EQ(MayBeOutOfSpace(Win32ErrorFromErrno(error)), space) << error;
  EXPECT_FALSE(MayBeOutOfSpace(ERROR_STOPPED_ON_SYMLINK));
  EXPECT_FALSE(MayBeOutOfSpace(ERROR_BAD_FILE_TYPE));
}

// A file is read whole up to the bound its reader sets, and refused beyond it.
TEST(ReadFileContents, ReadsAFileUpToItsBoundAndRefusesALongerOne) {
  corvant::testing::TempDir dir;
  const std::string text(200000, 'x');
  const std::string path = dir.WriteFile("long.txt", text).string();
  EXPECT_EQ(ReadFileContents(path, text.size()), std::optional<std::string>(text));
  SetLastError(0);
  EXPECT_FALSE(ReadFileContents(path, text.size() - 1));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  EXPECT_EQ(ReadFileContents(path), std::optional<std::string>(text)) << "within the bound of small text files";
}

// A read asks its stop after each block it read and gives up at the first
// yes; one that is never told to stop reads the whole file.
TEST(ReadFileContents, GivesUpAtTheFirstYesOfItsStop) {
  corvant::testing::TempDir dir;
  const std::string text(200000, 'x');
  const std::string path = dir.WriteFile("long.txt", text).string();
  for (int yesAt : {1, 2}) {
    int asked = 0;
    SetLastError(0);
    EXPECT_FALSE(ReadFileContents(path, text.size(), [&] { return ++asked == yesAt; }));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OPERATION_ABORTED));
    EXPECT_EQ(asked, yesAt);
  }
  int asked = 0;
  EXPECT_EQ(ReadFileContents(path, text.size(), [&] { return ++asked < 0; }), std::optional<std::string>(text));
  EXPECT_GE(asked, 2) << "asked as the read went on";
  EXPECT_EQ(FileErrorText(ERROR_OPERATION_ABORTED), "the read was stopped");
}

TEST(ReplaceFileContents, AFailureAtAnyStepLeavesEitherTheOldOrTheNewFileWholeAndNoTemporaryBehind) {
  for (int step = 0; step <= 5; ++step) {
    testing::TempDir dir;
    std::filesystem::path target = dir.WriteFile("profile.txt", "old contents");
    FailingSteps steps(step);
    EXPECT_NE(ReplaceFileContents(target.string(), "new contents", steps), DWORD{ERROR_SUCCESS}) << "step " << step;
    // Only the folder sync comes after the rename, which already put the new file in place.
    EXPECT_EQ(testing::ReadFile(target), step == 5 ? "new contents" : "old contents") << "step " << step;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "step " << step;
  }
}

TEST(ReplaceFileContents, WritesThroughEveryStepWhenNoneFails) {
  testing::TempDir dir;
  std::filesystem::path target = dir.WriteFile("profile.txt", "old contents");
  FailingSteps steps(-1);
  EXPECT_EQ(ReplaceFileContents(target.string(), "new contents", steps), DWORD{ERROR_SUCCESS});
  EXPECT_EQ(testing::ReadFile(target), "new contents");
}

struct Access {
  unsigned mode = 0;
  gid_t group = 0;
};

Access AccessOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return {static_cast<unsigned>(info.st_mode & 07777), info.st_gid};
}

// A private file stays private through a rewrite, and a copy (a working
// copy, a backup) is as private as its original, whatever stood in its place.
TEST(ReplaceFileContents, ARewriteKeepsTheModeAndACopyTakesItsOriginals) {
  struct Case {
    const char* name;
    unsigned targetMode;  // 0: no file there yet
    unsigned originalMode;  // 0: a plain rewrite
    unsigned expected;
  };
  const Case cases[] = {
      {"a private file rewritten", 0600, 0, 0600},
      {"a group-writable file rewritten", 0664, 0, 0664},
      {"a read-only file rewritten", 0440, 0, 0440},
      {"a private original copied to a new file", 0, 0600, 0600},
      {"a private original copied over a readable file", 0644, 0600, 0600},
      {"a shared original copied over a private file", 0600, 0664, 0664},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    const std::filesystem::path target = dir / "p.qxp.bak";
    if (c.targetMode != 0) {
      dir.WriteFile("p.qxp.bak", "old");
      ASSERT_EQ(::chmod(target.c_str(), c.targetMode), 0);
    }
    std::string original;
    if (c.originalMode != 0) {
      original = dir.WriteFile("p.qxp", "saved").string();
      ASSERT_EQ(::chmod(original.c_str(), c.originalMode), 0);
    }
    ReplaceSteps steps;
    ASSERT_EQ(ReplaceFileContents(target.string(), "new", steps, LinkAtPath::Refuse, original), DWORD{ERROR_SUCCESS});
    EXPECT_EQ(AccessOf(target).mode, c.expected);
    EXPECT_EQ(testing::ReadFile(target), "new");
  }
}

// The group of a shared profile stays with its copies; a writer who is not
// in that group cannot give it, and then gives the group's rights to nobody.
TEST(ReplaceFileContents, TheGroupStaysAndAGroupThatCannotBeGivenGetsNoRights) {
  if (::geteuid() != 0) GTEST_SKIP() << "only a superuser can make files of two users and two groups";
  constexpr gid_t kSharedGroup = 4242;
  constexpr uid_t kWriter = 4343;
  constexpr gid_t kWriterGroup = 4444;
  testing::TempDir dir;
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
  const std::filesystem::path original = dir.WriteFile("p.qxp", "saved");
  ASSERT_EQ(::chown(original.c_str(), kWriter, kSharedGroup), 0);
  ASSERT_EQ(::chmod(original.c_str(), 0664), 0);
  const std::filesystem::path copy = dir / "p.$xp";
  ReplaceSteps steps;
  ASSERT_EQ(ReplaceFileContents(copy.string(), "saved", steps, LinkAtPath::Refuse, original.string()),
            DWORD{ERROR_SUCCESS});
  EXPECT_EQ(AccessOf(copy).mode, 0664u);
  EXPECT_EQ(AccessOf(copy).group, kSharedGroup);

  // The same rewrite by the profile's owner after it left the group: in a
  // forked child (not one that runs the test again), which writes this
  // test's file.
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        // From inside the folder, whose private parents the writer may not pass.
        const bool dropped = ::chdir(dir.Path().c_str()) == 0 && ::setgroups(0, nullptr) == 0 &&
                             ::setgid(kWriterGroup) == 0 && ::setuid(kWriter) == 0;
        ReplaceSteps own;
        const bool written = dropped && ReplaceFileContents("p.qxp", "resaved", own) == ERROR_SUCCESS;
        std::_Exit(written ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(testing::ReadFile(original), "resaved");
  EXPECT_EQ(AccessOf(original).group, kWriterGroup);
  EXPECT_EQ(AccessOf(original).mode, 0604u) << "the writer's own group gets none of the shared group's rights";
}

// What a save killed between its steps leaves is what the plain steps made
// for that file; only that goes, whatever else looks like it.
TEST(RemoveLeftoverTemporaries, RemovesOnlyTheTemporariesOfTheFilesOwnReplacements) {
  testing::TempDir dir;
  const std::filesystem::path target = dir.WriteFile("d.qxp", "saved");
  ReplaceSteps steps;
  std::string leftover;
  const int fd = steps.CreateTemporary(dir.Path().string(), ".d.qxp.", leftover);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(steps.Write(fd, "half a sa") && steps.Close(fd));
  const char* kept[] = {
      ".d.qxp.short.tmp",          // not the random part's length
      ".d.qxp.abcdefghijk!.tmp",   // a letter the random part never has
      ".d.qxp.abcdefghijkl.bak",   // another suffix
      ".e.qxp.abcdefghijkl.tmp",   // another file's
      "d.qxp.abcdefghijkl.tmp",    // without the leading dot
      "notes.txt",
  };
  for (const char* name : kept) dir.WriteFile(name, "keep");
  std::filesystem::create_directory(dir / ".d.qxp.ABCDEFGHIJKL.tmp");
  std::filesystem::create_symlink("notes.txt", dir / ".d.qxp.MNOPQRSTUVWX.tmp");

  EXPECT_EQ(RemoveLeftoverTemporaries(target.string()), 1);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / ".d.qxp.MNOPQRSTUVWX.tmp")) << "a link of such a name";
  EXPECT_FALSE(std::filesystem::exists(leftover));
  for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
  EXPECT_TRUE(std::filesystem::is_directory(dir / ".d.qxp.ABCDEFGHIJKL.tmp"));
  EXPECT_EQ(testing::ReadFile(target), "saved");
  EXPECT_EQ(RemoveLeftoverTemporaries((dir / "missing-folder" / "d.qxp").string()), 0);
}

}  // namespace
}  // namespace corvant::platform
