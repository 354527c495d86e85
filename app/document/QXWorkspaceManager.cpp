#include "app/document/QXWorkspaceManager.h"

#include "app/manager/MainFrameLink.h"
#include "platform/win32/OwnFile.h"
#include "platform/win32/PathName.h"
#include "platform/win32/Profile.h"
#include "platform/win32/TextBuffer.h"

IMPLEMENT_DYNCREATE(CQXWorkspaceManager, CZWWorkspaceManager)

BOOL CQXWorkspaceManager::OpenWorkspace(LPCTSTR lpszFileName, BOOL bRestore) {
  // Only the version's section is read, as GetPrivateProfileInt reads its
  // number: the file may hold any number of other sections.
  if (lpszFileName && *lpszFileName &&
      corvant::platform::LeadingInt(corvant::platform::ProfileSections(lpszFileName, {kVersionSection})
                                        .Text(kVersionSection, kVersionKey, "0")) != kFileVersion) {
    // Emptied as the program's own file: never through a link, never by an
    // open that waits on a FIFO.
    if (corvant::platform::ReplaceOwnFile(corvant::platform::ToNativePath(lpszFileName), {}) == ERROR_SUCCESS)
      WritePrivateProfileString(kVersionSection, kVersionKey, FormatString("%d", kFileVersion).c_str(), lpszFileName);
  }
  return CZWWorkspaceManager::OpenWorkspace(lpszFileName, bRestore);
}

BOOL CQXWorkspaceManager::OpenWorkspaceChildFrames(LPCTSTR) {
  if (CQXMainFrameLink* frame = CQXMainFrameLink::Get()) frame->UpdateTitle(nullptr);
  return TRUE;
}

BOOL CQXWorkspaceManager::SaveWorkspaceChildFrames(LPCTSTR) { return TRUE; }

BOOL CQXWorkspaceManager::OpenSpecificChildFrame(LPCTSTR, int) { return FALSE; }

BOOL CQXWorkspaceManager::SaveSpecificChildFrame(LPCTSTR, int, CMDIChildWnd*) { return FALSE; }
