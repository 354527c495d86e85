/*
 * Resolves a file name against an ordered list of folders and turns the first existing match into
 * a normalised full path. SearchPath builds that list from its ';'-separated argument or from
 * StandardSearchFolders, appends the default extension, and copies the answer out in the Win32
 * buffer style.
 */
#include "platform/win32/SearchPath.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/win32/Environment.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/LastError.h"
#include "platform/win32/PathName.h"
#include "platform/win32/TextBuffer.h"

namespace fs = std::filesystem;

namespace corvant::platform {

namespace {

// Empty parts are dropped, so "a::b" or a leading or trailing separator yield only named folders;
// an empty $PATH entry does not stand for the current folder.
std::vector<std::string> Split(std::string_view list, char separator) {
  std::vector<std::string> parts;
  while (!list.empty()) {
    std::size_t end = list.find(separator);
    std::string_view part = list.substr(0, end);
    if (!part.empty()) parts.emplace_back(part);
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
  }
  return parts;
}

// stat follows symbolic links and succeeds for any kind of entry, a folder included.
bool Exists(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::string FullPath(const fs::path& path) {
  std::error_code error;
  fs::path full = fs::absolute(path, error);
  // When absolute fails, the path is normalised as given. lexically_normal folds "." and ".." by
  // text alone, so "/a/./b/../c" gives "/a/c".
  return (error ? path : full).lexically_normal().string();
}

}  // namespace

std::vector<std::string> StandardSearchFolders() {
  std::vector<std::string> folders;
  std::string program = ModuleFileName();
  if (!program.empty()) folders.push_back(fs::path(program).parent_path().string());
  folders.push_back(CurrentDirectory());
  if (auto path = GetEnv("PATH")) {
    for (auto& folder : Split(*path, ':')) folders.push_back(std::move(folder));
  }
  return folders;
}

std::optional<std::string> FindInFolders(const std::vector<std::string>& folders, std::string_view fileName) {
  fs::path name = ToNativePath(fileName);
  const std::string& text = name.native();
  // A relative name with inner folders, such as "sub/a.txt", is still looked for below each folder
  // in turn.
  if (name.is_absolute() || text.rfind("./", 0) == 0 || text.rfind("../", 0) == 0) {
    if (Exists(name)) return FullPath(name);
    return std::nullopt;
  }
  for (const auto& folder : folders) {
    fs::path candidate = fs::path(ToNativePath(folder)) / name;
    if (Exists(candidate)) return FullPath(candidate);
  }
  return std::nullopt;
}

}  // namespace corvant::platform

DWORD SearchPath(LPCSTR path, LPCSTR fileName, LPCSTR extension, DWORD bufferLength, LPSTR buffer, LPSTR* filePart) {
  using namespace corvant::platform;
  if (!fileName || !*fileName) return FailWith(ERROR_INVALID_PARAMETER);
  std::string name = fileName;
  if (extension && *extension && SplitPath(name).ext.empty()) name += extension;
  auto found = FindInFolders(path ? Split(path, ';') : StandardSearchFolders(), name);
  if (!found) return FailWith(ERROR_FILE_NOT_FOUND);
  DWORD length = CopyOrNeeded(*found, buffer, bufferLength);
  // filePart is set only when the path fit. The file name starts just after the last '/':
  // "/usr/bin/tool" puts filePart at buffer+9.
  if (buffer && length < bufferLength && filePart) *filePart = buffer + found->rfind('/') + 1;
  return length;
}
