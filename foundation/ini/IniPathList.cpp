#include "foundation/ini/IniPathList.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "foundation/ini/SimulatorIni.h"
#include "platform/win32/Environment.h"
#include "platform/win32/PathName.h"
#include "platform/win32/Profile.h"
#include "platform/win32/TextBuffer.h"

using corvant::platform::IsPathSeparator;

namespace {

enum class EntryKind { Variable, Relative, Plain };

struct ListEntry {
  EntryKind kind;
  std::string text;  // quotes removed; a variable entry without its "$"
};

// The ";" parts of a list; empty parts between separators disappear.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = std::min(text.find(';', start), text.size());
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

void AppendListEntry(std::string& list, const std::string& entry) {
  if (!list.empty()) list += ';';
  list += entry;
}

void TrimQuotes(std::string& text) {
  TrimLeadingChars(text, '"');
  TrimTrailingChars(text, '"');
}

bool StartsRelative(const std::string& text) {
  return text.rfind(".\\", 0) == 0 || text.rfind("..\\", 0) == 0;
}

// The entries of a stored list: the first loses its quotes only when it is
// enclosed in them, every other one always; "$" and relative entries then
// lose every quote that is left.
std::vector<ListEntry> ParseEntries(const std::string& value) {
  std::vector<ListEntry> entries;
  bool first = true;
  for (std::string text : SplitList(value)) {
    if (!first || IsEnclosedIn(text, '"')) TrimQuotes(text);
    first = false;
    EntryKind kind = !text.empty() && text.front() == '$' ? EntryKind::Variable
                     : StartsRelative(text)               ? EntryKind::Relative
                                                          : EntryKind::Plain;
    if (kind != EntryKind::Plain) text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    if (kind == EntryKind::Variable) TrimLeadingChars(text, '$');
    entries.push_back({kind, std::move(text)});
  }
  return entries;
}

// The simulator's ini file that relative entries are resolved against. Finding
// it may copy the installed file, so it is asked for once per list and only
// when the list holds a relative entry.
std::string IniPathFor(const std::vector<ListEntry>& entries) {
  const bool relative =
      std::any_of(entries.begin(), entries.end(), [](const ListEntry& e) { return e.kind == EntryKind::Relative; });
  return relative ? GetSimulatorIniPath() : std::string();
}

std::list<std::string> Expand(const ListEntry& entry, const std::string& iniPath) {
  std::list<std::string> paths;
  switch (entry.kind) {
    case EntryKind::Variable:
      ExpandEnvPathEntry(entry.text, paths);
      break;
    case EntryKind::Relative:
      ResolveRelativePathEntry(entry.text, iniPath, paths);
      break;
    case EntryKind::Plain:
      paths.push_back(entry.text);
      break;
  }
  return paths;
}

// A tail of sub-folders written with "\" as a native path part.
std::string NativeTail(std::string tail) {
  std::replace(tail.begin(), tail.end(), '\\', '/');
  return tail;
}

// Each ";" part of a variable's value, without its quotes, followed by the
// tail.
void AppendValueParts(const std::string& value, const std::string& tail, std::list<std::string>& list) {
  for (std::string part : SplitList(value)) {
    TrimQuotes(part);
    list.push_back(part + NativeTail(tail));
  }
}

// The variable's name and the rest from the first separator on.
std::pair<std::string, std::string> SplitVariable(const std::string& entry) {
  auto cut = std::find_if(entry.begin(), entry.end(), IsPathSeparator);
  return {std::string(entry.begin(), cut), std::string(cut, entry.end())};
}

// The whole value of a key (or the default) however long it is.
std::string ReadWholeValue(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPCSTR iniFile) {
  std::vector<char> buffer(1024);
  for (;;) {
    DWORD read = GetPrivateProfileString(section, key, defaultValue, buffer.data(),
                                         static_cast<DWORD>(buffer.size()), iniFile);
    if (read + 1 < buffer.size()) return std::string(buffer.data(), read);
    buffer.resize(buffer.size() * 2);
  }
}

// Copies the joined list, cut after the last whole entry that fits.
void CopyWholeEntries(const std::string& joined, LPSTR buffer, DWORD size) {
  std::size_t length = joined.size();
  if (length + 1 > size) {
    std::size_t cut = joined.rfind(';', size - 1);
    length = cut == std::string::npos ? 0 : cut;
  }
  std::memcpy(buffer, joined.data(), length);
  buffer[length] = '\0';
}

std::string Quoted(const std::string& text, bool quote) { return quote ? "\"" + text + "\"" : text; }

}  // namespace

void TrimLeadingChars(std::string& text, char c) { text.erase(0, text.find_first_not_of(c)); }

void TrimTrailingChars(std::string& text, char c) {
  std::size_t last = text.find_last_not_of(c);
  text.erase(last == std::string::npos ? 0 : last + 1);
}

