/*
 * Tests the search for setup files. A user's copies come first: HOME/nvssetup/<product>/16.6.0,
 * then HOME/nvssetup/<product>. The installed file below the root's tools folder comes last. The
 * file also covers whether a user has a file to write, and how that copy is made. Each test runs
 * in the sandbox home and installation root that EnvironmentSandbox provides.
 */
#include "foundation/ini/SetupFiles.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <list>

#include "foundation/ini/InstallRoot.h"
#include "foundation/ini/tests/EnvironmentSandbox.h"
#include "platform/win32/Environment.h"

namespace corvant::environment::testing {
namespace {

using Locations = std::list<std::string>;

class SetupFilesTest : public EnvironmentSandbox {};

TEST_F(SetupFilesTest, ToolsFolderIsBelowTheRootElseTheProgramsFolder) {
  std::string tools;
  // With the root present, the tools folder is "<root>/tools". With it missing, ProgramFolder() is
  // given and the call still succeeds.
  EXPECT_TRUE(GetInstallToolsDir(tools));
  EXPECT_EQ(tools, Root() + "/tools");
  NoInstallRoot();
  EXPECT_TRUE(GetInstallToolsDir(tools));
  EXPECT_EQ(tools, ProgramFolder());
}

TEST_F(SetupFilesTest, LocationsListTheUsersCopiesThenTheInstalledOne) {
  // The version folder searched is "16.6.0", though no version is passed to the search.
  std::string inVersion = WriteHome("nvssetup/Prod/16.6.0/a.ini", "v");
  std::string inProduct = WriteHome("nvssetup/Prod/a.ini", "p");
  std::string installed = Install("tools/sub/a.ini", "i");
  Locations locations;
  EXPECT_TRUE(CollectSetupFileLocations("Prod", "sub", "a.ini", locations));
  EXPECT_EQ(locations, (Locations{inVersion, inProduct, installed}));
  EXPECT_EQ(FindFirstSetupFileLocation("Prod", "sub", "a.ini"), inVersion);
}

TEST_F(SetupFilesTest, LocationsNeedAFileNameAndMayBeNone) {
  Locations locations;
  // An empty file name fails. Finding no file anywhere is still a success, with an empty list and
  // an empty first location.
  EXPECT_FALSE(CollectSetupFileLocations("Prod", "sub", "", locations));
  EXPECT_TRUE(CollectSetupFileLocations("Prod", "sub", "a.ini", locations));
  EXPECT_TRUE(locations.empty());
  EXPECT_EQ(FindFirstSetupFileLocation("Prod", "sub", "a.ini"), "");
}

TEST_F(SetupFilesTest, LocationsTakeHomeFromHomeDriveAndHomePath) {
  // HOME is built from HOMEDRIVE and HOMEPATH and is left set in the environment.
  platform::UnsetEnv("HOME");
  platform::SetEnv("HOMEDRIVE", "D:");
  platform::SetEnv("HOMEPATH", Home());
  std::string inProduct = WriteHome("nvssetup/Prod/a.ini", "p");
  Locations locations;
  CollectSetupFileLocations("Prod", "sub", "a.ini", locations);
  EXPECT_EQ(platform::GetEnv("HOME"), "D:" + Home());
  EXPECT_EQ(locations, (Locations{inProduct}));
}

TEST_F(SetupFilesTest, AUserHasAFileThatCanBeWrittenOrACopyInTheVersionFolder) {
  std::string installed = Install("tools/a.ini", "i");
  // A writable installed file is enough. Once it is read-only, only a copy in the version folder
  // counts. Without HOME there is no user folder, so the answer is false.
  EXPECT_TRUE(HasUserSetupFile("Prod", "1.0", installed));
  ASSERT_EQ(::chmod(installed.c_str(), 0444), 0);
  EXPECT_FALSE(HasUserSetupFile("Prod", "1.0", installed));
  WriteHome("nvssetup/Prod/1.0/a.ini", "copy");
  EXPECT_TRUE(HasUserSetupFile("Prod", "1.0", installed));
  platform::UnsetEnv("HOME");
  EXPECT_FALSE(HasUserSetupFile("Prod", "1.0", installed));
}

TEST_F(SetupFilesTest, AFoundCopyThatCannotBeWrittenIsReplacedByTheUsersOwn) {
  std::string readOnly = WriteHome("nvssetup/Prod/16.6.0/a.ini", "read only");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  std::string installed = Install("tools/a.ini", "installed");
  std::string copy;
  // The search finds the read-only file in the very folder the copy would go
  // to; the copy is not made over it, so there is no usable copy.
  EXPECT_FALSE(GetUserSetupFileCopy("Prod", "16.6.0", installed, copy));
  // The result still names the found file, and its contents are untouched.
  EXPECT_EQ(copy, readOnly);
  EXPECT_EQ(corvant::testing::ReadFile(readOnly), "read only");
}

TEST_F(SetupFilesTest, TheCopyIsNamedAfterTheFileWhateverSeparatorsThePathMixes) {
  std::string installed = Install("tools/a.ini", "installed");
  // The last '/' becomes '\\', so the copy's name "a.ini" has to be taken after either separator.
  installed.replace(installed.rfind('/'), 1, "\\");
  std::string copy;
  EXPECT_TRUE(GetUserSetupFileCopy("Prod", "16.6.0", installed, copy));
  EXPECT_EQ(copy, Home() + "/nvssetup/Prod/16.6.0/a.ini");
  EXPECT_EQ(corvant::testing::ReadFile(copy), "installed");
}

TEST_F(SetupFilesTest, ACopyThatFailsLeavesNoFileBehind) {
  // An empty file in its place would be taken for the user's copy from then on.
  const std::string missing = Root() + "/tools/missing.ini";
  std::string copy;
  // The intended copy path is reported even though the copy fails.
  EXPECT_FALSE(GetUserSetupFileCopy("Prod", "16.6.0", missing, copy));
  EXPECT_EQ(copy, Home() + "/nvssetup/Prod/16.6.0/missing.ini");
  EXPECT_FALSE(std::filesystem::exists(copy));
}

}  // namespace
}  // namespace corvant::environment::testing
