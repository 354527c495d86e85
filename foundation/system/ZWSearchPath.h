#pragma once
// Finds a file along a ";"-separated folder list (such as the simulator's
// library path list) or along the system's standard search order, and keeps
// where it was found.

#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class CZWSearchPath : public CObject {
 public:
  // With systemOrder set, Find ignores the path list and uses the standard order.
  explicit CZWSearchPath(BOOL systemOrder = FALSE);

  // Looks the file up; on success keeps its full path, folder and name and
  // returns TRUE, otherwise empties them and returns FALSE.
  BOOL Find(const char* fileName);

  const CString& GetFullPath() const { return m_strFullPath; }
  const CString& GetFolder() const { return m_strFolder; }  // with drive and trailing separator
  const CString& GetNameExt() const { return m_strNameExt; }

  // Folders separated by ";"; double quotes may enclose them. Set directly.
  CString m_strPathList;

 private:
  BOOL m_bSystemOrder;
  CString m_strFullPath;
  CString m_strFolder;
  CString m_strNameExt;
};
