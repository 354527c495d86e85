#include "app/document/QXWorkspaceManager.h"

#include <fstream>

#include "app/manager/MainFrameLink.h"
#include "platform/win32/PathName.h"
#include "platform/win32/Profile.h"

IMPLEMENT_DYNCREATE(CQXWorkspaceManager, CZWWorkspaceManager)

BOOL CQXWorkspaceManager::OpenWorkspace(LPCTSTR lpszFileName, BOOL bRestore) {
  if (lpszFileName && *lpszFileName &&
      GetPrivateProfileInt(kVersionSection, kVersionKey, 0, lpszFileName) != static_cast<UINT>(kFileVersion)) {
    std::ofstream emptied(corvant::platform::ToNativePath(lpszFileName), std::ios::out | std::ios::trunc);
    if (emptied.is_open()) {
      emptied.close();
      WritePrivateProfileString(kVersionSection, kVersionKey, FormatString("%d", kFileVersion).c_str(), lpszFileName);
    }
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
