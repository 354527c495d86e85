// The build tree is an installation root of its own: a program started from
// its bin/ folder finds the installation, the simulator's ini file and the
// message catalogs without any setting.

#include <gtest/gtest.h>

#include <filesystem>

#include "environment/ResourceLibrary.h"
#include "foundation/ini/InstallRoot.h"
#include "foundation/ini/MessageCatalogDir.h"
#include "foundation/ini/SimulatorIni.h"
#include "foundation/ini/tests/EnvironmentSandbox.h"

namespace corvant::environment::testing {
namespace {

namespace fs = std::filesystem;

class BuildTreeInstallationTest : public EnvironmentSandbox {
 protected:
  BuildTreeInstallationTest() { platform::UnsetEnv("CORVANT_INSTALL_ROOT"); }
};

TEST_F(BuildTreeInstallationTest, FindsItsRootIniFileAndCatalogs) {
  const fs::path buildTree = fs::path(ProgramFolder()).parent_path().parent_path();
  EXPECT_EQ(QueryInstallRoot(), buildTree.string());

  std::string ini = GetSimulatorIniPath();
  EXPECT_EQ(ini, Home() + "/nvssetup/Kelvo_Tevra/16.6.0/Tevra.ini");
  std::string text = corvant::testing::ReadFile(ini);
  for (const char* key : {"[TEVRA]", "LIBPATH=", "[TEVRA CORVANT]", "MAXIMUM PARAMETRIC SWEEPS=",
                          "DISCRETE_TABLE_COUNT=", "[VISTEL]", "VTLFILE=", "USEOLDGF="})
    EXPECT_NE(text.find(key), std::string::npos) << key;

  EXPECT_EQ(GetMessageCatalogDir(false), (buildTree / "share/Kelvo/XMR/ENU").string());
  EXPECT_TRUE(fs::is_directory(GetMessageCatalogDir(false)));
}

}  // namespace
}  // namespace corvant::environment::testing
