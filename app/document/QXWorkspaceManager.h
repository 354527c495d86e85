#pragma once
// The main window's workspace store. The workspace file must be of the
// current version before the toolkit reads it: a file of another version is
// emptied once, at once (a first start paints its window and answers its
// menus without waiting for anything). The toolkit neither saves nor reopens child frames: the
// profile document brings its analysis windows back itself.

#include "core/frame/ZWWorkspaceManager.h"

class CQXWorkspaceManager : public CZWWorkspaceManager {
  DECLARE_DYNCREATE(CQXWorkspaceManager)

 public:
  static constexpr const char* kVersionSection = "CorvantWorkspace.VersionInfo";
  static constexpr const char* kVersionKey = "FileVersion";
  static constexpr int kFileVersion = 21;

  CQXWorkspaceManager() = default;

  BOOL OpenWorkspace(LPCTSTR lpszFileName, BOOL bRestore) override;

 protected:
  // Only refreshes the main window's title.
  BOOL OpenWorkspaceChildFrames(LPCTSTR lpszFileName) override;
  BOOL SaveWorkspaceChildFrames(LPCTSTR lpszFileName) override;
  BOOL OpenSpecificChildFrame(LPCTSTR lpszFileName, int nIndex) override;
  BOOL SaveSpecificChildFrame(LPCTSTR lpszFileName, int nIndex, CMDIChildWnd* pChild) override;
};
