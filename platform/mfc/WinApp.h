#pragma once
// The application: the GUI thread's thread object, the keeper of the
// document templates, the recent-file list and the application profile, and
// the last stop of the command routing.
//
// The Qt application object belongs to the program's main, not to CWinApp:
// main creates it, constructs the application, calls InitInstance and, when
// that succeeds, Run, which serves the Qt event loop until the main window
// closes and then returns ExitInstance's code.
//
// The application profile (GetProfileString and friends) is an ini file in
// the user's settings folder ($XDG_CONFIG_HOME, or $HOME/.config, then
// "corvant/<application name>.ini"); SetRegistryKey only records the key.

#include <string>

#include "platform/mfc/Collections.h"
#include "platform/mfc/CommandLineInfo.h"
#include "platform/mfc/WinThread.h"
#include "platform/win32/WinUser.h"

class CDocTemplate;
class CDocument;
class CRecentFileList;

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)

 public:
  // Without a name the application takes string AFX_IDS_APP_TITLE, else
  // the program file's name.
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  // Deletes the document templates and the recent-file list.
  ~CWinApp() override;

  BOOL InitInstance() override;
  int Run() override;
  // Writes the recent-file list back to the profile.
  int ExitInstance() override;

  void SetRegistryKey(LPCTSTR lpszRegistryKey);
  void SetRegistryKey(UINT nIDRegistryKey);

  // The application profile. A missing entry gives the default; writing a
  // null value removes the entry, a null entry the whole section.
  CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
  UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
  BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
  BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);

  // Reads the recent-file list ("Recent File List", entries "File1"...)
  // with room for nMaxMRU files.
  void LoadStdProfileSettings(UINT nMaxMRU = 4);
  virtual void AddToRecentFileList(LPCTSTR lpszPathName);

  // The application owns the templates it is given.
  void AddDocTemplate(CDocTemplate* pTemplate);
  POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
  CDocTemplate* GetNextDocTemplate(POSITION& rPosition) const { return m_templateList.GetNext(rPosition); }
  // Opens the file with the template that fits it best; a file that is
  // already open only has its frame activated.
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
  virtual BOOL SaveAllModified();
  void CloseAllDocuments(BOOL bEndSession);

  // Reads the program's command line into the record (see CommandLineInfo.h).
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);
  // Acts on the shell command: a new document, the named file, or nothing;
  // FALSE tells InitInstance to end the program.
  BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

  // Asks the user for a file to open or save; FALSE when none was chosen.
  // The base has no file chooser of its own and answers FALSE.
  virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                CDocTemplate* pTemplate);

  LPCTSTR m_pszAppName = nullptr;
  LPCTSTR m_pszExeName = nullptr;
  // The ini file of the application profile; made from the name on first use
  // when not set, its folder with it.
  LPCTSTR m_pszProfileName = nullptr;
  LPCTSTR m_pszRegistryKey = nullptr;
  // How the main window first shows (SW_*).
  int m_nCmdShow = SW_SHOWNORMAL;
  CRecentFileList* m_pRecentFileList = nullptr;

 protected:
  afx_msg void OnFileNew();
  afx_msg void OnFileOpen();
  afx_msg void OnAppExit();

 private:
  LPCTSTR ProfileFile();

  CList<CDocTemplate*, CDocTemplate*> m_templateList;
  std::string appName_;
  std::string exeName_;
  std::string profileName_;
  std::string registryKey_;

  DECLARE_MESSAGE_MAP()
};

// The application object, or null before it is constructed and after it is gone.
CWinApp* AfxGetApp();
