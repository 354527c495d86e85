/*
 * Tests where GetSimulatorIniPath finds Tevra.ini. The TevraConfigFile value under
 * kConfigurationKey in HKEY_LOCAL_MACHINE is checked first, then TEVRAINIPATH. Next comes the
 * installed file below tools/tevra, which is copied to the user's 16.6.0 folder. The Windows
 * folder is used only without an installation. Further tests cover a private temporary folder when
 * the version folder is blocked, HOME taken from HOMEPATH, FIFOs and devices in the file's place,
 * and FindSimulatorSetupFile.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "foundation/ini/SimulatorIni.h"
#include "foundation/ini/tests/EnvironmentSandbox.h"
#include "foundation/ini/tests/RegistryFixtures.h"
#include "platform/testing/FifoGuard.h"
#include "platform/win32/Environment.h"

namespace corvant::environment::testing {
namespace {

namespace fs = std::filesystem;
using corvant::platform::SetEnv;
using corvant::testing::ReadFile;

constexpr const char* kConfigurationKey = "SOFTWARE\\Norvane\\Tessary\\16.6.0\\ProductConfiguration\\Shared";

class SimulatorIniTest : public EnvironmentSandbox {
 protected:
  // The user's copy lives in the 16.6.0 folder for the product "Kelvo_Tevra".
  std::string UserCopy() const { return Home() + "/nvssetup/Kelvo_Tevra/16.6.0/Tevra.ini"; }
  std::string InstallDefault(const std::string& text = "[TEVRA]\nLIBPATH=installed\n") const {
    return Install("tools/tevra/Tevra.ini", text);
  }
  // The data is written raw, so callers add the terminating zeros themselves.
  void Configure(DWORD type, const std::string& data) const {
    WriteRegistryValue(HKEY_LOCAL_MACHINE, kConfigurationKey, "TevraConfigFile", type, data);
  }
};

TEST_F(SimulatorIniTest, TheInstalledFileIsCopiedForTheUserAndTheCopyIsUsed) {
  InstallDefault();
  // The first call copies the installed file, returns the copy and creates the backup folder
  // beside the version folder.
  std::string path = GetSimulatorIniPath();
  EXPECT_EQ(path, UserCopy());
  EXPECT_EQ(CurrentSimulatorIniPath(), path);
  EXPECT_EQ(ReadFile(path), "[TEVRA]\nLIBPATH=installed\n");
  EXPECT_TRUE(fs::is_directory(Home() + "/nvssetup/Kelvo_Tevra/backup"));
}

TEST_F(SimulatorIniTest, TheUsersCopyIsNeverRefreshedFromTheInstalledFile) {
  InstallDefault();
  // An existing copy is kept even after the installed text changes.
  WriteHome("nvssetup/Kelvo_Tevra/16.6.0/Tevra.ini", "users own edits");
  InstallDefault("newer installed text");
  EXPECT_EQ(GetSimulatorIniPath(), UserCopy());
  EXPECT_EQ(ReadFile(UserCopy()), "users own edits");
}

TEST_F(SimulatorIniTest, AReadOnlyInstalledFileGivesAWritableCopy) {
  std::string installed = InstallDefault();
  // The copy gets the user's write bit even though the installed file is read-only.
  ASSERT_EQ(::chmod(installed.c_str(), 0444), 0);
  EXPECT_EQ(GetSimulatorIniPath(), UserCopy());
  struct stat info {};
  ASSERT_EQ(::stat(UserCopy().c_str(), &info), 0);
  EXPECT_TRUE(info.st_mode & S_IWUSR);
}

TEST_F(SimulatorIniTest, TheEnvironmentVariableNamesTheFileBeforeTheInstallation) {
  InstallDefault();
  SetEnv("TEVRAINIPATH", WriteHome("elsewhere/Tevra.ini", "from the variable"));
  EXPECT_EQ(ReadFile(GetSimulatorIniPath()), "from the variable");
}

TEST_F(SimulatorIniTest, AVariableNamingNoFileGivesNoPath) {
  InstallDefault();
  // A variable naming a missing file gives no path; the installed file is not tried instead.
  SetEnv("TEVRAINIPATH", Home() + "/missing.ini");
  EXPECT_EQ(GetSimulatorIniPath(), "");
  EXPECT_EQ(CurrentSimulatorIniPath(), "");
}

// A FIFO (or a device) in the ini file's place is no ini file: it is neither
// copied nor waited on, and the settings keep their defaults.
TEST_F(SimulatorIniTest, AFifoWhereTheIniFileGoesIsNoFileAndHoldsNothingUp) {
  const std::string installed = InstallDefault();
  // A FIFO replaces the installed file. ReturnsWithoutWaitingOn checks that the lookup does not
  // block opening it.
  fs::remove(installed);
  ASSERT_EQ(::mkfifo(installed.c_str(), 0600), 0);
  std::string path = "not asked";
  EXPECT_TRUE(corvant::testing::ReturnsWithoutWaitingOn(installed, [&] { path = GetSimulatorIniPath(); }));
  EXPECT_EQ(path, "");
  EXPECT_FALSE(fs::exists(UserCopy()));
  // A device named by the variable is rejected the same way.
  SetEnv("TEVRAINIPATH", "/dev/zero");
  EXPECT_EQ(GetSimulatorIniPath(), "");
}

TEST_F(SimulatorIniTest, WithoutAnInstallationTheWindowsFoldersFileIsTaken) {
  NoInstallRoot();
  // Without an installation, and with no file in the Windows folder yet, the result is empty.
  EXPECT_EQ(GetSimulatorIniPath(), "");
  std::ofstream(WindowsFolder() + "/Tevra.ini") << "windows";
  EXPECT_EQ(ReadFile(GetSimulatorIniPath()), "windows");
}

TEST_F(SimulatorIniTest, TheRegistryNamesTheFileFirst) {
  InstallDefault();
  SetEnv("TEVRAINIPATH", WriteHome("variable/Tevra.ini", "variable"));
  std::string configured = WriteHome("configured/Tevra.ini", "configured");
  // The registry value wins over both the variable and the installation.
  Configure(REG_SZ, configured + '\0');
  EXPECT_EQ(ReadFile(GetSimulatorIniPath()), "configured");
}

TEST_F(SimulatorIniTest, AnExpandableRegistryValueIsExpandedBeforeItIsTested) {
  WriteHome("configured/Tevra.ini", "expanded");
  SetEnv("TEVRA_CONFIG_DIR", Home() + "/configured");
  // The %NAME% reference is expanded before the file is looked for.
  Configure(REG_EXPAND_SZ, std::string("%TEVRA_CONFIG_DIR%/Tevra.ini") + '\0');
  EXPECT_EQ(ReadFile(GetSimulatorIniPath()), "expanded");
}

TEST_F(SimulatorIniTest, AMultiStringValueGivesItsFirstString) {
  std::string first = WriteHome("first/Tevra.ini", "first");
  std::string second = WriteHome("second/Tevra.ini", "second");
  // The multi-string ends with two zeros, and only its first string is used.
  Configure(REG_MULTI_SZ, first + '\0' + second + '\0' + '\0');
  EXPECT_EQ(ReadFile(GetSimulatorIniPath()), "first");
}

// An existing key without a usable text value configures no file: nothing
// falls back to the variable or the installation.
TEST_F(SimulatorIniTest, AKeyWithoutAUsableValueGivesNoPath) {
  InstallDefault();
  SetEnv("TEVRAINIPATH", WriteHome("variable/Tevra.ini", "variable"));
  struct Case {
    const char* what;
    DWORD type;
    std::string data;
  };
  // A different value makes the key exist without TevraConfigFile. The result is then empty even
  // though the variable names an existing file.
  WriteRegistryValue(HKEY_LOCAL_MACHINE, kConfigurationKey, "Other", REG_SZ, std::string("x\0", 2));
  EXPECT_EQ(GetSimulatorIniPath(), "") << "a key without the value";
  // The relative part alone is 251 characters (120, '/', 120, "/Tevra.ini"), plus the home folder
  // before it.
  std::string tooLong = WriteHome(std::string(120, 'a') + "/" + std::string(120, 'b') + "/Tevra.ini", "long");
  for (const Case& c : {Case{"a number", REG_DWORD, std::string("\1\0\0\0", 4)},
                        Case{"a text longer than the value buffer", REG_SZ, tooLong + '\0'}}) {
    Configure(c.type, c.data);
    EXPECT_EQ(GetSimulatorIniPath(), "") << c.what;
  }
}

TEST_F(SimulatorIniTest, HomeIsTakenFromHomePathAndStaysSet) {
  InstallDefault();
  platform::UnsetEnv("HOME");
  SetEnv("HOMEPATH", Home());
  // HOMEPATH without HOMEDRIVE gets the drive "C:" in front, and HOME keeps that value afterwards.
  EXPECT_EQ(GetSimulatorIniPath(), "C:" + UserCopy());
  EXPECT_EQ(platform::GetEnv("HOME"), "C:" + Home());
  EXPECT_TRUE(fs::exists(UserCopy()));
}

TEST_F(SimulatorIniTest, WithoutAnyHomeTheInstalledFileIsUsed) {
  std::string installed = InstallDefault();
  platform::UnsetEnv("HOME");
  // With neither HOME nor HOMEPATH there is nowhere to copy to, so the installed path itself is
  // returned.
  EXPECT_EQ(GetSimulatorIniPath(), installed);
}

TEST_F(SimulatorIniTest, AnUnusableVersionFolderPutsTheCopyInTheUsersPrivateTemporaryFolder) {
  InstallDefault("installed");
  WriteHome("nvssetup/Kelvo_Tevra/16.6.0", "a file where the folder belongs");
  // The base is <TMPDIR>/corvant-setup-<effective user id>. A file sits where the version folder
  // should be, so the copy goes below the base instead. The base is created with owner-only
  // permissions.
  std::string base = Temp() + "/corvant-setup-" + std::to_string(::geteuid());
  EXPECT_EQ(GetSimulatorIniPath(), base + "/16.6.0/Tevra.ini");
  EXPECT_EQ(ReadFile(base + "/16.6.0/Tevra.ini"), "installed");
  EXPECT_EQ(fs::status(base).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(SimulatorIniTest, ATemporaryFolderOthersCanWriteIsNeverAdopted) {
  std::string installed = InstallDefault("installed");
  WriteHome("nvssetup/Kelvo_Tevra/16.6.0", "a file where the folder belongs");
  std::string base = Temp() + "/corvant-setup-" + std::to_string(::geteuid());
  fs::create_directories(base + "/16.6.0");
  std::ofstream(base + "/16.6.0/Tevra.ini") << "planted by someone else";
  // Making the base writable by everyone means the planted copy is refused, and the installed file
  // is used.
  fs::permissions(base, fs::perms::all);
  EXPECT_EQ(GetSimulatorIniPath(), installed);
}

TEST_F(SimulatorIniTest, SetupFilesAreTheUsersCopyElseTheInstalledFileBesideTheIniFile) {
  // Nothing is found at first. The installed file in tools/tevra is found next, and it is
  // overridden by the product folder, which in turn is overridden by the version folder.
  EXPECT_EQ(FindSimulatorSetupFile("global.vtl"), "");
  std::string installed = Install("tools/tevra/global.vtl", "installed");
  EXPECT_EQ(FindSimulatorSetupFile("global.vtl"), installed);
  std::string inProduct = WriteHome("nvssetup/Kelvo_Tevra/global.vtl", "product");
  EXPECT_EQ(FindSimulatorSetupFile("global.vtl"), inProduct);
  std::string inVersion = WriteHome("nvssetup/Kelvo_Tevra/16.6.0/global.vtl", "version");
  EXPECT_EQ(FindSimulatorSetupFile("global.vtl"), inVersion);
  EXPECT_EQ(FindSimulatorSetupFile("other.vtl"), "");
}

}  // namespace
}  // namespace corvant::environment::testing
