// Library files are found as the program finds them, along the simulator's
// library path, and then in the installation's library folder. Each test
// writes its own ini file and installation in a private folder and gives the
// user's copy of the ini file (in the test process's private home) the same
// content.

#include "server/engines/smoke/LibraryFiles.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace corvant::server
