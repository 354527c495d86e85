#pragma once
// One open registry key, closed when the object goes, with the value and
// sub-key operations the framework needs. Every operation answers with the
// registry's status code (ERROR_SUCCESS, 0, on success).

#include <string>

#include "platform/win32/Registry.h"
#include "platform/win32/WinDef.h"

class CZWRegKey {
 public:
  CZWRegKey() = default;
  ~CZWRegKey();
  CZWRegKey(const CZWRegKey&) = delete;
  CZWRegKey& operator=(const CZWRegKey&) = delete;

  operator HKEY() const { return m_hKey; }  // NOLINT: used where a key handle is expected

  // On success the held key (if any) is closed and the new one held.
  LONG Open(HKEY parent, LPCSTR subKey, REGSAM access = KEY_ALL_ACCESS);
  LONG Create(HKEY parent, LPCSTR subKey, LPSTR className = nullptr, DWORD options = REG_OPTION_NON_VOLATILE,
              REGSAM access = KEY_ALL_ACCESS, LPSECURITY_ATTRIBUTES securityAttributes = nullptr,
              LPDWORD disposition = nullptr);
  // Success when no key is held.
  LONG Close();
  LONG Flush();

  // A REG_DWORD value; ERROR_INVALID_DATA, value untouched, for any other kind.
  LONG QueryDWORDValue(DWORD& value, LPCSTR name);
  // A value of any type; size is the buffer's in bytes in, the value's out.
  LONG QueryValue(void* buffer, LPCSTR name, DWORD* size);
  // A text value of at most maxSize bytes with its terminator: REG_SZ,
  // REG_EXPAND_SZ as stored (not expanded) or REG_MULTI_SZ (its first
  // string). type, when given, receives which. ERROR_INVALID_DATA for a value
  // of another type and ERROR_MORE_DATA for a longer one; text is then
  // untouched.
  LONG QueryStringValue(LPCSTR name, std::string& text, DWORD maxSize, DWORD* type = nullptr);
  LONG SetDWORDValue(DWORD value, LPCSTR name);
  LONG SetStringValue(LPCSTR text, LPCSTR name);
  LONG DeleteValue(LPCSTR name);

  // Creates the sub-key (non-volatile, full access), writes the REG_SZ value
  // (null name: the default value) and closes it again.
  static LONG SetKeyValue(HKEY parent, LPCSTR subKey, LPCSTR text, LPCSTR name = nullptr);
  LONG SetKeyValue(LPCSTR subKey, LPCSTR text, LPCSTR name = nullptr);
  // Deletes the sub-key of the held key with everything below it, deepest first.
  LONG RecurseDeleteKey(LPCSTR subKey);
  LONG DeleteSubKey(LPCSTR subKey, BOOL recurse);

 private:
  void Hold(HKEY key);

  HKEY m_hKey = nullptr;
};

// Whether this user can write the registry's classes root: sets the default
// value of "Tevra.RegUpdateTest\TEST" under it to "1". The test key stays.
bool CanWriteClassesRoot();
