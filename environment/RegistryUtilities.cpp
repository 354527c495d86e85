/*
 * Deletes registry key trees inside a caller's path buffer, writes default values, and chooses the
 * registration hive from a replaceable elevation probe. The probe is a function pointer that
 * starts as an effective-user-id check, and tests swap it through SetElevationProbe. IsUserAdmin
 * checks the environment override before the probe, and GetRegistrationRootKey builds on
 * IsUserAdmin.
 */
#include "environment/RegistryUtilities.h"

#include <unistd.h>

#include <cstring>

#include "foundation/system/ZWRegKey.h"
#include "platform/win32/Environment.h"
#include "platform/win32/Registry.h"

namespace corvant::environment {

namespace {
bool RunsAsSuperuser() { return ::geteuid() == 0; }
ElevationProbe g_elevation = &RunsAsSuperuser;
}  // namespace

ElevationProbe SetElevationProbe(ElevationProbe probe) {
  ElevationProbe previous = g_elevation;
  // Null restores the real probe, so g_elevation is never null and IsUserAdmin calls it without a
  // check.
  g_elevation = probe ? probe : &RunsAsSuperuser;
  return previous;
}

}  // namespace corvant::environment

int DeleteRegistryTree(HKEY root, LPSTR path, DWORD capacity) {
  // When the direct delete succeeds there is nothing below to walk.
  if (RegDeleteKey(root, path) == ERROR_SUCCESS) return 1;
  HKEY key = nullptr;
  LSTATUS opened = RegOpenKeyEx(root, path, 0, KEY_READ, &key);
  // A key that is already missing counts as deleted.
  if (opened != ERROR_SUCCESS) return opened == ERROR_FILE_NOT_FOUND ? 1 : 0;

  const std::size_t original = std::strlen(path);
  std::size_t base = original;
  bool complete = true;
  // A separator is appended so that child names can be copied after it, which needs two more
  // characters. For example, "A" with capacity 3 passes (1 + 2 is not above 3) and becomes "A\"
  // plus its terminator.
  if (base == 0 || path[base - 1] != '\\') {
    if (base + 2 > capacity) {
      complete = false;
    } else {
      path[base++] = '\\';
      path[base] = '\0';
    }
  }
  while (complete) {
    char name[260];
    DWORD size = sizeof name;
    // Index 0 is asked for every time because each deleted child moves the rest down. A failed
    // child sets complete, which ends the loop instead of finding the same child again.
    if (RegEnumKeyEx(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    // size is the name's length without its terminator, so the full child path needs base + size +
    // 1 characters.
    if (base + size + 1 > capacity) {
      complete = false;
      break;
    }
    std::memcpy(path + base, name, size + 1);
    if (!DeleteRegistryTree(root, path, capacity)) complete = false;
  }
  // Cuts off any appended separator and child name, so the final delete and the caller both see
  // the original path.
  path[original] = '\0';
  RegCloseKey(key);
  // The key itself is deleted only when every child went.
  return complete && RegDeleteKey(root, path) == ERROR_SUCCESS ? 1 : 0;
}

int DeleteRegistryTreeCopy(HKEY root, LPCSTR path) {
  char buffer[520];
  std::size_t length = std::strlen(path);
  // The copy needs room for the terminator, so at most 519 characters fit.
  if (length >= sizeof buffer) return 0;
  std::memcpy(buffer, path, length + 1);
  return DeleteRegistryTree(root, buffer, sizeof buffer);
}

BOOL IsWow64() { return FALSE; }

std::string GetClassesKeyPath() { return IsWow64() ? "Software\\Classes\\Wow6432Node" : "Software\\Classes"; }

BOOL IsUserAdmin() {
  // Being set at all turns admin mode off, whatever the value, "0" included.
  if (corvant::platform::GetEnv("NVN_KELVO_DISABLE_ADMIN_MODE")) return FALSE;
  return corvant::environment::g_elevation() ? TRUE : FALSE;
}

HKEY GetRegistrationRootKey() { return IsUserAdmin() ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

int SetRegistryDefaultValue(HKEY root, LPCSTR key, LPCSTR value) {
  return CZWRegKey::SetKeyValue(root, key, value) == ERROR_SUCCESS ? 1 : 0;
}

int SetUserDefaultValue(LPCSTR key, LPCSTR value) { return SetRegistryDefaultValue(HKEY_CURRENT_USER, key, value); }
