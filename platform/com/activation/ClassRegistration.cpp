/*
 * Reads and writes class entries under HKEY_CLASSES_ROOT through small helpers that open a key,
 * read or write its default string value, test whether it exists, or delete it with its subkeys. A
 * ProgID is looked up through its CLSID subkey's default value, parsed as a GUID. Registration
 * writes CLSID\{guid} with the ProgID as its default value, a LocalServer32 subkey naming the
 * server file, a ProgID subkey, and a ProgID key that points back. Unregistering removes the
 * ProgID tree only while that ProgID still resolves to the same class.
 */
#include "platform/com/activation/ClassRegistration.h"

#include <optional>
#include <vector>

#include "platform/com/types/Utf16.h"
#include "platform/win32/Registry.h"

namespace corvant::com {

namespace {

// The longest key name the registry holds.
constexpr DWORD kMaxKeyName = 256;

// A ProgID names one key right below the classes root.
bool IsProgIdText(std::string_view progId) {
  // Empty text and names of kMaxKeyName (256) characters or more are refused. A backslash would
  // reach a deeper key, so it is refused, as are control characters.
  if (progId.empty() || progId.size() >= kMaxKeyName) return false;
  for (char c : progId)
    if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// The per-class key path; the LocalServer32 and ProgID subkeys are appended to it.
std::string ClassKey(REFCLSID clsid) { return "CLSID\\" + GuidToString(clsid); }

// Owns one registry key. Receive gives the open or create call the slot to fill, and the
// destructor closes the key only when one was opened, so every early return below still closes it.
class Key {
 public:
  Key() = default;
  ~Key() {
    if (key_) RegCloseKey(key_);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  HKEY* Receive() { return &key_; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

std::optional<std::string> ReadDefaultValue(const std::string& path) {
  Key key;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_QUERY_VALUE, key.Receive()) != ERROR_SUCCESS)
    return std::nullopt;
  DWORD type = REG_NONE;
  DWORD size = 0;
  // This first query passes no buffer, to learn the type and byte size. A value that is not
  // REG_SZ, or a missing default value, gives nullopt.
  if (RegQueryValueEx(key.get(), nullptr, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
    return std::nullopt;
  std::vector<BYTE> data(size);
  if (RegQueryValueEx(key.get(), nullptr, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) return std::nullopt;
  // The second query sets size again. Trailing NULs stored with the string are then dropped, so
  // "abc" written as 4 bytes reads back as "abc".
  std::string value(data.begin(), data.begin() + size);
  while (!value.empty() && value.back() == '\0') value.pop_back();
  return value;
}

bool WriteDefaultValue(const std::string& path, const std::string& value) {
  Key key;
  if (RegCreateKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                     key.Receive(), nullptr) != ERROR_SUCCESS)
    return false;
  // The size counts the terminating NUL. RegCreateKeyEx also creates missing keys on the path, so
  // progId\CLSID is made even when progId did not exist.
  return RegSetValueEx(key.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

bool KeyExists(const std::string& path) {
  Key key;
  return RegOpenKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_QUERY_VALUE, key.Receive()) == ERROR_SUCCESS;
}

// Deletes the key with everything below it; true when it is gone.
bool DeleteTree(const std::string& path) {
  {
    Key key;
    // A key that cannot be opened counts as already gone, so deleting an absent tree succeeds.
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, key.Receive()) != ERROR_SUCCESS) return true;
    std::vector<std::string> children;
    char name[kMaxKeyName];
    for (DWORD i = 0;; ++i) {
      // length is an in/out count, so it is reset to the buffer size before each call. The loop
      // ends at the first failure, normally once the index passes the last subkey.
      DWORD length = kMaxKeyName;
      if (RegEnumKeyEx(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      children.emplace_back(name, length);
    }
    // Children are deleted only after the enumeration finished, so deletions cannot disturb its
    // indices. The scope closes the key before RegDeleteKey removes it.
    for (const std::string& child : children)
      if (!DeleteTree(path + "\\" + child)) return false;
  }
  return RegDeleteKey(HKEY_CLASSES_ROOT, path.c_str()) == ERROR_SUCCESS;
}

}  // namespace

HRESULT ClsidFromProgId(std::string_view progId, CLSID* clsid) {
  if (!clsid) return E_INVALIDARG;
  if (!IsProgIdText(progId)) return CO_E_CLASSSTRING;
  auto value = ReadDefaultValue(std::string(progId) + "\\CLSID");
  // A missing key, a value that is not a string, and text that is not a GUID all end in
  // CO_E_CLASSSTRING.
  auto guid = value ? ParseGuid(*value) : std::nullopt;
  if (!guid) return CO_E_CLASSSTRING;
  *clsid = *guid;
  return S_OK;
}

bool IsClassRegistered(REFCLSID clsid) { return KeyExists(ClassKey(clsid)); }

std::optional<std::string> LocalServerOf(REFCLSID clsid) {
  auto value = ReadDefaultValue(ClassKey(clsid) + "\\LocalServer32");
  if (!value) return std::nullopt;
  // Quotation marks are removed wherever they occur, so "C:\a b\s.exe" becomes C:\a b\s.exe. A
  // value of quotes alone gives nullopt.
  std::erase(*value, '"');
  return value->empty() ? std::nullopt : value;
}

bool RegisterServerClass(REFCLSID clsid, const std::string& progId, const std::string& serverPath) {
  // An empty progId means a class without one. It still becomes the CLSID key's default value, as
  // an empty string.
  if (!progId.empty() && !IsProgIdText(progId)) return false;
  const std::string classKey = ClassKey(clsid);
  if (!WriteDefaultValue(classKey, progId) || !WriteDefaultValue(classKey + "\\LocalServer32", serverPath))
    return false;
  // The ProgID keys are written only after both CLSID entries succeeded. The ProgID key's own
  // default value is the ProgID text. A failure part way leaves the keys already written in place.
  return progId.empty() || (WriteDefaultValue(classKey + "\\ProgID", progId) && WriteDefaultValue(progId, progId) &&
                            WriteDefaultValue(progId + "\\CLSID", GuidToString(clsid)));
}

bool UnregisterServerClass(REFCLSID clsid, const std::string& progId) {
  bool removed = DeleteTree(ClassKey(clsid));
  CLSID named;
  // The ProgID tree goes only while it resolves to this very CLSID. The result is true only when
  // every deletion attempted succeeded.
  if (IsProgIdText(progId) && SUCCEEDED(ClsidFromProgId(progId, &named)) && named == clsid)
    removed = DeleteTree(progId) && removed;
  return removed;
}

}  // namespace corvant::com

HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid) {
  if (!progId) return E_INVALIDARG;
  return corvant::com::ClsidFromProgId(corvant::com::Utf8FromUtf16(progId), clsid);
}
