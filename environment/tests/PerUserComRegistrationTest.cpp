/*
 * Checks the bracket that sends class registrations into the current user's hive.
 * EnablePerUserComRegistration opens it and RestoreClassesRoot closes it. ScopedElevation picks
 * administrator or plain user, and FakeModuleLoader supplies the oleaut32 export that the bracket
 * calls. It also checks removal of per-user copies of the suite's classes and the registry entries
 * written for profile files. The fixture resets the export's call counter before each test and
 * undoes any HKEY_CLASSES_ROOT override after it, so a failing test cannot leave the redirection
 * in place for the next one.
 */
#include "environment/PerUserComRegistration.h"

#include <gtest/gtest.h>

#include <string>

#include "environment/ComServerTables.h"
#include "environment/tests/FakeModuleLoader.h"
#include "environment/tests/ScopedElevation.h"
#include "foundation/ini/tests/EnvironmentSandbox.h"
#include "foundation/ini/tests/RegistryFixtures.h"
#include "platform/win32/Environment.h"
#include "platform/win32/Registry.h"

namespace corvant::environment::testing {
namespace {

using corvant::platform::GetEnv;

// Counts calls to the faked oleaut32 export. A user bracket expects 1 call, and a bracket that
// does nothing expects 0.
int g_perUserTypeLibraryCalls = 0;
void EnablePerUserTypeLibraries() { ++g_perUserTypeLibraryCalls; }

constexpr const char* kClass = "CLSID\\{11111111-2222-3333-4444-555555555555}";

class PerUserComRegistrationTest : public EnvironmentSandbox {
 protected:
  PerUserComRegistrationTest() { g_perUserTypeLibraryCalls = 0; }
  // Passing nullptr restores the real classes root. This runs even when a test fails between
  // opening and closing the bracket.
  ~PerUserComRegistrationTest() override { RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr); }
};

TEST_F(PerUserComRegistrationTest, ForAUserRegistrationsInsideTheBracketLandInTheUsersHive) {
  ScopedElevation user(false);
  FakeModuleLoader modules;
  // Registered as resident, so it is found as an already loaded module rather than being loaded
  // from a path.
  modules.AddResident("oleaut32", {{"OaEnablePerUserTLibRegistration", ExportOf(&EnablePerUserTypeLibraries)}});
  EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Classes\\CLSID"));

  // 0 here means the redirection was taken; the administrator test below expects 1 when it is not.
  EXPECT_EQ(EnablePerUserComRegistration(), 0);
  EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Classes\\CLSID"));
  // Opening sets OAPERUSERTLIBREG to "1" and calls the per-user type library export exactly once.
  EXPECT_EQ(GetEnv("OAPERUSERTLIBREG"), "1");
  EXPECT_EQ(g_perUserTypeLibraryCalls, 1);
  WriteRegistryText(HKEY_CLASSES_ROOT, kClass, nullptr, "inside");
  EXPECT_EQ(RestoreClassesRoot(), ERROR_SUCCESS);

  // A write made through HKEY_CLASSES_ROOT inside the bracket lands under the user's
  // Software\Classes and not under the machine's. After closing, it is still visible through
  // HKEY_CLASSES_ROOT.
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, std::string("Software\\Classes\\") + kClass), "inside");
  EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, std::string("Software\\Classes\\") + kClass));
  EXPECT_EQ(ReadRegistryText(HKEY_CLASSES_ROOT, kClass), "inside") << "seen through the merged view";
  EXPECT_EQ(GetEnv("OAPERUSERTLIBREG"), "1") << "closing the bracket keeps it";
}

TEST_F(PerUserComRegistrationTest, OpeningTwiceKeepsTheSameRedirection) {
  ScopedElevation user(false);
  EXPECT_EQ(EnablePerUserComRegistration(), 0);
  // A second open also returns 0, and one RestoreClassesRoot is enough before the write is checked
  // below.
  EXPECT_EQ(EnablePerUserComRegistration(), 0);
  WriteRegistryText(HKEY_CLASSES_ROOT, kClass, nullptr, "twice");
  RestoreClassesRoot();
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, std::string("Software\\Classes\\") + kClass), "twice");
}

