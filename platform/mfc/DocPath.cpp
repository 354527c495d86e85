/*
 * Path helpers for documents that accept both "\" and "/" as separators and treat a null path as
 * empty.
 */
#include "platform/mfc/DocPath.h"

#include <algorithm>
#include <string>

#include "platform/win32/FileSystem.h"
#include "platform/win32/PathName.h"

using corvant::platform::IsPathSeparator;

CString AfxFullPath(LPCTSTR lpszPath) {
  std::string path = lpszPath ? lpszPath : "";
  // An empty path comes back empty rather than as the current directory.
  if (path.empty() || IsPathSeparator(path[0]) || corvant::platform::HasDriveLetter(path)) return CString(path);
  return CString(corvant::platform::CurrentDirectory() + "/" + path);
}

bool AfxComparePath(LPCTSTR lpszPath1, LPCTSTR lpszPath2) {
  std::string a = lpszPath1 ? lpszPath1 : "";
  std::string b = lpszPath2 ? lpszPath2 : "";
  std::replace(a.begin(), a.end(), '\\', '/');
  std::replace(b.begin(), b.end(), '\\', '/');
  return a == b;
}

CString AfxGetFileName(LPCTSTR lpszPath) {
  std::string path = lpszPath ? lpszPath : "";
  // Scans from the end for the last separator or drive colon; with none, the whole path is the
  // name. For example, "C:report.txt" gives "report.txt".
  auto cut = std::find_if(path.rbegin(), path.rend(), [](char c) { return IsPathSeparator(c) || c == ':'; });
  return CString(std::string(cut.base(), path.end()));
}
