/*
 * Looks a file up with the system's SearchPath, along the path list with its quotes removed or,
 * with system order set or an empty list, along the standard order. A found path is split into its
 * full path, folder and name.
 */
#include "foundation/system/ZWSearchPath.h"

#include "foundation/system/ZWSplitPath.h"
#include "platform/win32/LastError.h"
#include "platform/win32/SearchPath.h"

namespace {
// The result buffer of one search; a path that does not fit is not found.
constexpr DWORD kResultSize = 259;
}  // namespace

CZWSearchPath::CZWSearchPath(BOOL systemOrder) : m_bSystemOrder(systemOrder) {}

BOOL CZWSearchPath::Find(const char* fileName) {
  CString folders;
  bool ownList = !m_bSystemOrder && !m_strPathList.IsEmpty();
  if (ownList) {
    folders = m_strPathList;
    folders.Remove('"');
  }
  SetLastError(ERROR_SUCCESS);
  m_strFullPath.Empty();
  m_strFolder.Empty();
  m_strNameExt.Empty();
  char result[kResultSize] = {};
  DWORD length = SearchPath(ownList ? folders.GetString() : nullptr, fileName, nullptr, kResultSize, result, nullptr);
  // Zero means not found. A length of kResultSize or more is the size a longer path would need, so
  // it is treated as not found too.
  if (length == 0 || length >= kResultSize) return FALSE;
  CZWSplitPath parts(result);
  m_strFullPath = parts.GetFullPath();
  m_strFolder = parts.GetDriveDir();
  m_strNameExt = parts.GetNameExt();
  return TRUE;
}
