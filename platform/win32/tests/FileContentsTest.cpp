#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

  EXPECT_EQ(RemoveLeftoverTemporaries(target.string()), 1);
  EXPECT_FALSE(std::filesystem::exists(leftover));
  for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
  EXPECT_TRUE(std::filesystem::is_directory(dir / ".d.qxp.ABCDEFGHIJKL.tmp"));
  EXPECT_EQ(testing::ReadFile(target), "saved");
  EXPECT_EQ(RemoveLeftoverTemporaries((dir / "missing-folder" / "d.qxp").string()), 0);
}

}  // namespace
}  // namespace corvant::platform
