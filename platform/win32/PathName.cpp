/*
 * Splits and composes the program's Windows-style path strings and turns them into native POSIX
 * paths. The C-style _splitpath and _makepath wrap SplitPath and MakePath, treat null arguments as
 * empty text, and cut each part to its fixed buffer size with CopyTruncated.
 */
#include "platform/win32/PathName.h"

#include <algorithm>

#include "platform/win32/TextBuffer.h"

namespace corvant::platform {

bool HasDriveLetter(std::string_view path) {
  if (path.size() < 2 || path[1] != ':') return false;
  char letter = path[0];
  return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

PathParts SplitPath(std::string_view path) {
  PathParts parts;
  if (path.size() >= 2 && path[1] == ':') {
    parts.drive = path.substr(0, 2);
    path.remove_prefix(2);
  }
  auto lastSeparator = std::find_if(path.rbegin(), path.rend(), IsPathSeparator);
  // With no separator, the reverse search ends at rend and nameStart is 0. For "a\b.txt" it stops
  // at index 1 and nameStart is 2, so dir is "a\" and name is "b.txt".
  std::size_t nameStart = static_cast<std::size_t>(path.rend() - lastSeparator);
  parts.dir = path.substr(0, nameStart);
  std::string_view name = path.substr(nameStart);
  // The last dot splits name from extension: "x.tar.gz" gives "x.tar" and ".gz", and ".ini" gives
  // an empty name.
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) dot = name.size();
  parts.fname = name.substr(0, dot);
  parts.ext = name.substr(dot);
  return parts;
}

std::string MakePath(std::string_view drive, std::string_view dir, std::string_view fname, std::string_view ext) {
  std::string path;
  if (!drive.empty()) {
    path += drive.front();
    path += ':';
  }
  if (!dir.empty()) {
    path += dir;
    // The added separator follows the folder's own style: "a/b" gets "/", while "a\b" or "a" gets
    // "\".
    if (!IsPathSeparator(dir.back())) path += dir.find('/') != std::string_view::npos ? '/' : '\\';
  }
  path += fname;
  if (!ext.empty()) {
    if (ext.front() != '.') path += '.';
    path += ext;
  }
  return path;
}

std::string ToNativePath(std::string_view path) {
  if (HasDriveLetter(path)) {
    path.remove_prefix(2);
    if (path.empty()) return ".";
  }
  std::string native(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

}  // namespace corvant::platform

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
  using corvant::platform::CopyTruncated;
  auto parts = corvant::platform::SplitPath(path ? path : "");
  CopyTruncated(parts.drive, drive, _MAX_DRIVE);
  CopyTruncated(parts.dir, dir, _MAX_DIR);
  CopyTruncated(parts.fname, fname, _MAX_FNAME);
  CopyTruncated(parts.ext, ext, _MAX_EXT);
}

void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext) {
  auto text = [](const char* s) { return std::string_view(s ? s : ""); };
  corvant::platform::CopyTruncated(corvant::platform::MakePath(text(drive), text(dir), text(fname), text(ext)), path,
                                   _MAX_PATH);
}
