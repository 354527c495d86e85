#include "foundation/system/ZWDirSet.h"

#include "foundation/system/ZWSplitPath.h"
#include "platform/win32/FileSystem.h"

namespace {
bool IsExistingFolder(const char* path) {
  DWORD attributes = GetFileAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
}  // namespace

CZWDirSet::CZWDirSet(CString folder) {
  // A folder such as "v1.2" or ".." holds a dot too: only a text that names no
  // existing folder is read as a file path.
  if (folder.Find('.') >= 0 && !IsExistingFolder(folder)) folder = CZWSplitPath(folder).GetDriveDir();
  if (folder.IsEmpty()) return;
  // The whole current path is kept, however long, so the way back is exact.
  m_strPrevious = corvant::platform::CurrentDirectory();
  SetCurrentDirectory(folder);
}

CZWDirSet::~CZWDirSet() {
  if (!m_strPrevious.IsEmpty()) Restore();
}

BOOL CZWDirSet::Restore() {
  if (m_strPrevious.IsEmpty()) return TRUE;
  return SetCurrentDirectory(m_strPrevious);
}
