/*
 * Emulates the Win32 registry calls over two hive files, machine.reg and user.reg, in the folder
 * RegistryFolder names. A predefined key resolves to a store root, and RegOpenKeyEx or
 * RegCreateKeyEx hands out a numbered handle mapped to a Location and its access rights. Each call
 * resolves its handle and checks the rights and that the key still exists. It then reads through
 * FindKey or changes one hive through Hive::Modify. The classes root is read from the user hive
 * first and the machine hive second, both under Software\Classes. All state lives in one object
 * guarded by one mutex.
 */
#include "platform/win32/Registry.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/win32/Environment.h"
#include "platform/win32/PathName.h"
#include "platform/win32/RegistryHive.h"
#include "platform/win32/TextBuffer.h"

namespace corvant::platform::registry {

namespace {

// The longest key name IsValidKeyName accepts; value names are limited by kMaxValueName in
// RegSetValueEx.
constexpr std::size_t kMaxKeyName = 255;
constexpr std::size_t kMaxValueName = 16383;
// KEY_SET_VALUE, KEY_CREATE_SUB_KEY and KEY_CREATE_LINK, and the standard
// rights DELETE, WRITE_DAC and WRITE_OWNER.
constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | 0x000D0000u;
// Handle numbers start here and grow by 4 for each open. nextHandle never goes back, so a closed
// handle's number is never handed out again.
constexpr ULONG_PTR kFirstHandle = 0x1000;

enum class Store { kMachine, kUser, kClasses };

// Where a key lives: a store, the registry folder in force when the key was
// reached, and the names below the store's root (for the classes root, below
// Software\Classes).
struct Location {
  Store store = Store::kMachine;
  // The folder in force when the predefined key was resolved, so an open key keeps its hives when
  // the folder setting changes later.
  std::string folder;
  KeyPath path;
};

struct OpenKey {
  Location where;
  // Rights asked for at open; ResolveFor refuses an operation whose rights are not all in here.
  REGSAM access = KEY_ALL_ACCESS;
};

// One hive's copy of a location.
struct View {
  // Points into State::hives, whose unique_ptr keeps the hive in place while the map grows.
  Hive* hive;
  KeyPath path;
};

struct State {
  // Each Reg call that reads or changes the maps below locks this first.
  std::mutex mutex;
  // Keyed by full file path, so each hive file gets one Hive object, shared by every key in its
  // folder.
  std::map<std::string, std::unique_ptr<Hive>> hives;  // by file
  std::map<ULONG_PTR, OpenKey> handles;
  // A location that replaces the predefined key's usual root, set by RegOverridePredefKey.
  std::map<ULONG_PTR, Location> overrides;  // by predefined key
  ULONG_PTR nextHandle = kFirstHandle;
};

State& Registry() {
  // Built on first use, once, even when several threads call at the same time.
  static State state;
  return state;
}

ULONG_PTR Number(HKEY key) { return reinterpret_cast<ULONG_PTR>(key); }

bool IsPredefined(HKEY key) {
  // Any number from HKEY_CLASSES_ROOT to HKEY_USERS counts as predefined; handed-out handles are
  // looked up in handles instead.
  ULONG_PTR number = Number(key);
  return number >= Number(HKEY_CLASSES_ROOT) && number <= Number(HKEY_USERS);
}

Hive& HiveFile(State& state, const std::string& folder, std::string_view name) {
  std::string file = folder + "/" + std::string(name);
  // operator[] adds an empty slot for a new file, so the first request for a file makes its Hive.
  auto& hive = state.hives[file];
  if (!hive) hive = std::make_unique<Hive>(file);
  return *hive;
}

View MachineView(State& state, const Location& where) {
  View view{&HiveFile(state, where.folder, "machine.reg"), where.path};
  // A classes-root path {"Foo"} becomes {"Software", "Classes", "Foo"} in the hive.
  if (where.store == Store::kClasses) view.path.insert(view.path.begin(), {"Software", "Classes"});
  return view;
}

View UserView(State& state, const Location& where) {
  View view{&HiveFile(state, where.folder, "user.reg"), where.path};
  if (where.store == Store::kClasses) view.path.insert(view.path.begin(), {"Software", "Classes"});
  return view;
}

// The hives that hold the location, the one read first in front.
std::vector<View> Views(State& state, const Location& where) {
  switch (where.store) {
    case Store::kMachine: return {MachineView(state, where)};
    case Store::kUser: return {UserView(state, where)};
    // For the classes root the user hive comes first, so its copy of a key hides the machine's.
    case Store::kClasses: return {UserView(state, where), MachineView(state, where)};
  }
  return {};
}

struct Found {
  View view;
  Key* key;
};

// The copy of the key that reads see: the user's for the classes root when
// the user has one, else the machine's.
std::optional<Found> FindKey(State& state, const Location& where) {
  // The first hive in Views order that holds the whole path wins. A key found only in the machine
  // hive is seen there, even for the classes root.
  for (auto& view : Views(state, where))
    if (Key* key = view.hive->Root().Find(view.path)) return Found{view, key};
  return std::nullopt;
}

// The copy that value writes go to. A store's root always exists; the classes
// root is made in the machine hive when neither hive has it.
std::optional<View> ValueTarget(State& state, const Location& where) {
  if (auto found = FindKey(state, where)) return found->view;
  // A store root missing from every hive falls back to the last view: the machine hive for the
  // classes root, and the store's own hive otherwise.
  if (where.path.empty()) return Views(state, where).back();
  return std::nullopt;
}

// A store root counts as existing even before any hive holds it.
bool Exists(State& state, const Location& where) { return where.path.empty() || FindKey(state, where); }

struct Resolved {
  LONG status = ERROR_SUCCESS;
  OpenKey key;
};

Resolved Resolve(State& state, HKEY key) {
  if (!IsPredefined(key)) {
    auto found = state.handles.find(Number(key));
    // An unknown number, including one already closed, gives ERROR_INVALID_HANDLE.
    if (found == state.handles.end()) return {ERROR_INVALID_HANDLE, {}};
    return {ERROR_SUCCESS, found->second};
  }
  if (auto overridden = state.overrides.find(Number(key)); overridden != state.overrides.end())
    return {ERROR_SUCCESS, OpenKey{overridden->second, KEY_ALL_ACCESS}};
  // HKEY_USERS has no store here.
  if (key == HKEY_USERS) return {ERROR_INVALID_HANDLE, {}};
  auto folder = RegistryFolder();
  if (!folder) return {ERROR_PATH_NOT_FOUND, {}};
  // Every predefined key other than the classes root and the current user maps to the machine
  // store.
  Store store = key == HKEY_CLASSES_ROOT ? Store::kClasses
                : key == HKEY_CURRENT_USER ? Store::kUser
                                           : Store::kMachine;
  return {ERROR_SUCCESS, OpenKey{Location{store, *folder, {}}, KEY_ALL_ACCESS}};
}

// Resolves a handle that an operation needs the given rights on, and checks
// that its key still exists.
Resolved ResolveFor(State& state, HKEY key, REGSAM rights) {
  Resolved resolved = Resolve(state, key);
  if (resolved.status != ERROR_SUCCESS) return resolved;
  // Rights are checked before existence, so a handle lacking them reports ERROR_ACCESS_DENIED even
  // on a deleted key. Rights of 0 check only existence.
  if ((resolved.key.access & rights) != rights) resolved.status = ERROR_ACCESS_DENIED;
  else if (!Exists(state, resolved.key.where)) resolved.status = ERROR_KEY_DELETED;
  return resolved;
}

bool IsValidKeyName(std::string_view name) {
  // Bytes below 0x20 are refused; the cast to unsigned char lets bytes above 0x7F through.
  return !name.empty() && name.size() <= kMaxKeyName &&
         std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// The names of a sub-key path: a null or empty text is the key itself and one
// trailing "\" is ignored; a leading "\", an empty name inside or a control
// character makes it invalid.
std::optional<KeyPath> ParseSubKey(LPCSTR subKey) {
  KeyPath path;
  std::string_view rest = subKey ? subKey : "";
  // "A\B\" gives {"A","B"}. "\A" fails on its empty first name, and "A\\B" fails on the empty
  // middle one.
  if (!rest.empty() && rest.back() == '\\') rest.remove_suffix(1);
  if (rest.empty()) return path;
  for (;;) {
    std::size_t end = rest.find('\\');
    std::string_view name = rest.substr(0, end);
    if (!IsValidKeyName(name)) return std::nullopt;
    path.emplace_back(name);
    if (end == std::string_view::npos) return path;
    rest.remove_prefix(end + 1);
  }
}

Location Below(const Location& parent, const KeyPath& names) {
  Location child = parent;
  child.path.insert(child.path.end(), names.begin(), names.end());
  return child;
}

LONG CheckWritable(State& state, const Location& where, REGSAM access) {
  // An open that asks no write right never consults WriteStatus.
  if (!(access & kWriteRights)) return ERROR_SUCCESS;
  auto target = ValueTarget(state, where);
  // A key whose write target has gone is reported as ERROR_KEY_DELETED.
  return target ? target->hive->WriteStatus() : ERROR_KEY_DELETED;
}

HKEY AddHandle(State& state, const Location& where, REGSAM access) {
  ULONG_PTR number = state.nextHandle;
  // Handles are 0x1000, 0x1004, 0x1008 and so on.
  state.nextHandle += 4;
  state.handles[number] = OpenKey{where, access};
  return reinterpret_cast<HKEY>(number);
}

LONG CopyValueData(const Value& value, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (type) *type = value.type;
  // Without size, only the type is asked for; data without a size to bound it is refused.
  if (!size) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  DWORD needed = static_cast<DWORD>(value.data.size());
  // A 10-byte value with *size 4 reports 10 and ERROR_MORE_DATA, copying nothing. Null data just
  // reports the size.
  if (data && *size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (data && needed) std::memcpy(data, value.data.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

LONG CopyName(const std::string& text, LPSTR name, LPDWORD nameSize) {
  if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
  // *nameSize counts the terminating zero on entry but not on return: "Run" needs at least 4 and
  // comes back as 3. A size too small is left unchanged.
  if (*nameSize <= text.size()) return ERROR_MORE_DATA;
  std::memcpy(name, text.c_str(), text.size() + 1);
  *nameSize = static_cast<DWORD>(text.size());
  return ERROR_SUCCESS;
}

// The sub-key names of the key, merged over both hives for the classes root,
// in enumeration order.
std::vector<std::string> SubKeyNames(State& state, const Location& where) {
  std::map<std::string, std::string> names;
  for (auto& view : Views(state, where))
    if (Key* key = view.hive->Root().Find(view.path))
      for (const auto& [upper, child] : key->Children()) names.emplace(upper, child->Name());
  std::vector<std::string> ordered;
  // The order is the map's key order, the same on each call while the keys are unchanged, which
  // lets RegEnumKeyEx index into it.
  for (auto& [upper, name] : names) ordered.push_back(std::move(name));
  return ordered;
}

const std::vector<Value>& ValuesOf(State& state, const Location& where) {
  static const std::vector<Value> none;
  auto found = FindKey(state, where);
  // Values come from the one copy FindKey picks; unlike sub-key names, they are not merged across
  // hives.
  return found ? found->key->Values() : none;
}

LONG OpenExisting(State& state, const Location& where, REGSAM access, PHKEY result) {
  // Asking write access on a key whose hive gives a failing WriteStatus fails here, before any
  // write.
  if (LONG status = CheckWritable(state, where, access); status != ERROR_SUCCESS) return status;
  *result = AddHandle(state, where, access);
  return ERROR_SUCCESS;
}


// The parent key and the location of a sub-key below it, for opening or
// creating that sub-key.
LSTATUS LocateSubKey(State& state, HKEY key, LPCSTR subKey, Resolved& parent, Location& where) {
  // Opening below a key needs no rights on it, only that it still exists.
  parent = ResolveFor(state, key, 0);
  if (parent.status != ERROR_SUCCESS) return parent.status;
  auto names = ParseSubKey(subKey);
  if (!names) return ERROR_BAD_PATHNAME;
  where = Below(parent.key.where, *names);
  return ERROR_SUCCESS;
}

// Opens a sub-key; with create, a missing one is made first.
LSTATUS OpenSubKey(HKEY key, LPCSTR subKey, REGSAM access, bool create, PHKEY result, LPDWORD disposition) {
  // *result is cleared first, so a failed call leaves no stale handle in it.
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  State& state = Registry();
  std::lock_guard lock(state.mutex);
  Resolved parent;
  Location where;
  if (LSTATUS status = LocateSubKey(state, key, subKey, parent, where); status != ERROR_SUCCESS) return status;
  DWORD outcome = REG_OPENED_EXISTING_KEY;
  if (!Exists(state, where)) {
    if (!create) return ERROR_FILE_NOT_FOUND;
    // Creating needs KEY_CREATE_SUB_KEY on the parent; an existing sub-key opens without it.
    if (!(parent.key.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    // New keys of the classes root go to the machine hive, as on Windows.
    View target = Views(state, where).back();
    LONG status = target.hive->Modify([&](Key& root) {
      root.Make(target.path);
      return static_cast<LONG>(ERROR_SUCCESS);
    });
    // When Modify fails, no handle is added.
    if (status != ERROR_SUCCESS) return status;
    outcome = REG_CREATED_NEW_KEY;
  }
  LONG status = OpenExisting(state, where, access, result);
  // disposition is set only on success.
  if (status == ERROR_SUCCESS && disposition) *disposition = outcome;
  return status;
}

// Changes the values of an open key in the hive that holds them; change gets
// that hive's root and the key's path in it.
LONG ChangeValues(HKEY key, const std::function<LONG(Key& root, const KeyPath& path)>& change) {
  State& state = Registry();
  std::lock_guard lock(state.mutex);
  // Deleting a value needs KEY_SET_VALUE, just as setting one does.
  Resolved resolved = ResolveFor(state, key, KEY_SET_VALUE);
  if (resolved.status != ERROR_SUCCESS) return resolved.status;
  // For the classes root, a change goes to the user copy when the user hive has the key, and
  // otherwise to the machine copy.
  auto target = ValueTarget(state, resolved.key.where);
  if (!target) return ERROR_KEY_DELETED;
  return target->hive->Modify([&](Key& root) { return change(root, target->path); });
}
}  // namespace

}  // namespace corvant::platform::registry

namespace corvant::platform {

std::optional<std::string> RegistryFolder() {
  // CORVANT_REGISTRY_DIR, when set and not empty, is a program path and goes through ToNativePath;
  // the HOME fallback is used as it stands.
  if (auto folder = GetEnv("CORVANT_REGISTRY_DIR"); folder && !folder->empty()) return ToNativePath(*folder);
  if (auto home = GetEnv("HOME"); home && !home->empty()) return *home + "/.config/corvant/registry";
  return std::nullopt;
}

}  // namespace corvant::platform

using namespace corvant::platform::registry;

// The reserved options argument is ignored.
LSTATUS RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD, REGSAM access, PHKEY result) {
  return OpenSubKey(key, subKey, access, false, result, nullptr);
}

// Class, options and security attributes are ignored; only access and the disposition matter.
LSTATUS RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM access, LPSECURITY_ATTRIBUTES,
                       PHKEY result, LPDWORD disposition) {
  return OpenSubKey(key, subKey, access, true, result, disposition);
}

LSTATUS RegCloseKey(HKEY key) {
  State& state = Registry();
  std::lock_guard lock(state.mutex);
  // Predefined keys are never in handles, so closing one always succeeds; closing a handle twice
  // fails the second time.
  if (IsPredefined(key)) return ERROR_SUCCESS;
  return state.handles.erase(Number(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  State& state = Registry();
  std::lock_guard lock(state.mutex);
  Resolved resolved = ResolveFor(state, key, KEY_QUERY_VALUE);
  if (resolved.status != ERROR_SUCCESS) return resolved.status;
  auto found = FindKey(state, resolved.key.where);
  // A null value name means the key's default value, the one with the empty name.
  const Value* value = found ? found->key->FindValue(valueName ? valueName : "") : nullptr;
  if (!value) return ERROR_FILE_NOT_FOUND;
  return CopyValueData(*value, type, data, size);
}

LSTATUS RegQueryStringValue(HKEY key, LPCSTR valueName, DWORD maxSize, std::string& text, DWORD* type) {
  // One byte more than asked for, so that even an empty buffer has an address.
  std::vector<char> data(static_cast<std::size_t>(maxSize) + 1);
  // Asking for maxSize bytes makes a longer value fail with ERROR_MORE_DATA rather than be cut.
  DWORD size = maxSize;
  DWORD kind = REG_NONE;
  LSTATUS status = RegQueryValueEx(key, valueName, nullptr, &kind, reinterpret_cast<LPBYTE>(data.data()), &size);
  if (status != ERROR_SUCCESS) return status;
  if (kind != REG_SZ && kind != REG_EXPAND_SZ && kind != REG_MULTI_SZ) return ERROR_INVALID_DATA;
  if (type) *type = kind;
  // strnlen stops at the first zero within the bytes read, so "abc\0" gives "abc" and a
  // REG_MULTI_SZ keeps only its first string.
  text.assign(data.data(), ::strnlen(data.data(), size));
  return ERROR_SUCCESS;
}

LSTATUS RegSetValueEx(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
  // Null data is allowed only with size 0, which stores an empty value.
  if (!data && size) return ERROR_INVALID_PARAMETER;
  std::string name = valueName ? valueName : "";
  if (name.size() > kMaxValueName) return ERROR_INVALID_PARAMETER;
  return ChangeValues(key, [&](Key& root, const KeyPath& path) {
    // The size bytes at data are copied into a new vector.
    root.Make(path).SetValue(name, type, std::vector<BYTE>(data, data + size));
    return static_cast<LONG>(ERROR_SUCCESS);
  });
}

LSTATUS RegDeleteValue(HKEY key, LPCSTR valueName) {
  return ChangeValues(key, [&](Key& root, const KeyPath& path) {
    Key* owner = root.Find(path);
    return static_cast<LONG>(owner && owner->DeleteValue(valueName ? valueName : "") ? ERROR_SUCCESS
                                                                                     : ERROR_FILE_NOT_FOUND);
  });
}

LSTATUS RegDeleteKey(HKEY key, LPCSTR subKey) {
  State& state = Registry();
  std::lock_guard lock(state.mutex);
  Resolved parent = ResolveFor(state, key, 0);
  if (parent.status != ERROR_SUCCESS) return parent.status;
  auto names = ParseSubKey(subKey);
  if (!names) return ERROR_BAD_PATHNAME;
  // An empty sub-key would name the key itself, which this call never deletes.
  if (names->empty()) return ERROR_INVALID_PARAMETER;
  auto found = FindKey(state, Below(parent.key.where, *names));
  if (!found) return ERROR_FILE_NOT_FOUND;
  View view = found->view;
  // The delete goes to the hive FindKey picked: removing the user's copy of a classes-root key
  // lets the machine's copy show through.
  return view.hive->Modify([&](Key& root) {
    Key* doomed = root.Find(view.path);
    if (!doomed) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
    // Only a key without sub-keys may go; one with children gives ERROR_ACCESS_DENIED.
    if (!doomed->Children().empty()) return static_cast<LONG>(ERROR_ACCESS_DENIED);
    KeyPath above(view.path.begin(), view.path.end() - 1);
    // The parent exists because the whole path was found, and names is non-empty, so above is at
    // most the hive's root.
    root.Find(above)->RemoveChild(view.path.back());
    return static_cast<LONG>(ERROR_SUCCESS);
  });
}

LSTATUS RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD, LPSTR className,
                     LPDWORD classSize, FILETIME* lastWriteTime) {
  State& state = Registry();
  std::lock_guard lock(state.mutex);
  Resolved resolved = ResolveFor(state, key, KEY_ENUMERATE_SUB_KEYS);
  if (resolved.status != ERROR_SUCCESS) return resolved.status;
  // The merged list is rebuilt on every call, so each index costs a full listing.
  auto names = SubKeyNames(state, resolved.key.where);
  if (index >= names.size()) return ERROR_NO_MORE_ITEMS;
  if (LONG status = CopyName(names[index], name, nameSize); status != ERROR_SUCCESS) return status;
  // Keys have no class or write time here: the class comes back empty and the time zeroed.
  if (className && classSize && *classSize) className[0] = '\0';
  if (classSize) *classSize = 0;
  if (lastWriteTime) *lastWriteTime = FILETIME{};
  return ERROR_SUCCESS;
}

LSTATUS RegEnumValue(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD, LPDWORD type, LPBYTE data,
                     LPDWORD dataSize) {
  State& state = Registry();
  std::lock_guard lock(state.mutex);
  Resolved resolved = ResolveFor(state, key, KEY_QUERY_VALUE);
  if (resolved.status != ERROR_SUCCESS) return resolved.status;
  const auto& values = ValuesOf(state, resolved.key.where);
  if (index >= values.size()) return ERROR_NO_MORE_ITEMS;
  // An ERROR_MORE_DATA for the name returns before any data is copied.
  if (LONG status = CopyName(values[index].name, name, nameSize); status != ERROR_SUCCESS) return status;
  return CopyValueData(values[index], type, data, dataSize);
}

LSTATUS RegQueryInfoKey(HKEY key, LPSTR className, LPDWORD classSize, LPDWORD, LPDWORD subKeys,
                        LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values,
                        LPDWORD maxValueNameLength, LPDWORD maxValueLength, LPDWORD securityDescriptorSize,
                        FILETIME* lastWriteTime) {
  State& state = Registry();
  std::lock_guard lock(state.mutex);
  Resolved resolved = ResolveFor(state, key, KEY_QUERY_VALUE);
  if (resolved.status != ERROR_SUCCESS) return resolved.status;
  auto names = SubKeyNames(state, resolved.key.where);
  const auto& valueList = ValuesOf(state, resolved.key.where);
  DWORD longestName = 0, longestValueName = 0, largestValue = 0;
  // Lengths are in characters without the terminator, and the largest value is in bytes. Sub-keys
  // are counted over both hives for the classes root; values are counted over the one copy
  // ValuesOf reads.
  for (const auto& child : names) longestName = std::max(longestName, static_cast<DWORD>(child.size()));
  for (const auto& value : valueList) {
    longestValueName = std::max(longestValueName, static_cast<DWORD>(value.name.size()));
    largestValue = std::max(largestValue, static_cast<DWORD>(value.data.size()));
  }
  if (className && classSize && *classSize) className[0] = '\0';
  if (classSize) *classSize = 0;
  if (subKeys) *subKeys = static_cast<DWORD>(names.size());
  if (maxSubKeyLength) *maxSubKeyLength = longestName;
  if (maxClassLength) *maxClassLength = 0;
  if (values) *values = static_cast<DWORD>(valueList.size());
  if (maxValueNameLength) *maxValueNameLength = longestValueName;
  if (maxValueLength) *maxValueLength = largestValue;
  if (securityDescriptorSize) *securityDescriptorSize = 0;
  if (lastWriteTime) *lastWriteTime = FILETIME{};
  return ERROR_SUCCESS;
}

LSTATUS RegFlushKey(HKEY key) {
  State& state = Registry();
  std::lock_guard lock(state.mutex);
  // Only resolves the handle and reports whether its key still exists.
  return ResolveFor(state, key, 0).status;
}

LSTATUS RegOverridePredefKey(HKEY predefinedKey, HKEY newKey) {
  if (!IsPredefined(predefinedKey)) return ERROR_INVALID_HANDLE;
  State& state = Registry();
  std::lock_guard lock(state.mutex);
  // A null new key removes the override, returning the predefined key to its usual root.
  if (!newKey) {
    state.overrides.erase(Number(predefinedKey));
    return ERROR_SUCCESS;
  }
  // Resolve, not ResolveFor: the new key is not checked for existence or rights.
  Resolved target = Resolve(state, newKey);
  if (target.status != ERROR_SUCCESS) return target.status;
  // The location is stored, not the handle, so closing newKey later keeps the override.
  state.overrides[Number(predefinedKey)] = target.key.where;
  return ERROR_SUCCESS;
}
