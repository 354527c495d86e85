#pragma once
// A path taken apart into drive, folder, file name and extension, with the
// combinations the framework asks for most (the folder of a file, its name
// with extension, the path without extension) ready made.

#include "platform/mfc/String.h"
#include "platform/win32/WinDef.h"

class CZWSplitPath {
 public:
  // A null path leaves every part empty.
  explicit CZWSplitPath(const char* path);
  virtual ~CZWSplitPath() = default;

  const char* GetDrive() const { return m_szDrive; }        // "D:"
  const char* GetDir() const { return m_szDir; }            // "\a\", with its separators
  const char* GetName() const { return m_szName; }          // "b"
  const char* GetExt() const { return m_szExt; }            // ".txt", with its dot
  const CString& GetDriveDir() const { return m_strDriveDir; }      // "D:\a\"
  const CString& GetNameExt() const { return m_strNameExt; }        // "b.txt"
  const CString& GetPathNoExt() const { return m_strPathNoExt; }    // "D:\a\b"
  const CString& GetFullPath() const { return m_strFullPath; }      // "D:\a\b.txt"

 private:
  char m_szDrive[_MAX_DRIVE] = {};
  char m_szDir[_MAX_DIR] = {};
  char m_szName[_MAX_FNAME] = {};
  char m_szExt[_MAX_EXT] = {};
  CString m_strDriveDir;
  CString m_strNameExt;
  CString m_strPathNoExt;
  CString m_strFullPath;
};
