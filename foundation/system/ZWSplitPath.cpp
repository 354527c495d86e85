/*
 * Splits the path once with _splitpath and builds the four joined forms from those parts; a null
 * path leaves every part and form empty.
 */
#include "foundation/system/ZWSplitPath.h"

#include "platform/win32/PathName.h"

CZWSplitPath::CZWSplitPath(const char* path) {
  if (path) _splitpath(path, m_szDrive, m_szDir, m_szName, m_szExt);
  m_strDriveDir.Format("%s%s", m_szDrive, m_szDir);
  m_strNameExt.Format("%s%s", m_szName, m_szExt);
  m_strPathNoExt.Format("%s%s%s", m_szDrive, m_szDir, m_szName);
  m_strFullPath.Format("%s%s%s%s", m_szDrive, m_szDir, m_szName, m_szExt);
}
