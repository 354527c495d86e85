// Where the runs' data go beside a profile, and what the engines say when
// they cannot write it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/testing/Sandbox.h"
#include "platform/win32/LastError.h"
#include "server/engines/common/RunData.h"
#include "server/engines/common/WriteFailure.h"
#include "server/services/SimDataFile.h"

namespace corvant::server {
namespace {

namespace fs = std::filesystem;

// The working data folder, the simulation profile's folder in it and the
// data file are the program's own: a link or a file where one of them goes is refused
// with the reason, and nothing reaches the place a link names.
TEST(RunDataPlaces, ALinkOrAFileWhereAFolderOrTheDataFileGoesIsRefusedWithItsReason) {
  struct Case {
    const char* planted;
    bool link;  // else a file
    DWORD code;
    const char* why;
  };
  const Case cases[] = {
      {"analysis.$xp-data", true, ERROR_STOPPED_ON_SYMLINK, "it is a symbolic link, which Corvant does not write through"},
      {"analysis.$xp-data", false, ERROR_DIRECTORY, "a file stands where a folder is needed"},
      {"analysis.$xp-data/tran", true, ERROR_STOPPED_ON_SYMLINK,
       "it is a symbolic link, which Corvant does not write through"},
      {"analysis.$xp-data/tran", false, ERROR_DIRECTORY, "a file stands where a folder is needed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.planted) + (c.link ? " link" : " file"));
    corvant::testing::TempDir folder;
    fs::create_directories(folder / "elsewhere");
    fs::create_directories((folder / c.planted).parent_path());
    if (c.link) {
      fs::create_symlink(folder / "elsewhere", folder / c.planted);
    } else {
      folder.WriteFile(c.planted, "not a folder");
    }
    std::string path, error;
    EXPECT_FALSE(RunDataFilePath((folder / "analysis.$xp").string(), "tran.sim", "mc.dat", path, error));
    EXPECT_EQ(GetLastError(), c.code);
    EXPECT_EQ(error, "Cannot make the data folder " + (folder / c.planted).string() + ": " + c.why);
    EXPECT_TRUE(fs::is_empty(folder / "elsewhere"));
  }

  corvant::testing::TempDir folder;
  const fs::path notes = folder.WriteFile("elsewhere/notes.txt", "notes");
  std::string path, error;
  ASSERT_TRUE(RunDataFilePath((folder / "analysis.$xp").string(), "tran.sim", "mc.dat", path, error)) << error;
  fs::create_symlink(notes, path);
  SimDataWriter writer;
  EXPECT_FALSE(writer.Begin(path, error));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_STOPPED_ON_SYMLINK});
  EXPECT_EQ(error, "The data file " + path +
                       " cannot be written: it is a symbolic link, which Corvant does not "
                       "write through");
  EXPECT_EQ(corvant::testing::ReadFile(notes), "notes");
}

// The free space is blamed only where it may be to blame.
TEST(WriteFailureText, SendsTheUserToTheFreeSpaceOnlyForAFullDiskOrQuotaOrAnUnknownReason) {
  const std::pair<DWORD, const char*> cases[] = {
      {ERROR_DISK_FULL, "Error writing data to file.  Check available disk space. x"},
      {ERROR_DISK_QUOTA_EXCEEDED, "Error writing data to file.  Check available disk space. x"},
      {ERROR_GEN_FAILURE, "Error writing data to file.  Check available disk space. x"},
      {ERROR_PATH_NOT_FOUND, "Error writing data to file. x"},
      {ERROR_DIRECTORY, "Error writing data to file. x"},
      {ERROR_ACCESS_DENIED, "Error writing data to file. x"},
      {ERROR_STOPPED_ON_SYMLINK, "Error writing data to file. x"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(WriteFailureText(code, "x"), text) << code;
}

}  // namespace
}  // namespace corvant::server
