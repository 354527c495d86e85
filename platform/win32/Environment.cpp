/*
 * Wraps the process environment behind one mutex. GetEnv, SetEnv and UnsetEnv check the name, then
 * call getenv, setenv or unsetenv under the lock; GetEnv falls back to a case-blind scan of
 * environ. EnvironmentEntries and EnvironmentSnapshot copy environ under the same lock, and the
 * snapshot's Restore unsets each current variable before setting the saved ones back. The
 * Win32-style functions at the end sit on these calls, and ExpandEnvironmentString replaces %NAME%
 * references by their values.
 */
#include "platform/win32/Environment.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

extern char** environ;

namespace corvant::platform {

namespace {

// Guards environ and every getenv, setenv and unsetenv of ours.
std::mutex& EnvironmentLock() {
  static std::mutex lock;
  return lock;
}

// Each variable of environ as its name and value; the lock is held.
std::vector<std::pair<std::string, std::string>> LockedVariables() {
  std::vector<std::pair<std::string, std::string>> variables;
  for (char** entry = environ; entry && *entry; ++entry) {
    const char* eq = std::strchr(*entry, '=');
    // An entry with no '=' is skipped.
    if (eq) variables.emplace_back(std::string(*entry, static_cast<std::size_t>(eq - *entry)), std::string(eq + 1));
  }
  return variables;
}

// The lock is held.
std::optional<std::string> FindIgnoringCase(std::string_view name) {
  for (char** entry = environ; entry && *entry; ++entry) {
    const char* eq = std::strchr(*entry, '=');
    // Comparing lengths first keeps "PATH" from matching "PATHEXT", and strncasecmp then compares
    // only the name's bytes.
    if (!eq || static_cast<std::size_t>(eq - *entry) != name.size()) continue;
    if (strncasecmp(*entry, name.data(), name.size()) == 0) return std::string(eq + 1);
  }
  return std::nullopt;
}

bool IsVariableName(const std::string& name) { return !name.empty() && name.find('=') == std::string::npos; }

}  // namespace

std::optional<std::string> GetEnv(std::string_view name) {
  std::string key(name);
  if (!IsVariableName(key)) return std::nullopt;
  std::lock_guard<std::mutex> guard(EnvironmentLock());
  // The exact match wins: with both "Path" and "PATH" set, asking for "Path" returns its own
  // value.
  if (const char* value = std::getenv(key.c_str())) return std::string(value);
  return FindIgnoringCase(name);
}

void SetEnv(std::string_view name, std::string_view value) {
  std::string key(name);
  if (!IsVariableName(key)) return;
  std::lock_guard<std::mutex> guard(EnvironmentLock());
  ::setenv(key.c_str(), std::string(value).c_str(), 1);
}

void UnsetEnv(std::string_view name) {
  std::string key(name);
  if (key.empty()) return;
  std::lock_guard<std::mutex> guard(EnvironmentLock());
  ::unsetenv(key.c_str());
}

std::vector<std::string> EnvironmentEntries(const std::map<std::string, std::string>& overrides) {
  std::vector<std::pair<std::string, std::string>> variables;
  {
    std::lock_guard<std::mutex> guard(EnvironmentLock());
    // The copy is taken under the lock, and the entries are built after the lock is released.
    variables = LockedVariables();
  }
  std::vector<std::string> entries;
  for (const auto& [name, value] : variables) {
    // Overrides replace only an exact name, so a variable that differs from an override only in
    // case is kept as well.
    if (!overrides.contains(name)) entries.push_back(name + "=" + value);
  }
  for (const auto& [name, value] : overrides) {
    // Override names that are empty or hold '=' are dropped.
    if (IsVariableName(name)) entries.push_back(name + "=" + value);
  }
  return entries;
}

EnvironmentSnapshot::EnvironmentSnapshot() {
  std::lock_guard<std::mutex> guard(EnvironmentLock());
  variables_ = LockedVariables();
}

EnvironmentSnapshot::~EnvironmentSnapshot() { Restore(); }

void EnvironmentSnapshot::Restore() const {
  std::lock_guard<std::mutex> guard(EnvironmentLock());
  // Unsetting everything first removes variables added since the snapshot; setting the saved ones
  // alone would leave those in place.
  for (const auto& variable : LockedVariables()) ::unsetenv(variable.first.c_str());
  for (const auto& [name, value] : variables_) ::setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace corvant::platform

DWORD GetEnvironmentVariable(LPCSTR name, LPSTR buffer, DWORD size) {
  if (!name) return 0;
  auto value = corvant::platform::GetEnv(name);
  if (!value) return 0;
  DWORD length = static_cast<DWORD>(value->size());
  // For the value "abc" (length 3), a size of 3 returns 4, the size needed; a size of 4 copies 4
  // bytes and returns 3.
  if (!buffer || size <= length) return length + 1;
  std::memcpy(buffer, value->c_str(), length + 1);
  return length;
}

BOOL SetEnvironmentVariable(LPCSTR name, LPCSTR value) {
  if (!name || !*name || std::strchr(name, '=')) return FALSE;
  if (value)
    corvant::platform::SetEnv(name, value);
  else
    corvant::platform::UnsetEnv(name);
  return TRUE;
}

std::string ExpandEnvironmentString(std::string_view source) {
  std::string result;
  std::size_t pos = 0;
  while (pos < source.size()) {
    std::size_t open = source.find('%', pos);
    if (open == std::string_view::npos) break;
    std::size_t close = source.find('%', open + 1);
    if (close == std::string_view::npos) break;
    result.append(source.substr(pos, open - pos));
    std::string_view name = source.substr(open + 1, close - open - 1);
    // "%%" has an empty name, is never looked up, and stays as written.
    auto value = name.empty() ? std::nullopt : corvant::platform::GetEnv(name);
    if (value) {
      result += *value;
      pos = close + 1;
    } else {
      // An unknown name stays as written; its closing % may open the next one.
      result.append(source.substr(open, close - open));
      // For "%X%Y%" with X unknown and Y set, this appends "%X" and resumes at the second %, which
      // then opens %Y%, giving "%X" followed by Y's value.
      pos = close;
    }
  }
  result.append(source.substr(pos));
  return result;
}

DWORD ExpandEnvironmentStrings(LPCSTR source, LPSTR destination, DWORD size) {
  if (!source) return 0;
  std::string expanded = ExpandEnvironmentString(source);
  // Nothing is copied when size is smaller than needed, yet needed is returned either way.
  DWORD needed = static_cast<DWORD>(expanded.size() + 1);
  if (destination && size >= needed) std::memcpy(destination, expanded.c_str(), needed);
  return needed;
}
