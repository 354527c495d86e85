/*
 * CZWRegKey holds one registry key handle in m_hKey and closes it on destruction, or when Hold
 * replaces it. Open and Create hand a new handle over only on success, so a failed call leaves the
 * old handle held. The value calls pass m_hKey straight to the registry API. RecurseDeleteKey
 * removes children depth-first before the key itself. CanWriteClassesRoot tests write access to
 * HKEY_CLASSES_ROOT by writing a test value under it.
 */
#include "foundation/system/ZWRegKey.h"

#include <cstring>

namespace {
// Sub-key names as long as the registry allows, with the terminator.
constexpr DWORD kNameSize = 256;
}  // namespace

CZWRegKey::~CZWRegKey() { Close(); }

void CZWRegKey::Hold(HKEY key) {
  // The handle held before is closed first, so it is not lost when replaced.
  Close();
  m_hKey = key;
}

LONG CZWRegKey::Open(HKEY parent, LPCSTR subKey, REGSAM access) {
  HKEY key = nullptr;
  LONG status = RegOpenKeyEx(parent, subKey, 0, access, &key);
  if (status == ERROR_SUCCESS) Hold(key);
  return status;
}

LONG CZWRegKey::Create(HKEY parent, LPCSTR subKey, LPSTR className, DWORD options, REGSAM access,
                       LPSECURITY_ATTRIBUTES securityAttributes, LPDWORD disposition) {
  HKEY key = nullptr;
  DWORD outcome = 0;
  LONG status = RegCreateKeyEx(parent, subKey, 0, className, options, access, securityAttributes, &key, &outcome);
  if (status != ERROR_SUCCESS) return status;
  // The disposition is written only on success and may be null.
  if (disposition) *disposition = outcome;
  Hold(key);
  return status;
}

LONG CZWRegKey::Close() {
  if (!m_hKey) return ERROR_SUCCESS;
  LONG status = RegCloseKey(m_hKey);
  // Cleared so that a second Close, or the destructor, closes nothing again.
  m_hKey = nullptr;
  return status;
}

LONG CZWRegKey::Flush() { return m_hKey ? RegFlushKey(m_hKey) : ERROR_SUCCESS; }

LONG CZWRegKey::QueryDWORDValue(DWORD& value, LPCSTR name) {
  DWORD type = 0;
  BYTE data[sizeof(DWORD)];
  DWORD size = sizeof data;
  LONG status = RegQueryValueEx(m_hKey, name, nullptr, &type, data, &size);
  // Data longer than four bytes (ERROR_MORE_DATA), a type other than REG_DWORD, or a shorter size
  // all give ERROR_INVALID_DATA. Other errors pass through, and value is then left as it was.
  if (status == ERROR_MORE_DATA || (status == ERROR_SUCCESS && (type != REG_DWORD || size != sizeof data)))
    return ERROR_INVALID_DATA;
  if (status == ERROR_SUCCESS) std::memcpy(&value, data, sizeof value);
  return status;
}

LONG CZWRegKey::QueryValue(void* buffer, LPCSTR name, DWORD* size) {
  return RegQueryValueEx(m_hKey, name, nullptr, nullptr, static_cast<LPBYTE>(buffer), size);
}

LONG CZWRegKey::QueryStringValue(LPCSTR name, std::string& text, DWORD maxSize, DWORD* type) {
  return RegQueryStringValue(m_hKey, name, maxSize, text, type);
}

LONG CZWRegKey::SetDWORDValue(DWORD value, LPCSTR name) {
  return RegSetValueEx(m_hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

LONG CZWRegKey::SetStringValue(LPCSTR text, LPCSTR name) {
  // A null text is refused before strlen could read it.
  if (!text) return ERROR_INVALID_PARAMETER;
  // The size counts the terminating zero.
  return RegSetValueEx(m_hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                       static_cast<DWORD>(std::strlen(text) + 1));
}

LONG CZWRegKey::DeleteValue(LPCSTR name) { return RegDeleteValue(m_hKey, name); }

LONG CZWRegKey::SetKeyValue(HKEY parent, LPCSTR subKey, LPCSTR text, LPCSTR name) {
  CZWRegKey key;
  // The key is created or opened here, and closed when the local object goes out of scope.
  LONG status = key.Create(parent, subKey);
  if (status != ERROR_SUCCESS) return status;
  return key.SetStringValue(text, name);
}

LONG CZWRegKey::SetKeyValue(LPCSTR subKey, LPCSTR text, LPCSTR name) {
  return SetKeyValue(m_hKey, subKey, text, name);
}

LONG CZWRegKey::RecurseDeleteKey(LPCSTR subKey) {
  CZWRegKey key;
  LONG status = key.Open(m_hKey, subKey, KEY_ALL_ACCESS);
  if (status != ERROR_SUCCESS) return status;
  char child[kNameSize];
  DWORD size = kNameSize;
  // Index 0 is read each time because deleting a child moves the next one to index 0. size is
  // reset on each pass because RegEnumKeyEx overwrites it with the name length.
  while (RegEnumKeyEx(key, 0, child, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
    status = key.RecurseDeleteKey(child);
    if (status != ERROR_SUCCESS) return status;
    size = kNameSize;
  }
  // The key is closed before it is deleted through its parent.
  key.Close();
  return RegDeleteKey(m_hKey, subKey);
}

LONG CZWRegKey::DeleteSubKey(LPCSTR subKey, BOOL recurse) {
  return recurse ? RecurseDeleteKey(subKey) : RegDeleteKey(m_hKey, subKey);
}

bool CanWriteClassesRoot() {
  CZWRegKey root;
  // Success needs both full access to the root and a written value under
  // "Tevra.RegUpdateTest\\TEST".
  return root.Open(HKEY_CLASSES_ROOT, nullptr, KEY_ALL_ACCESS) == ERROR_SUCCESS &&
         root.SetKeyValue("Tevra.RegUpdateTest\\TEST", "1") == ERROR_SUCCESS;
}
