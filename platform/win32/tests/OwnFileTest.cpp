// The files the program makes beside a user's file: never written through a
// link planted in their place, never a FIFO, device or socket waited on,
// and each refusal named for what stands there.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/testing/FifoGuard.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/OwnFile.h"

namespace corvant::platform {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;
using testing::ReturnsWithoutWaitingOn;
using testing::TempDir;

constexpr const char* kNotes = "the user's own notes\n";

// A folder with one entry of each kind where the program's file goes, and a
// file of the user's elsewhere that a link names.
class OwnFileTest : public ::testing::Test {
 protected:
  OwnFileTest() {
    notes_ = dir_.WriteFile("elsewhere/notes.txt", kNotes);
    fs::create_symlink(notes_, dir_ / "link.log");
    fs::create_symlink(dir_ / "elsewhere" / "missing.txt", dir_ / "dangling.log");
    fs::create_directory(dir_ / "folder.log");
    EXPECT_EQ(::mkfifo(Place("fifo.log").c_str(), 0600), 0);
    MakeSocket(Place("socket.log"));
    dir_.WriteFile("plain.log", "earlier\n");
  }
  ~OwnFileTest() override {
    if (socket_ >= 0) ::close(socket_);
  }

  std::string Place(const char* name) const { return (dir_ / name).string(); }

  void MakeSocket(const std::string& path) {
    socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  }

  // Nothing of the user's changed, and the link still names it.
  void ExpectUserFilesUntouched() const {
    EXPECT_EQ(ReadFile(notes_), kNotes);
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.log"));
    EXPECT_FALSE(fs::exists(dir_ / "elsewhere" / "missing.txt"));
  }

  TempDir dir_;
  fs::path notes_;
  int socket_ = -1;
};

struct PlaceCase {
  const char* name;
  DWORD problem;
  const char* said;
};

const PlaceCase kPlaces[] = {
    {"new.log", ERROR_SUCCESS, ""},
    {"plain.log", ERROR_SUCCESS, ""},
    {"link.log", ERROR_STOPPED_ON_SYMLINK, "it is a symbolic link, which Corvant does not write through"},
    {"dangling.log", ERROR_STOPPED_ON_SYMLINK, "it is a symbolic link, which Corvant does not write through"},
    {"folder.log", ERROR_DIRECTORY_NOT_SUPPORTED, "it is a folder"},
    {"fifo.log", ERROR_BAD_FILE_TYPE, "it is no regular file (a FIFO, a device or a socket)"},
    {"socket.log", ERROR_BAD_FILE_TYPE, "it is no regular file (a FIFO, a device or a socket)"},
};

TEST_F(OwnFileTest, ThePlaceIsNamedForWhatStandsThere) {
  for (const PlaceCase& c : kPlaces) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OwnFilePlaceProblem(Place(c.name)), c.problem);
    if (c.problem != ERROR_SUCCESS) {
      EXPECT_EQ(FileErrorText(c.problem), c.said);
    }
  }
  EXPECT_EQ(OwnFilePlaceProblem("/dev/null"), DWORD{ERROR_BAD_FILE_TYPE});
}

TEST_F(OwnFileTest, AReplacementGoesOnlyWhereNothingOrAFileOfItsOwnStands) {
  for (const PlaceCase& c : kPlaces) {
    SCOPED_TRACE(c.name);
    DWORD result = ERROR_GEN_FAILURE;
    ASSERT_TRUE(ReturnsWithoutWaitingOn(dir_ / "fifo.log", [&] { result = ReplaceOwnFile(Place(c.name), "new\n"); }));
    EXPECT_EQ(result, c.problem);
    if (c.problem == ERROR_SUCCESS) {
      EXPECT_EQ(ReadFile(dir_ / c.name), "new\n");
    }
  }
  ExpectUserFilesUntouched();
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.log"));
  EXPECT_TRUE(fs::is_fifo(dir_ / "fifo.log"));
  // A device is refused before anything is made beside it.
  EXPECT_EQ(ReplaceOwnFile("/dev/null", "x"), DWORD{ERROR_BAD_FILE_TYPE});
}

