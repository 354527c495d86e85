/*
 * Lists a folder's entries the way LB_DIR fills a list box. The specification is split into a
 * folder and a pattern, and each entry is filtered by that pattern and by the attribute flags in
 * Wanted. The kept entries are then sorted and formatted, with folders in brackets.
 */
#include "platform/mfc/DirListing.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/win32/CommCtrl.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/PathName.h"

namespace corvant::mfc {

namespace {

struct Entry {
  std::string name;
  bool folder = false;
};

// A dot name needs DDL_HIDDEN, a folder DDL_DIRECTORY and a read-only file DDL_READONLY. Any other
// file is listed unless DDL_EXCLUSIVE is given without DDL_READWRITE or DDL_ARCHIVE.
bool Wanted(const std::filesystem::directory_entry& entry, const std::string& name, bool folder, UINT attributes) {
  const bool exclusive = (attributes & DDL_EXCLUSIVE) != 0;
  if (name.front() == '.' && !(attributes & DDL_HIDDEN)) return false;
  if (folder) return (attributes & DDL_DIRECTORY) != 0;
  const bool readOnly = !platform::IsWritableFile(entry.path().string());
  if (readOnly) return (attributes & DDL_READONLY) != 0;
  return !exclusive || (attributes & (DDL_READWRITE | DDL_ARCHIVE)) != 0;
}

}  // namespace

std::vector<std::string> DirListing(std::string_view fileSpec, UINT attributes) {
  const platform::PathParts parts = platform::SplitPath(fileSpec);
  std::string pattern = parts.fname + parts.ext;
  // A specification that names only a folder, such as "data/", lists everything in it.
  if (pattern.empty()) pattern = "*";
  const std::string folder = parts.drive + parts.dir;
  const std::filesystem::path native(platform::ToNativePath(folder.empty() ? "." : folder));
  std::vector<Entry> entries;
  std::error_code error;
  // Any error, in opening the folder, stepping on or asking is_directory, ends the listing with
  // what was gathered so far.
  for (std::filesystem::directory_iterator it(native, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const bool folderEntry = it->is_directory(error);
    // Folders are listed whatever the pattern; only files must match it.
    const bool matches = folderEntry || ::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
    if (matches && Wanted(*it, name, folderEntry, attributes)) entries.push_back({name, folderEntry});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    // Files come first, then folders. Each group is in byte order of the names, so upper case
    // sorts before lower case.
    return a.folder != b.folder ? !a.folder : a.name < b.name;
  });
  std::vector<std::string> names;
  names.reserve(entries.size());
  for (const Entry& entry : entries) names.push_back(entry.folder ? "[" + entry.name + "]" : entry.name);
  return names;
}

}  // namespace corvant::mfc
