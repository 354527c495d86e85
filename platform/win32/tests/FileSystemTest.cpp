/*
 * Tests the platform layer's file-system calls, which take Win32 names, flags and error codes and
 * work on a POSIX file system. Each test builds its files inside the fixture's TempDir. It checks
 * the return value and, after a failure, the code that GetLastError reports. Read-only state comes
 * from the owner write bit, so the tests set modes with chmod. A few tests also change
 * process-wide state, such as the working directory or the environment, and put it back, either by
 * hand or inside a ScopedEnvironment.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/testing/FifoGuard.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/FileContents.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/LastError.h"

namespace corvant::platform {
namespace {

using testing::ReadFile;
using testing::TempDir;

// Keeps only the permission bits (07777 drops the file-type bits), so the result compares directly
// with modes like 0444.
mode_t ModeOf(const std::filesystem::path& path) {
  // The stat result is not checked: for a missing path the zeroed info makes this return 0.
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

class FileSystemTest : public ::testing::Test {
 protected:
  // A fresh folder for each test, shared by all the helpers below.
  TempDir dir_;
  // Gives a narrow string for the c_str() arguments the Win32-style calls take; the named entry
  // need not exist.
  std::string At(const char* name) const { return (dir_ / name).string(); }
};

// A writable plain file reads as FILE_ATTRIBUTE_NORMAL alone, and the folder reads as
// FILE_ATTRIBUTE_DIRECTORY alone; no other bits are expected.
TEST_F(FileSystemTest, AttributesTellFoldersReadOnlyAndMissingEntries) {
  auto file = dir_.WriteFile("f.txt", "x");
  EXPECT_EQ(GetFileAttributes(file.c_str()), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFileAttributes(dir_.Path().c_str()), FILE_ATTRIBUTE_DIRECTORY);
  ::chmod(file.c_str(), 0444);
  // Clearing the write bits with chmod 0444 is what the layer reports as read-only.
  EXPECT_EQ(GetFileAttributes(file.c_str()), FILE_ATTRIBUTE_READONLY);
  // Setting NORMAL must give the write bit back, as the next read confirms.
  ASSERT_TRUE(SetFileAttributes(file.c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributes(file.c_str()), FILE_ATTRIBUTE_NORMAL);
  // A missing entry gives the Win32 sentinel value, and GetLastError says the file was not found.
  EXPECT_EQ(GetFileAttributes(At("missing").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(PathFileExists(At("missing").c_str()));
  EXPECT_TRUE(PathFileExists(file.c_str()));
}

TEST_F(FileSystemTest, ProgramPathsWithBackslashesReachTheFile) {
  dir_.WriteFile("sub/f.txt", "x");
  // Wraps the real POSIX folder in Win32 spelling: with the folder /tmp/x this becomes
  // "C:/tmp/x\sub\f.txt", which must still reach the file.
  std::string windowsStyle = "C:" + dir_.Path().string() + "\\sub\\f.txt";
  EXPECT_TRUE(PathFileExists(windowsStyle.c_str()));
}

// Directories are not created recursively: a path whose parents are missing fails with
// ERROR_PATH_NOT_FOUND rather than building the chain.
TEST_F(FileSystemTest, CreateDirectoryReportsExistingAndMissingParents) {
  EXPECT_TRUE(CreateDirectory(At("new").c_str(), nullptr));
  EXPECT_FALSE(CreateDirectory(At("new").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateDirectory(At("no/such/parent").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// The read-only refusal follows Win32 rules, even though POSIX unlink needs write permission only
// on the containing folder.
TEST_F(FileSystemTest, DeleteFileRefusesReadOnlyFilesAndFolders) {
  auto file = dir_.WriteFile("f.txt", "x");
  ::chmod(file.c_str(), 0444);
  EXPECT_FALSE(DeleteFile(file.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // A folder is never removed by DeleteFile.
  EXPECT_FALSE(DeleteFile(dir_.Path().c_str()));
  ::chmod(file.c_str(), 0644);
  EXPECT_TRUE(DeleteFile(file.c_str()));
  EXPECT_FALSE(PathFileExists(file.c_str()));
}

// A copy keeps the source's contents and its mode bits, so a read-only source makes a read-only
// copy.
TEST_F(FileSystemTest, CopyFileKeepsContentsAndModeAndHonoursFailIfExists) {
  auto source = dir_.WriteFile("a.ini", "contents");
  ::chmod(source.c_str(), 0444);
  ASSERT_TRUE(CopyFile(source.c_str(), At("b.ini").c_str(), TRUE));
  EXPECT_EQ(ReadFile(At("b.ini")), "contents");
  EXPECT_EQ(ModeOf(At("b.ini")), 0444u);

  auto other = dir_.WriteFile("c.ini", "old");
  // With bFailIfExists TRUE an existing target is refused with ERROR_FILE_EXISTS, and its old
  // contents stay.
  EXPECT_FALSE(CopyFile(source.c_str(), other.c_str(), TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  EXPECT_EQ(ReadFile(other), "old");
  // With FALSE the writable c.ini is overwritten, and it also takes on the 0444 mode.
  ASSERT_TRUE(CopyFile(source.c_str(), other.c_str(), FALSE));
  EXPECT_EQ(ReadFile(other), "contents");
  // The copy above took over the read-only mode: it may not be overwritten.
  EXPECT_FALSE(CopyFile(source.c_str(), other.c_str(), FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

// Copying a file onto itself must fail without truncating it; the content check shows that the
// source was not emptied by being opened as the target.
TEST_F(FileSystemTest, CopyFileOntoItselfLeavesTheFileIntact) {
  auto file = dir_.WriteFile("a.txt", "keep me");
  EXPECT_FALSE(CopyFile(file.c_str(), file.c_str(), FALSE));
  EXPECT_EQ(ReadFile(file), "keep me");
}

TEST_F(FileSystemTest, CopyFileOfAMissingSourceCreatesNothing) {
  // A missing source fails before any target is opened, so no empty copy is left behind.
  EXPECT_FALSE(CopyFile(At("missing").c_str(), At("copy").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(PathFileExists(At("copy").c_str()));
}

// An installed setup file that is a FIFO (or a device) is no file to copy:
// the copy is refused at once, from or to it, rather than waiting on it.
TEST_F(FileSystemTest, CopyFileRefusesAFifoOrADeviceAtEitherEndWithoutWaiting) {
  const std::string fifo = At("Tevra.ini");
  // The FIFO carries an ordinary setup-file name, so nothing but its type marks it as special.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string plain = dir_.WriteFile("plain.ini", "[TEVRA]\n").string();
  struct Case {
    std::string from;
    std::string to;
  };
  // The three cases are a FIFO as the source, a FIFO as the target, and a character device as the
  // target.
  for (const Case& c : {Case{fifo, At("copy.ini")}, Case{plain, fifo}, Case{plain, "/dev/null"}}) {
    SCOPED_TRACE(c.from + " -> " + c.to);
    // Starting from success values means that a body which never ran would fail both expectations
    // below.
    BOOL copied = TRUE;
    DWORD error = ERROR_SUCCESS;
    // The copy runs inside ReturnsWithoutWaitingOn for the FIFO, and that check must report true.
    EXPECT_TRUE(corvant::testing::ReturnsWithoutWaitingOn(fifo, [&] {
      copied = CopyFile(c.from.c_str(), c.to.c_str(), FALSE);
      error = GetLastError();
    }));
    EXPECT_FALSE(copied);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_BAD_FILE_TYPE));
    // copy.ini must not exist after any case, including the first one, where it was the target.
    EXPECT_FALSE(PathFileExists(At("copy.ini").c_str()));
  }
  // Refusing the FIFO as a target must leave it a FIFO, not replace it with a regular file.
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// Without MOVEFILE_REPLACE_EXISTING an existing target is refused with ERROR_ALREADY_EXISTS. With
// the flag it is replaced and the source disappears. A free name needs no flag.
TEST_F(FileSystemTest, MoveFileExReplacesOnlyWhenAsked) {
  auto from = dir_.WriteFile("from", "new");
  auto to = dir_.WriteFile("to", "old");
  EXPECT_FALSE(MoveFileEx(from.c_str(), to.c_str(), 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(ReadFile(to), "old");
  ASSERT_TRUE(MoveFileEx(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(ReadFile(to), "new");
  EXPECT_FALSE(PathFileExists(from.c_str()));
  ASSERT_TRUE(MoveFileEx(to.c_str(), At("fresh").c_str(), 0));
  EXPECT_EQ(ReadFile(At("fresh")), "new");
}

// Follows the Win32 buffer rule: a buffer that is too small gets back the size needed including
// the terminator, and a large enough one gets the length without it. For the folder "/tmp/abcd" (9
// chars), small[4] yields 10 and buffer yields 9.
TEST_F(FileSystemTest, CurrentDirectoryFollowsWin32BufferRules) {
  auto previous = std::filesystem::current_path();
  ASSERT_TRUE(SetCurrentDirectory(dir_.Path().c_str()));
  // The expected text comes from the process's own view after the change, because dir_.Path() may
  // be spelled differently, for example through a link.
  std::string expected = std::filesystem::current_path().string();
  char small[4];
  EXPECT_EQ(GetCurrentDirectory(sizeof small, small), expected.size() + 1);
  char buffer[MAX_PATH];
  EXPECT_EQ(GetCurrentDirectory(MAX_PATH, buffer), expected.size());
  EXPECT_EQ(std::string(buffer), expected);
  EXPECT_FALSE(SetCurrentDirectory(At("missing").c_str()));
  // Puts back the process-wide working directory so that later tests run where they started.
  std::filesystem::current_path(previous);
}

// A null module means the running executable, read here from /proc/self/exe.
TEST_F(FileSystemTest, ModuleFileNameIsTheRunningProgram) {
  char buffer[MAX_PATH];
  DWORD length = GetModuleFileName(nullptr, buffer, MAX_PATH);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(std::string(buffer), std::filesystem::read_symlink("/proc/self/exe").string());
  char small[5];
  // On truncation, 5 bytes hold the first 4 chars plus a terminator; the call returns the full
  // buffer size and sets ERROR_INSUFFICIENT_BUFFER.
  EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), sizeof small);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::string(small), std::string(buffer, 4));
}

TEST_F(FileSystemTest, TempPathEndsWithASeparator) {
  testing::ScopedEnvironment environment;
  // The temp path is taken from TMPDIR and comes back with a trailing slash added.
  SetEnv("TMPDIR", dir_.Path().string());
  char buffer[MAX_PATH];
  ASSERT_GT(GetTempPath(MAX_PATH, buffer), 0u);
  EXPECT_EQ(std::string(buffer), dir_.Path().string() + "/");
}

TEST_F(FileSystemTest, WindowsDirectoryComesFromTheEnvironmentOrTheUsersStateFolder) {
  testing::ScopedEnvironment environment;
  // An explicit CORVANT_WINDOWS_DIR wins, and the folder it names is created if it is missing.
  SetEnv("CORVANT_WINDOWS_DIR", At("windows"));
  char buffer[MAX_PATH];
  ASSERT_GT(GetWindowsDirectory(buffer, MAX_PATH), 0u);
  EXPECT_EQ(std::string(buffer), At("windows"));
  EXPECT_TRUE(std::filesystem::is_directory(At("windows")));

  // Without it, the fallback is $XDG_STATE_HOME/corvant, or $HOME/.local/state/corvant when
  // XDG_STATE_HOME is unset. The fallback folder is created too.
  UnsetEnv("CORVANT_WINDOWS_DIR");
  UnsetEnv("XDG_STATE_HOME");
  SetEnv("HOME", At("home"));
  EXPECT_EQ(WindowsDirectory(), At("home") + "/.local/state/corvant");
  EXPECT_TRUE(std::filesystem::is_directory(At("home/.local/state/corvant")));
  SetEnv("XDG_STATE_HOME", At("state"));
  EXPECT_EQ(WindowsDirectory(), At("state") + "/corvant");
}

// Writability is judged from the owner write bit, not from access(), so a test run as root still
// sees a 0444 file as unwritable.
TEST_F(FileSystemTest, WritabilityFollowsTheOwnerWriteBitEvenForTheSuperuser) {
  auto file = dir_.WriteFile("f", "x");
  EXPECT_TRUE(IsWritableFile(file.string()));
  ::chmod(file.c_str(), 0444);
  EXPECT_FALSE(IsWritableFile(file.string()));
  // A path that does not exist yet counts as writable, even when its parents are missing too.
  EXPECT_TRUE(IsWritableFile(At("not/yet/there")));
  std::filesystem::create_directory(At("locked"));
  ::chmod(At("locked").c_str(), 0555);
  // A new name inside a folder without write permission cannot be made, so it is not writable.
  EXPECT_FALSE(IsWritableFile(At("locked/new.reg")));
  ::chmod(At("locked").c_str(), 0755);
}

// Every way a path can reach a file through links, including links to
// files not made yet, whose writes would make them.
TEST_F(FileSystemTest, RealPathFollowsEveryLinkEvenToFilesNotMadeYet) {
  namespace fs = std::filesystem;
  // The temp folder itself may be reached through links, so expectations are built from its
  // canonical form.
  const fs::path real = fs::canonical(dir_.Path());
  dir_.WriteFile("sub/deep/file.txt", "x");
  dir_.WriteFile("file.txt", "x");
  // here points at the folder itself, down goes two levels deeper, dangling names a file not made
  // yet, hop1 reaches the file through hop2, absolute uses a full path, and loop1 and loop2 point
  // at each other.
  fs::create_directory_symlink(".", dir_ / "here");
  fs::create_directory_symlink("sub/deep", dir_ / "down");
  fs::create_symlink("later.txt", dir_ / "dangling");
  fs::create_symlink("hop2", dir_ / "hop1");
  fs::create_symlink("sub/deep/file.txt", dir_ / "hop2");
  fs::create_symlink((real / "sub").string(), dir_ / "absolute");
  fs::create_symlink("loop2", dir_ / "loop1");
  fs::create_symlink("loop1", dir_ / "loop2");
  struct Case {
    const char* path;  // below the folder
    const char* reaches;
  };
  // "down/../file.txt" reaches sub/file.txt because the link is followed first (down is sub/deep)
  // and ".." then climbs to sub. A purely textual cleanup would give file.txt instead.
  // "missing/../file.txt" is not a link, so its ".." simply drops it.
  const Case cases[] = {
      {"file.txt", "file.txt"},
      {"here/file.txt", "file.txt"},
      {"here/here/not-yet.txt", "not-yet.txt"},
      {"dangling", "later.txt"},
      {"hop1", "sub/deep/file.txt"},
      {"down/../file.txt", "sub/file.txt"},
      {"./sub/./deep//file.txt", "sub/deep/file.txt"},
      {"absolute/deep/new/name.txt", "sub/deep/new/name.txt"},
      {"missing/../file.txt", "file.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RealPath((dir_ / c.path).string()), (real / c.reaches).string()) << c.path;
  }
  // A loop ends where the system stops following it.
  const std::string loop = RealPath((dir_ / "loop1").string());
  EXPECT_EQ(fs::path(loop).parent_path(), real) << loop;
  // A relative path is resolved against the canonical working directory.
  EXPECT_EQ(RealPath("relative.txt"), (fs::canonical(fs::current_path()) / "relative.txt").string());
}

// One file by any spelling, made or not yet; another file is another, also
// when its name differs only in case.
TEST_F(FileSystemTest, SameFileKnowsAFileByEverySpelling) {
  namespace fs = std::filesystem;
  // Two names that differ only in case are two separate files on this file system.
  dir_.WriteFile("sub/p.qxp", "x");
  dir_.WriteFile("sub/P.qxp", "y");
  fs::create_directory_symlink("sub", dir_ / "linked");
  // A hard link has a different path but is the same file, so the comparison must go beyond path
  // text.
  fs::create_hard_link(dir_ / "sub/p.qxp", dir_ / "hard.qxp");
  const std::string file = (dir_ / "sub/p.qxp").string();
  // Reaches the file through the /proc/self/cwd link plus a path relative to the working
  // directory.
  const std::string cwd = "/proc/self/cwd/" + fs::relative(dir_ / "sub/p.qxp", fs::current_path()).string();
  for (const std::string& same : {(dir_ / "sub/../sub/p.qxp").string(), (dir_ / "linked/p.qxp").string(),
                                  (dir_ / "hard.qxp").string(), cwd}) {
    EXPECT_TRUE(SameFile(file, same)) << same;
  }
  // Files not made yet compare by where their paths resolve: linked/../sub resolves to sub.
  EXPECT_TRUE(SameFile((dir_ / "sub/new.txt").string(), (dir_ / "linked/../sub/new.txt").string()));
  EXPECT_FALSE(SameFile(file, (dir_ / "sub/P.qxp").string()));
  // A file not made yet is never the same as an existing one.
  EXPECT_FALSE(SameFile(file, (dir_ / "sub/new.txt").string()));
}

}  // namespace
}  // namespace corvant::platform
