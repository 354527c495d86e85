#pragma once
// The workspace settings store: typed access to sections of the workspace
// file, on top of the toolkit's workspace manager that keeps the main
// window's placement and bars in the same file.
//
// Every section it reads or writes is the prefix "ZWWorkspace." followed by
// the caller's section name. The file is the one given, else the toolkit's
// active workspace, else the application's workspace file; when there is
// none, every operation does nothing and returns FALSE. Reads and writes go
// to the file at once.

#include "platform/mfc/String.h"
#include "platform/toolkit/SECWorkspaceManagerEx.h"

class CZWWorkspaceManager : public SECWorkspaceManagerEx {
  DECLARE_DYNCREATE(CZWWorkspaceManager)

 public:
  static constexpr const char* kSectionPrefix = "ZWWorkspace.";

  CZWWorkspaceManager() = default;

  // The result of the ini write, nonzero on success.
  BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue, LPCTSTR lpszFile = nullptr);
  // TRUE and the text when the stored value (or, for a missing key, the
  // default) is not empty; FALSE and the text unchanged otherwise. Values
  // come back cut to 259 characters.
  BOOL GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey, CString& rValue, LPCTSTR lpszDefault,
                        LPCTSTR lpszFile = nullptr);
  BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int nValue, LPCTSTR lpszFile = nullptr);
  // As GetProfileString with the default written "%d"; the text's leading
  // number (0 when it has none) is stored.
  BOOL GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int* pValue, int nDefault, LPCTSTR lpszFile = nullptr);
  // The active workspace file, else the application's.
  void GetWorkspaceFileName(CString& rFileName) const;

 private:
  CString ResolveFile(LPCTSTR lpszFile) const;
};