TEST_F(OwnFileTest, AStreamOpensOnlyOnAFileOfItsOwnAndAppendsOrReplaces) {
  struct Case {
    OwnFileWrite how;
    const char* after;
  };
  for (const Case& mode : {Case{OwnFileWrite::Append, "earlier\nnew\n"}, Case{OwnFileWrite::Replace, "new\n"}}) {
    dir_.WriteFile("plain.log", "earlier\n");
    fs::remove(dir_ / "new.log");
    for (const PlaceCase& c : kPlaces) {
      SCOPED_TRACE(c.name);
      StdioFile file;
      DWORD error = ERROR_SUCCESS;
      // The last error is the calling thread's.
      ASSERT_TRUE(ReturnsWithoutWaitingOn(dir_ / "fifo.log", [&] {
        file = OpenOwnFile(Place(c.name), mode.how);
        error = GetLastError();
      }));
      EXPECT_EQ(file != nullptr, c.problem == ERROR_SUCCESS);
      if (!file) {
        EXPECT_EQ(error, c.problem);
        continue;
      }
      ASSERT_TRUE(WriteAndFlush(file.get(), "new\n"));
    }
    EXPECT_EQ(ReadFile(dir_ / "plain.log"), mode.after);
    EXPECT_EQ(ReadFile(dir_ / "new.log"), "new\n");
  }
  ExpectUserFilesUntouched();
  StdioFile device = OpenOwnFile("/dev/full", OwnFileWrite::Append);
  EXPECT_EQ(device, nullptr) << "a device is no file of the program's";
  EXPECT_EQ(GetLastError(), DWORD{ERROR_BAD_FILE_TYPE});
}

// With a reader at the other end the open itself would not wait: the FIFO
// is still refused, and nothing reaches the reader.
TEST_F(OwnFileTest, AFifoWithAReaderIsRefusedAsWell) {
  const int reader = ::open(Place("fifo.log").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(OpenOwnFile(Place("fifo.log"), OwnFileWrite::Append), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_BAD_FILE_TYPE});
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0);
  ::close(reader);
}

TEST_F(OwnFileTest, ANewFileTakesTheModeAskedForLessTheUmask) {
  const mode_t mask = ::umask(022);
  StdioFile shared = OpenOwnFile(Place("shared.log"), OwnFileWrite::Append);
  StdioFile own = OpenOwnFile(Place("own.log"), OwnFileWrite::Append, 0600);
  ::umask(mask);
  ASSERT_TRUE(shared && own);
  EXPECT_EQ(fs::status(dir_ / "shared.log").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(fs::status(dir_ / "own.log").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// A file or folder made for a user's file is as private as that file: who
// else may read it follows the file, the owner always may write it, and a
// folder may be entered wherever it may be read. A file that was there
// already is made as private too.
TEST_F(OwnFileTest, WhatIsMadeForAUsersFileTakesItsAccess) {
  struct Case {
    unsigned model;
    unsigned file;
    unsigned folder;
  };
  const Case cases[] = {{0600, 0600, 0700}, {0640, 0640, 0750}, {0444, 0644, 0755}, {0664, 0664, 0775}};
  const auto mode = [](const fs::path& path) {
    return static_cast<unsigned>(fs::status(path).permissions() & fs::perms::all);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.model));
    const fs::path model = dir_.WriteFile("model-" + std::to_string(c.model), "results");
    ASSERT_EQ(::chmod(model.c_str(), c.model), 0);
    const std::string tag = std::to_string(c.model);
    dir_.WriteFile("old-" + tag + ".log", "old lines\n");
    ASSERT_EQ(::chmod((dir_ / ("old-" + tag + ".log")).c_str(), 0666), 0);
    for (const std::string& name : {"new-" + tag + ".log", "old-" + tag + ".log"}) {
      StdioFile log = OpenOwnFile(Place(name.c_str()), OwnFileWrite::Append, 0666, model.string());
      ASSERT_TRUE(log) << name;
      EXPECT_EQ(mode(dir_ / name), c.file) << name;
    }
    fs::create_directory(dir_ / ("old-" + tag));
    for (const std::string& name : {"new-" + tag, "old-" + tag}) {
      ASSERT_EQ(MakeOwnFolder(Place(name.c_str()), model.string()), ERROR_SUCCESS) << name;
      EXPECT_EQ(mode(dir_ / name), c.folder) << name;
    }
  }
}

TEST_F(OwnFileTest, AFolderOfItsOwnIsMadeOrFoundButNeverALinkOrAFile) {
  fs::create_directory(dir_ / "elsewhere" / "data");
  fs::create_symlink(dir_ / "elsewhere" / "data", dir_ / "linked-data");
  dir_.WriteFile("file-data", "a file");
  fs::create_directory(dir_ / "existing-data");
  struct Case {
    fs::path folder;
    DWORD result;
  };
  const Case cases[] = {
      {dir_ / "new-data", ERROR_SUCCESS},
      {dir_ / "existing-data", ERROR_SUCCESS},
      {dir_ / "linked-data", ERROR_STOPPED_ON_SYMLINK},
      {dir_ / "file-data", ERROR_DIRECTORY},
      {dir_ / "no-such-folder" / "data", ERROR_FILE_NOT_FOUND},
      {dir_ / "file-data" / "data", ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(MakeOwnFolder(c.folder.string()), c.result);
  }
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir_ / "new-data")));
  EXPECT_TRUE(fs::is_empty(dir_ / "elsewhere" / "data"));
  EXPECT_EQ(ReadFile(dir_ / "file-data"), "a file");
  EXPECT_EQ(FileErrorText(ERROR_DIRECTORY), "a file stands where a folder is needed");
}

