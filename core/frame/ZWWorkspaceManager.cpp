/*
 * Stores the toolkit workspace manager's settings in an ini-format file, with every section name
 * prefixed by kSectionPrefix. The file is the one named by the caller, or else the active
 * workspace, or else the application's workspace file. The integer calls go through the string
 * calls, so they share the file lookup and the prefix.
 */
#include "core/frame/ZWWorkspaceManager.h"

#include "core/frame/ZWWinApp.h"
#include "platform/win32/Profile.h"
#include "platform/win32/TextBuffer.h"

IMPLEMENT_DYNCREATE(CZWWorkspaceManager, SECWorkspaceManagerEx)

namespace {
// Values are read into a buffer of this size, so they come back cut to 259 characters.
constexpr DWORD kValueBuffer = 260;

CString PrefixedSection(LPCTSTR lpszSection) {
  // A null section gives the prefix alone as the section name.
  return CString(CZWWorkspaceManager::kSectionPrefix) + (lpszSection ? lpszSection : "");
}
}  // namespace

BOOL CZWWorkspaceManager::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue,
                                            LPCTSTR lpszFile) {
  CString file = ResolveFile(lpszFile);
  // With no file to write to, the call returns FALSE and nothing is written.
  if (file.IsEmpty()) return FALSE;
  return WritePrivateProfileString(PrefixedSection(lpszSection), lpszKey, lpszValue, file);
}

BOOL CZWWorkspaceManager::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey, CString& rValue,
                                          LPCTSTR lpszDefault, LPCTSTR lpszFile) {
  CString file = ResolveFile(lpszFile);
  if (file.IsEmpty()) return FALSE;
  char buffer[kValueBuffer] = {};
  GetPrivateProfileString(PrefixedSection(lpszSection), lpszKey, lpszDefault, buffer, kValueBuffer, file);
  // An empty result, including an empty default, counts as failure and leaves rValue untouched.
  if (!buffer[0]) return FALSE;
  rValue = buffer;
  return TRUE;
}

BOOL CZWWorkspaceManager::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int nValue, LPCTSTR lpszFile) {
  return WriteProfileString(lpszSection, lpszKey, FormatString("%d", nValue).c_str(), lpszFile);
}

BOOL CZWWorkspaceManager::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int* pValue, int nDefault,
                                       LPCTSTR lpszFile) {
  CString text;
  // The default is passed as text, so a missing key yields it. With nDefault 3, the text is "3",
  // LeadingInt reads it and *pValue becomes 3.
  if (!pValue || !GetProfileString(lpszSection, lpszKey, text, FormatString("%d", nDefault).c_str(), lpszFile))
    return FALSE;
  *pValue = corvant::platform::LeadingInt(text.GetString());
  return TRUE;
}

void CZWWorkspaceManager::GetWorkspaceFileName(CString& rFileName) const {
  // The active workspace comes first, then the application's file. The name is empty when neither
  // exists.
  rFileName = GetActiveWorkspace();
  if (!rFileName.IsEmpty()) return;
  if (auto* app = dynamic_cast<CZWWinApp*>(AfxGetApp())) rFileName = app->GetWorkspaceFileName();
}

CString CZWWorkspaceManager::ResolveFile(LPCTSTR lpszFile) const {
  // A non-empty file name from the caller overrides the workspace file.
  if (lpszFile && *lpszFile) return CString(lpszFile);
  CString file;
  GetWorkspaceFileName(file);
  return file;
}