TEST_F(PerUserComRegistrationTest, ForAnAdministratorOrAMachineRegistrationTheBracketDoesNothing) {
  FakeModuleLoader modules;
  modules.AddResident("oleaut32", {{"OaEnablePerUserTLibRegistration", ExportOf(&EnablePerUserTypeLibraries)}});
  // In both cases below, open and close each return 1 and the write goes to the machine's classes.
  auto bracket = [] {
    EXPECT_EQ(EnablePerUserComRegistration(), 1);
    WriteRegistryText(HKEY_CLASSES_ROOT, kClass, nullptr, "machine");
    EXPECT_EQ(RestoreClassesRoot(), 1);
  };
  {
    ScopedElevation admin(true);
    bracket();
  }
  ScopedElevation user(false);
  // The variable is set but empty, so its presence alone makes a plain user register for the
  // machine.
  platform::SetEnv("KELVO_REGISTER_IN_HKLM", "");
  bracket();
  // When the bracket does nothing, it sets no environment variable, calls no export and creates no
  // user classes key.
  EXPECT_FALSE(GetEnv("OAPERUSERTLIBREG"));
  EXPECT_EQ(g_perUserTypeLibraryCalls, 0);
  EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Classes"));
  EXPECT_EQ(ReadRegistryText(HKEY_LOCAL_MACHINE, std::string("Software\\Classes\\") + kClass), "machine");
}

TEST_F(PerUserComRegistrationTest, AnAdministratorsOwnCopiesOfTheSuitesClassesAreRemoved) {
  // Uses the class id of the first suite local server from the shared table.
  const std::string server = std::string("Software\\Classes\\CLSID\\{") + SuiteLocalServers()[0].classId + "}";
  const std::string typeLibrary = "Software\\Classes\\Typelib\\{629B6DC5-8A6E-4C3F-BFD1-C67533BC4506}";
  const std::string progId = "Software\\Classes\\Norvane.Tevra.IQXSimMgrLink.16.6.0";
  const std::string other = "Software\\Classes\\CLSID\\{00000000-0000-0000-0000-000000000002}";
  // Each key has a level below the one that must go, so removal has to take whole trees; the last
  // key is an unrelated class that must survive.
  for (const auto& key : {server + "\\LocalServer32", typeLibrary + "\\1.0", progId + "\\CLSID", other})
    WriteRegistryText(HKEY_CURRENT_USER, key, nullptr, "x");
  {
    ScopedElevation user(false);
    // A plain user gets 1 but nothing is removed.
    EXPECT_EQ(RemovePerUserSuiteClasses(), 1);
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, server));
  }
  ScopedElevation admin(true);
  EXPECT_EQ(RemovePerUserSuiteClasses(), 1);
  // For an administrator the server, type library and ProgID trees go, while the unrelated class
  // stays.
  for (const auto& key : {server, typeLibrary, progId}) EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, key)) << key;
  EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, other));
}

TEST_F(PerUserComRegistrationTest, TheProfileFilesOpenWithTheProgramQuoted) {
  EXPECT_EQ(RegisterSuiteFileAssociations(), 1);
  const std::string progId = "Software\\Classes\\KelvoTevraQX16.6.0.qxp";
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, progId), "TevraQX Profile");
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, progId + "\\DefaultIcon"), "corvanta.exe,0");
  // Both the program and %1 are quoted, so paths with spaces reach the program as single
  // arguments.
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, progId + "\\shell\\open\\command"), "\"corvanta.exe\" \"%1\"");
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, "Software\\Classes\\.qxp"), "KelvoTevraQX16.6.0.qxp");
}

}  // namespace
}  // namespace corvant::environment::testing