bool IsEnclosedIn(const std::string& text, char c) { return !text.empty() && text.front() == c && text.back() == c; }

void RemoveDuplicatePathEntries(std::list<std::string>& list) { list.unique(); }

std::string JoinPathList(std::list<std::string>& list, bool quoteEntries) {
  RemoveDuplicatePathEntries(list);
  std::string joined;
  for (const auto& entry : list)
    if (!entry.empty()) AppendListEntry(joined, Quoted(entry, quoteEntries));
  return joined;
}

void ExpandEnvPathEntry(const std::string& entry, std::list<std::string>& list) {
  auto [name, tail] = SplitVariable(entry);
  if (auto value = corvant::platform::GetEnv(name)) AppendValueParts(*value, tail, list);
}

void ResolveRelativePathEntry(const std::string& entry, const std::string& iniPath, std::list<std::string>& list) {
  std::string tail = entry;
  int levelsUp = 0;
  for (;;) {
    auto separator = std::find_if(tail.begin(), tail.end(), IsPathSeparator);
    if (separator == tail.end()) break;
    std::string component(tail.begin(), separator);
    if (component != "." && component != "..") break;
    if (component == "..") ++levelsUp;
    tail.erase(tail.begin(), separator + 1);
  }
  if (iniPath.empty()) return;
  std::filesystem::path folder = std::filesystem::path(corvant::platform::ToNativePath(iniPath)).parent_path();
  for (int i = 0; i < levelsUp; ++i) folder = folder.parent_path();
  list.push_back((folder / NativeTail(tail)).string());
}

int GetExpandedProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                             LPCSTR iniFile, bool quoteEntries) {
  const std::string value = ReadWholeValue(section, key, defaultValue, iniFile);
  // The buffer holds the value as read, cut to its size, until the expanded
  // list replaces it.
  if (corvant::platform::CopyTruncated(value, buffer, size) == 0) return 0;
  const std::vector<ListEntry> entries = ParseEntries(value);
  const std::string iniPath = IniPathFor(entries);
  std::list<std::string> paths;
  for (const auto& entry : entries) paths.splice(paths.end(), Expand(entry, iniPath));
  std::string joined = JoinPathList(paths, quoteEntries);
  if (!joined.empty()) CopyWholeEntries(joined, buffer, size);
  return 1;
}

void ExpandPathVariableText(const std::string& text, std::string& out, bool quoteEntries) {
  out = text;
  if (text.find('$') == std::string::npos) return;
  std::string stripped = text;
  TrimQuotes(stripped);
  auto [name, tail] = SplitVariable(stripped);
  TrimLeadingChars(name, '$');
  auto value = corvant::platform::GetEnv(name);
  if (!value) return;
  std::list<std::string> paths;
  AppendValueParts(*value, tail, paths);
  out.clear();
  for (const auto& path : paths) AppendListEntry(out, Quoted(path, quoteEntries));
}

BOOL WriteExpandedProfileString(LPCSTR section, LPCSTR key, LPCSTR newValue, LPCSTR iniFile, bool quoteEntries) {
  // Where each stored path came from: its "$" or relative entry, or none.
  std::map<std::string, std::optional<std::string>> origins;
  const std::vector<ListEntry> stored = ParseEntries(ReadWholeValue(section, key, "", iniFile));
  const std::string iniPath = IniPathFor(stored);
  for (const auto& entry : stored) {
    std::optional<std::string> origin;
    if (entry.kind == EntryKind::Variable) origin = entry.text;
    if (entry.kind == EntryKind::Relative) origin = entry.text;
    for (const auto& path : Expand(entry, iniPath)) origins.emplace(path, origin);
  }

  std::string result;
  std::vector<std::string> written;
  for (const auto& entry : ParseEntries(newValue ? newValue : "")) {
    std::list<std::string> paths;
    if (entry.kind == EntryKind::Variable) ExpandEnvPathEntry(entry.text, paths);
    // A variable that gives nothing keeps its entry, bare as every "$"
    // entry is written: the user wrote it.
    if (paths.empty() && entry.kind == EntryKind::Variable) {
      AppendListEntry(result, "$" + entry.text);
      continue;
    }
    if (paths.empty()) paths.push_back(entry.text);
    for (const auto& path : paths) {
      auto found = origins.find(path);
      if (found == origins.end() || !found->second) {
        AppendListEntry(result, Quoted(path, quoteEntries));
        continue;
      }
      const std::string& origin = *found->second;
      if (std::find(written.begin(), written.end(), origin) != written.end()) continue;
      written.push_back(origin);
      AppendListEntry(result, StartsRelative(origin) ? origin : "$" + origin);
    }
  }
  return WritePrivateProfileString(section, key, result.c_str(), iniFile);
}