// Renames as two file systems answer them: the second refuses a rename
// onto itself, so the move copies.
class OtherFileSystem : public ReplaceSteps {
 public:
  explicit OtherFileSystem(fs::path folder) : folder_(std::move(folder)) {}
  bool Rename(const std::string& from, const std::string& to) override {
    if (fs::path(to).parent_path() == folder_ && fs::path(from).parent_path() != folder_) {
      errno = EXDEV;
      return false;
    }
    return ReplaceSteps::Rename(from, to);
  }

 private:
  fs::path folder_;
};

// A file of the program's own moves whole onto a place where nothing or a
// file of its own stands, on one file system or across two (keeping its
// mode and time of writing, and leaving no copy cut short behind), and is
// refused, staying where it was, anywhere else.
TEST_F(OwnFileTest, AMoveReplacesOnlyAFileOfItsOwnOnOneFileSystemOrAcrossTwo) {
  for (const bool across : {false, true}) {
    SCOPED_TRACE(across ? "across two file systems" : "on one file system");
    for (const PlaceCase& c : kPlaces) {
      SCOPED_TRACE(c.name);
      if (std::string(c.name) == "plain.log") dir_.WriteFile("plain.log", "earlier\n");
      std::error_code ignored;
      if (std::string(c.name) == "new.log") fs::remove(dir_ / "new.log", ignored);
      const fs::path moved = dir_.WriteFile("runs/moved.dat", std::string(3u << 20, 'x') + "end");
      ASSERT_EQ(::chmod(moved.c_str(), 0640), 0);
      const fs::file_time_type written = fs::file_time_type::clock::now() - std::chrono::hours(30);
      fs::last_write_time(moved, written);
      // What an earlier copy cut short left beside the place.
      const fs::path leftover = dir_ / ("." + std::string(c.name) + ".abcdefABCDEF.tmp");
      dir_.WriteFile(leftover.filename(), "half");
      OtherFileSystem other(dir_.Path());
      ReplaceSteps plain;
      DWORD result = ERROR_GEN_FAILURE;
      ASSERT_TRUE(ReturnsWithoutWaitingOn(dir_ / "fifo.log", [&] {
        result = MoveOwnFile(moved.string(), Place(c.name), across ? static_cast<ReplaceSteps&>(other) : plain);
      }));
      EXPECT_EQ(result, c.problem);
      if (c.problem != ERROR_SUCCESS) {
        EXPECT_TRUE(fs::exists(moved)) << "a refused move leaves the file where it was";
        fs::remove(leftover, ignored);
        continue;
      }
      EXPECT_FALSE(fs::exists(moved));
      EXPECT_EQ(ReadFile(dir_ / c.name), std::string(3u << 20, 'x') + "end");
      EXPECT_EQ(fs::status(dir_ / c.name).permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
      EXPECT_EQ(fs::last_write_time(dir_ / c.name), written);
      EXPECT_FALSE(fs::exists(leftover)) << "what a write or a copy cut short left goes with the next move";
      fs::remove(leftover, ignored);
    }
    ExpectUserFilesUntouched();
  }
}

TEST_F(OwnFileTest, ARenameToANameInUseNeverReplacesNorFollowsWhatStandsThere) {
  for (const char* taken : {"plain.log", "link.log", "dangling.log", "folder.log", "fifo.log"}) {
    SCOPED_TRACE(taken);
    const fs::path moved = dir_.WriteFile("moved.txt", "moved");
    EXPECT_FALSE(RenameNoReplace(moved.string(), Place(taken)));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(ReadFile(moved), "moved");
  }
  ExpectUserFilesUntouched();
  EXPECT_EQ(ReadFile(dir_ / "plain.log"), "earlier\n");
  fs::create_directory(dir_ / "data");
  EXPECT_TRUE(RenameNoReplace((dir_ / "data").string(), Place("kept-data")));
  EXPECT_TRUE(fs::is_directory(dir_ / "kept-data"));
}

}  // namespace
}  // namespace corvant::platform
