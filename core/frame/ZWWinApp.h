#pragma once
// The application base: it names the workspace file and opens it at the end
// of start-up, so the main window finds its bars and placement again.

#include "platform/mfc/WinApp.h"

// The workspace file: the program's name and ".wsp" in the folder of the
// simulator's ini file; empty without an ini file.
CString WorkspaceFileOfProgram();

class CZWWinApp : public CWinApp {
  DECLARE_DYNAMIC(CZWWinApp)

 public:
  // Creates the message router, g_pStdOut, so it exists before any window.
  CZWWinApp();
  // Deletes the router and sets g_pStdOut to null.
  ~CZWWinApp() override;

  // With a main window that has a menu or a menu bar: names the workspace
  // file (WorkspaceFileOfProgram) and opens it through the main window's
  // workspace manager, unless something other than a file stands in its
  // place (a link, a FIFO, a folder): the output then says why, and the
  // session neither reads nor writes it. Then the framework's start-up.
  BOOL InitInstance() override;

  CString GetWorkspaceFileName() const { return m_strWorkspaceFile; }

 protected:
  // Empty until InitInstance names it, and when there is no simulator ini file.
  CString m_strWorkspaceFile;
};
