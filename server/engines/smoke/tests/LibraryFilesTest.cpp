// Library files are found as the program finds them, along the simulator's
// library path, and then in the installation's library folder. Each test
// writes its own ini file and installation in a private folder and gives the
// user's copy of the ini file (in the test process's private home) the same
// content.

#include "server/engines/smoke/LibraryFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "foundation/ini/SimulatorIni.h"
#include "platform/testing/Sandbox.h"

namespace corvant::server {
namespace {

class LibraryFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetEnv("CORVANT_INSTALL_ROOT", (dir_ / "install").string());
    installed_ = dir_.WriteFile("install/tools/tevra/lib/standard.drt", "installed").string();
  }

  void WriteIni(const std::string& libraryPath) {
    std::string text = "[TEVRA]\nLIBPATH=" + libraryPath + "\n";
    auto ini = dir_.WriteFile("Tevra.ini", text);
    platform::SetEnv("TEVRAINIPATH", ini.string());
    std::string used = GetSimulatorIniPath();
    ASSERT_FALSE(used.empty());
    std::ofstream(used, std::ios::binary | std::ios::trunc) << text;
  }

  std::string Locate(const std::string& name) {
    std::string path;
    return LocateLibraryFile(name, path) ? path : "(none)";
  }

  testing::ScopedEnvironment environment_;
  testing::TempDir dir_;
  std::string installed_;
};

TEST_F(LibraryFiles, ABareNameIsLookedForAlongTheLibraryPathInItsOrder) {
  std::string second = dir_.WriteFile("lib2/standard.drt", "second").string();
  dir_.WriteFile("lib2/custom.drt", "custom");
  WriteIni((dir_ / "lib1").string() + ";\"" + (dir_ / "lib2").string() + "\"");
  EXPECT_EQ(Locate("standard.drt"), second);
  std::string first = dir_.WriteFile("lib1/standard.drt", "first").string();
  EXPECT_EQ(Locate("standard.drt"), first);
  EXPECT_EQ(Locate("custom.drt"), (dir_ / "lib2/custom.drt").string());
}

TEST_F(LibraryFiles, TheInstallationsLibraryFolderComesLast) {
  WriteIni((dir_ / "empty").string());
  EXPECT_EQ(Locate("standard.drt"), installed_);
  EXPECT_EQ(Locate("unknown.drt"), "(none)");
}

TEST_F(LibraryFiles, PathsNameThemselvesAndRelativeFoldersAreRefused) {
  WriteIni((dir_ / "empty").string());
  std::string mine = dir_.WriteFile("mine/my.drt", "mine").string();
  EXPECT_EQ(Locate(mine), mine);
  EXPECT_EQ(Locate((dir_ / "mine/gone.drt").string()), "(none)");
  EXPECT_EQ(Locate("tools\\tevra\\lib\\standard.drt"), "(none)");
  EXPECT_EQ(Locate(""), "(none)");
}

// What stands at the name on the library path is found whatever it is, so
// that its reader names a FIFO or a folder for what it is, rather than the
// file passing for missing or another folder's file being taken.
TEST_F(LibraryFiles, AFifoOrAFolderOfTheNameIsFoundForItsReaderToRefuse) {
  dir_.WriteFile("lib2/standard.drt", "second");
  std::filesystem::create_directories(dir_ / "lib1");
  WriteIni((dir_ / "lib1").string() + ";" + (dir_ / "lib2").string());
  const std::string fifo = (dir_ / "lib1/standard.drt").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(Locate("standard.drt"), fifo);
  std::filesystem::create_directory(dir_ / "lib1/custom.drt");
  dir_.WriteFile("lib2/custom.drt", "custom");
  EXPECT_EQ(Locate("custom.drt"), (dir_ / "lib1/custom.drt").string());
}

}  // namespace
}  // namespace corvant::server
