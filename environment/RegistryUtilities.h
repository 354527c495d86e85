#pragma once
// Registry and privilege helpers under the COM registration code: deleting a
// key tree, writing a key's default value, and deciding between machine-wide
// (administrator) and per-user registration.

#include <string>

#include "platform/win32/WinDef.h"

// Deletes the key named by path below root with everything below it. path is
// a working buffer of capacity characters (terminator included) that holds
// the path again on return. 1 on success and when the key does not exist, 0
// otherwise; a sub-key whose full path would not fit the buffer is left in
// place and makes the answer 0.
int DeleteRegistryTree(HKEY root, LPSTR path, DWORD capacity);
// DeleteRegistryTree with a copy of path in a working buffer of 520
// characters; 0 for a path that does not fit.
int DeleteRegistryTreeCopy(HKEY root, LPCSTR path);

// Whether this is a 32-bit process on a 64-bit system; never on Linux.
BOOL IsWow64();
// The classes key below a hive: "Software\Classes" (with "\Wow6432Node"
// under IsWow64).
std::string GetClassesKeyPath();
// Whether the user counts as an administrator: the process runs as the
// superuser and NVN_KELVO_DISABLE_ADMIN_MODE is not set. Asked afresh on
// every call.
BOOL IsUserAdmin();
// HKEY_LOCAL_MACHINE for an administrator, else HKEY_CURRENT_USER.
HKEY GetRegistrationRootKey();
// Sets the default value (REG_SZ) of the key below root, creating the key
// when missing; 1 on success, 0 on any failure.
int SetRegistryDefaultValue(HKEY root, LPCSTR key, LPCSTR value);
int SetUserDefaultValue(LPCSTR key, LPCSTR value);

namespace corvant::environment {

// Whether the process has the system's administrator rights; tests replace
// it. Null restores the real probe (the effective user is the superuser).
using ElevationProbe = bool (*)();
ElevationProbe SetElevationProbe(ElevationProbe probe);

}  // namespace corvant::environment
