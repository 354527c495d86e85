/*
 * Implements the per-user registration bracket and the cleanup of per-user classes.
 * EnablePerUserComRegistration sets the per-user type-library variable and, if the automation
 * library is already loaded, calls its per-user switch. It then makes sure the user's CLSID key
 * exists and maps HKEY_CLASSES_ROOT onto the user's Software\Classes key; RestoreClassesRoot
 * removes that mapping. Both do nothing for an administrator or when the machine-hive variable is
 * set. RemovePerUserSuiteClasses runs only for an administrator and deletes the user's keys for
 * every class id in both server tables, for the program's own identifiers in each layout of
 * kIdentifierKeys, and for its ProgIDs.
 */
#include "environment/PerUserComRegistration.h"

#include <cstdio>
#include <string>

#include "environment/ComServerTables.h"
#include "environment/ModuleLoader.h"
#include "environment/RegistryUtilities.h"
#include "foundation/ReleaseVersion.h"
#include "platform/win32/Environment.h"
#include "platform/win32/Registry.h"

namespace {

bool BracketDoesNothing() {
  return corvant::platform::GetEnv("KELVO_REGISTER_IN_HKLM").has_value() || IsUserAdmin();
}

void EnablePerUserTypeLibraries() {
  auto& modules = corvant::environment::Modules();
  // FindLoaded never loads, so if the automation library is not already in the process nothing is
  // enabled. The export is called only when the library has it.
  HMODULE automation = modules.FindLoaded("oleaut32");
  if (!automation) return;
  using Enable = void (*)();
  if (auto enable = reinterpret_cast<Enable>(modules.FindExport(automation, "OaEnablePerUserTLibRegistration")))
    enable();
}

// The ProgID of the program's profile files.
constexpr const char* kProfileProgId = "KelvoTevraQX" CORVANT_RELEASE ".qxp";

// The program's own served classes, interfaces and type library: the
// simulation-manager link, the user-interface automation object and the
// profile document.
constexpr const char* kOwnIdentifiers[] = {
    "AA70B0EC-BB4D-4D09-AF40-4E0241A00019",  // QXSimMgrLink
    "768D07A1-132A-41B4-9EBF-05BCEC55E869",  // IQXSimMgrLink
    "455F8437-DE2E-48D3-9EB0-DC1273F80A12",  // Document
    "A6BB6903-4DA2-45D4-A6AC-D985924853C7",  // ICorvant
    "629B6DC5-8A6E-4C3F-BFD1-C67533BC4506",  // type library
};

constexpr const char* kOwnProgIds[] = {
    "Norvane.Tevra.IQXSimMgrLink." CORVANT_RELEASE,
    "Norvane.Tevra.IQXSimMgrLink",
    "Norvane.Tevra.IQXUIInterface." CORVANT_RELEASE,
    "Norvane.Tevra.IQXUIInterface",
    kProfileProgId,
};

// Each format takes an identifier without braces; ABC gives Software\Classes\CLSID\{ABC}. Type
// libraries have no Wow6432Node entry here.
constexpr const char* kIdentifierKeys[] = {
    "Software\\Classes\\CLSID\\{%s}",
    "Software\\Classes\\Interface\\{%s}",
    "Software\\Classes\\Typelib\\{%s}",
    "Software\\Classes\\Wow6432Node\\CLSID\\{%s}",
    "Software\\Classes\\Wow6432Node\\Interface\\{%s}",
};

void DeleteUserKey(const char* format, const char* name) {
  char key[520];
  // snprintf returns the length it needed, so the key is used only when it fit into 519 characters
  // plus the terminator; a longer name deletes nothing.
  if (std::snprintf(key, sizeof key, format, name) < static_cast<int>(sizeof key))
    DeleteRegistryTree(HKEY_CURRENT_USER, key, sizeof key);
}

void DeleteIdentifierKeys(const char* identifier) {
  for (const char* format : kIdentifierKeys) DeleteUserKey(format, identifier);
}

}  // namespace

long EnablePerUserComRegistration() {
  if (BracketDoesNothing()) return 1;
  corvant::platform::SetEnv("OAPERUSERTLIBREG", "1");
  EnablePerUserTypeLibraries();

  HKEY classIds = nullptr;
  // Opens the key or creates it. KEY_QUERY_VALUE is enough because the handle is closed at once,
  // and this status is what the function returns.
  const LSTATUS result = RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\CLASSES\\CLSID", 0, nullptr,
                                        REG_OPTION_NON_VOLATILE, KEY_QUERY_VALUE, nullptr, &classIds, nullptr);
  if (result == ERROR_SUCCESS) RegCloseKey(classIds);

  HKEY classes = nullptr;
  // Whether the override succeeds does not change the return value, which stays the status of the
  // key creation.
  if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Classes", 0, KEY_ALL_ACCESS, &classes) == ERROR_SUCCESS) {
    RegOverridePredefKey(HKEY_CLASSES_ROOT, classes);
    RegCloseKey(classes);
  }
  return result;
}

long RestoreClassesRoot() {
  if (BracketDoesNothing()) return 1;
  // A null key restores HKEY_CLASSES_ROOT to its default mapping.
  return RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
}

int RemovePerUserSuiteClasses() {
  // A user without administrator rights returns 1 and deletes nothing, the reverse of the
  // bracket's condition.
  if (!IsUserAdmin()) return 1;
  for (auto table : {SuiteInprocServers(), SuiteLocalServers()})
    for (const ComServerEntry& row : table) DeleteIdentifierKeys(row.classId);
  for (const char* identifier : kOwnIdentifiers) DeleteIdentifierKeys(identifier);
  // ProgIDs sit directly under Software\Classes, not under an identifier key.
  for (const char* progId : kOwnProgIds) DeleteUserKey("Software\\Classes\\%s", progId);
  return 1;
}

int RegisterSuiteFileAssociations() {
  // The program's profile files. The program's name is quoted in the open
  // command, so a folder with blanks in its name still opens the profile.
  const std::string progIdKey = std::string("SOFTWARE\\CLASSES\\") + kProfileProgId;
  // The results of these writes are ignored; the function returns 1 whatever happens.
  SetUserDefaultValue(progIdKey.c_str(), "TevraQX Profile");
  SetUserDefaultValue((progIdKey + "\\DefaultIcon").c_str(), "corvanta.exe,0");
  SetUserDefaultValue((progIdKey + "\\shell\\open\\command").c_str(), "\"corvanta.exe\" \"%1\"");
  SetUserDefaultValue("SOFTWARE\\CLASSES\\.qxp", kProfileProgId);
  return 1;
}
