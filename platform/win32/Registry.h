#pragma once
// The registry: file-backed hives for HKEY_LOCAL_MACHINE ("machine.reg") and
// HKEY_CURRENT_USER ("user.reg") in the folder named by CORVANT_REGISTRY_DIR
// (default $HOME/.config/corvant/registry). HKEY_CLASSES_ROOT is the merged
// view of HKCU\Software\Classes over HKLM\Software\Classes: a key found in the
// user's hive is the one read and the one whose values are written; new keys
// are made in the machine hive. Every function answers with a Windows status
// code; the folder is looked up at each call, so a test can point it elsewhere.
//
// Key names compare without regard to case and are separated by "\". A hive
// whose file (or, before it exists, whose folder) lacks the owner-write bit is
// read-only: opening a key of it for writing and every write fail with
// ERROR_ACCESS_DENIED. Changes another process saves are seen at the next call;
// every change is saved at once. Safe to call from any thread.

#include <optional>
#include <string>

#include "platform/win32/WinDef.h"

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000003u)))

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_MULTI_SZ 7u
#define REG_QWORD 11u

#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_NOTIFY 0x0010u
#define KEY_CREATE_LINK 0x0020u
#define KEY_WOW64_64KEY 0x0100u
#define KEY_WOW64_32KEY 0x0200u
#define KEY_READ 0x00020019u
#define KEY_EXECUTE KEY_READ
#define KEY_WRITE 0x00020006u
#define KEY_ALL_ACCESS 0x000F003Fu

#define REG_OPTION_NON_VOLATILE 0x00000000u
#define REG_OPTION_VOLATILE 0x00000001u
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u

// A null or empty sub-key opens another handle to the key itself. A trailing
// "\" is ignored; a leading one or an empty component is ERROR_BAD_PATHNAME.
LSTATUS RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
// Opens the key or makes it with every missing key on the way; disposition,
// when given, tells which. The options and security attributes are accepted
// and not kept (every key is non-volatile).
LSTATUS RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR className, DWORD options, REGSAM access,
                       LPSECURITY_ATTRIBUTES securityAttributes, PHKEY result, LPDWORD disposition);
LSTATUS RegCloseKey(HKEY key);
// A null or empty name is the default value. size is in and out: with a null
// data pointer it receives the size needed; when the buffer is smaller than
// the value the answer is ERROR_MORE_DATA with the size needed. REG_SZ data
// is stored as set, so its size includes the terminator the writer gave.
LSTATUS RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
// A text value of at most maxSize bytes: a stored text need not end with a
// zero, and a multi-string gives its first string. ERROR_INVALID_DATA for a
// value that is no text; type (when given) receives REG_SZ, REG_EXPAND_SZ or
// REG_MULTI_SZ.
LSTATUS RegQueryStringValue(HKEY key, LPCSTR valueName, DWORD maxSize, std::string& text, DWORD* type = nullptr);
LSTATUS RegSetValueEx(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LSTATUS RegDeleteValue(HKEY key, LPCSTR valueName);
// Deletes a key without sub-keys; ERROR_ACCESS_DENIED when it has some.
LSTATUS RegDeleteKey(HKEY key, LPCSTR subKey);
// nameSize is in and out in characters: the buffer size with its terminator
// in, the name's length without it out. ERROR_MORE_DATA when the name does not
// fit, ERROR_NO_MORE_ITEMS past the last sub-key. Keys have no class and no
// write time here: the class comes back empty and the time zero.
LSTATUS RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved, LPSTR className,
                     LPDWORD classSize, FILETIME* lastWriteTime);
// As RegEnumKeyEx for the name, and as RegQueryValueEx for type and data.
LSTATUS RegEnumValue(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved, LPDWORD type,
                     LPBYTE data, LPDWORD dataSize);
LSTATUS RegQueryInfoKey(HKEY key, LPSTR className, LPDWORD classSize, LPDWORD reserved, LPDWORD subKeys,
                        LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values,
                        LPDWORD maxValueNameLength, LPDWORD maxValueLength, LPDWORD securityDescriptorSize,
                        FILETIME* lastWriteTime);
// Every change is already saved; this only checks the handle.
LSTATUS RegFlushKey(HKEY key);
// From now on, for the whole process, the predefined key stands for the key
// the open handle names (the handle may be closed afterwards); a null handle
// restores the predefined key.
LSTATUS RegOverridePredefKey(HKEY predefinedKey, HKEY newKey);

namespace corvant::platform {

// The folder of the hives as the environment names it now (native; it may
// not exist yet); none without CORVANT_REGISTRY_DIR and HOME.
std::optional<std::string> RegistryFolder();

}  // namespace corvant::platform
