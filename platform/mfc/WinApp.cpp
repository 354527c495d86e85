/*
 * Implements the application object: the constructor settles the application and program names and
 * registers the object both as the one global application and as the current thread's thread
 * object, and the destructor undoes both and deletes the templates and recent-file list it owns.
 * Profile access goes to a per-user ini file whose path and folder are made on first use. Opening
 * a file asks every template for its confidence, activates a document that is already open, and
 * otherwise hands the file to the best match. Qt's arguments are parsed into a CCommandLineInfo
 * and acted on by ProcessShellCommand.
 */
#include "platform/mfc/WinApp.h"

#include <QCoreApplication>
#include <filesystem>
#include <vector>

#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/ProfileText.h"
#include "platform/mfc/RecentFileList.h"
#include "platform/mfc/View.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/PathName.h"
#include "platform/win32/Profile.h"

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
  ON_COMMAND(ID_FILE_NEW, OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

namespace {

// A function-local static gives one pointer shared by AfxGetApp, the constructor and the
// destructor, initialised before any global application object is constructed.
CWinApp*& TheApp() {
  static CWinApp* app = nullptr;
  return app;
}

std::string ProgramName() {
  // The running module's file name, reduced to the fname part of its split path.
  return corvant::platform::SplitPath(corvant::platform::ModuleFileName()).fname;
}

// Brings the frame that shows the document forward.
void ActivateDocumentFrame(CDocument* document) {
  POSITION pos = document->GetFirstViewPosition();
  // The first view's frame stands for the document; a document without views has no frame to bring
  // forward.
  CFrameWnd* frame = pos ? document->GetNextView(pos)->GetParentFrame() : nullptr;
  if (!frame) return;
  frame->ActivateFrame();
  // A frame inside another frame also activates the outer one so the whole window comes forward.
  if (CFrameWnd* outer = frame->GetParentFrame()) outer->ActivateFrame();
}

}  // namespace

CWinApp* AfxGetApp() { return TheApp(); }

CWinApp::CWinApp(LPCTSTR lpszAppName) {
  exeName_ = ProgramName();
  if (lpszAppName) {
    appName_ = lpszAppName;
  } else {
    CString title;
    // A failed string load falls back to the program name.
    appName_ = title.LoadString(AFX_IDS_APP_TITLE) ? title.str() : exeName_;
  }
  // The public name pointers point into the std::string members, so they stay valid exactly as
  // long as the application object.
  m_pszAppName = appName_.c_str();
  m_pszExeName = exeName_.c_str();
  AfxSetAppName(m_pszAppName);
  TheApp() = this;
  // The application is the thread object of the thread that makes it.
  m_bAutoDelete = FALSE;
  AttachToCurrentThread();
}

CWinApp::~CWinApp() {
  while (!m_templateList.IsEmpty()) delete m_templateList.RemoveHead();
  delete m_pRecentFileList;
  if (TheApp() == this) TheApp() = nullptr;
  DetachFromCurrentThread();
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
  // Without a main window nothing could ever end the loop.
  if (!m_pMainWnd) PostQuitMessage(0);
  return CWinThread::Run();
}

int CWinApp::ExitInstance() {
  if (m_pRecentFileList) m_pRecentFileList->WriteList();
  return CWinThread::ExitInstance();
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
  // A null key is stored as an empty string, so m_pszRegistryKey is never null after a call.
  registryKey_ = lpszRegistryKey ? lpszRegistryKey : "";
  m_pszRegistryKey = registryKey_.c_str();
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
  CString key;
  key.LoadString(nIDRegistryKey);
  SetRegistryKey(key);
}

LPCTSTR CWinApp::ProfileFile() {
  // A profile name the program set before the first profile call is kept as it is, and no folder
  // is created for it.
  if (!m_pszProfileName) {
    profileName_ = AfxUserProfilePath(m_pszAppName);
    m_pszProfileName = profileName_.c_str();
    // The settings folder may not exist yet on a fresh account.
    std::error_code ignored;
    // Errors are collected and dropped, so a folder that cannot be made does not stop the call.
    std::filesystem::create_directories(
        std::filesystem::path(corvant::platform::ProfileFilePath(m_pszProfileName)).parent_path(), ignored);
  }
  return m_pszProfileName;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
  return AfxReadPrivateProfileText(lpszSection, lpszEntry, lpszDefault, ProfileFile());
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
  return GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, ProfileFile());
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
  return WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, ProfileFile());
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
  // Integers are stored as decimal text, e.g. 42 as "42".
  return WriteProfileString(lpszSection, lpszEntry, FormatString("%d", nValue).c_str());
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  // Any earlier list is deleted first, and 0 leaves no list, after which AddToRecentFileList does
  // nothing.
  delete m_pRecentFileList;
  m_pRecentFileList = nullptr;
  if (nMaxMRU == 0) return;
  m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, "Recent File List", "File%d", static_cast<int>(nMaxMRU));
  m_pRecentFileList->ReadList();
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName) {
  if (m_pRecentFileList) m_pRecentFileList->Add(lpszPathName);
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
  // Null and duplicates are skipped, so the destructor never deletes a template twice.
  if (pTemplate && !m_templateList.Find(pTemplate)) m_templateList.AddTail(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
  // A null or empty name opens nothing and shows no message.
  if (!lpszFileName || !*lpszFileName) return nullptr;
  CDocTemplate* best = nullptr;
  // Templates are tried in the order they were added; a later one wins only with strictly higher
  // confidence, so ties go to the first, and one that reports the file already open ends the
  // search at once.
  CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
  for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
    CDocTemplate* docTemplate = GetNextDocTemplate(pos);
    CDocument* open = nullptr;
    CDocTemplate::Confidence match = docTemplate->MatchDocType(lpszFileName, open);
    if (open) {
      ActivateDocumentFrame(open);
      return open;
    }
    if (match > bestMatch) {
      bestMatch = match;
      best = docTemplate;
    }
  }
  // No template rose above noAttempt.
  if (!best) {
    CString text;
    AfxFormatString1(text, AFX_IDP_FAILED_TO_OPEN_DOC, lpszFileName);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION, AFX_IDP_FAILED_TO_OPEN_DOC);
    return nullptr;
  }
  return best->OpenDocumentFile(lpszFileName);
}

BOOL CWinApp::SaveAllModified() {
  for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
    if (!GetNextDocTemplate(pos)->SaveAllModified()) return FALSE;
  return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
  for (POSITION pos = GetFirstDocTemplatePosition(); pos;) GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  std::vector<std::string> words;
  if (QCoreApplication::instance()) {
    QStringList arguments = QCoreApplication::arguments();
    // Argument 0 is the program itself and is skipped; without a Qt application object the word
    // list stays empty.
    for (qsizetype i = 1; i < arguments.size(); ++i) words.push_back(arguments[i].toStdString());
  }
  AfxParseCommandLine(rCmdInfo, words);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
  switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      // The command is routed first so a handler in a message map takes precedence, with the
      // base's OnFileNew as fallback; success means a main window exists afterwards.
      if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) OnFileNew();
      return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
      // Print the file without asking, then end the program.
      CDocument* document = OpenDocumentFile(rCmdInfo.m_strFileName);
      POSITION pos = document ? document->GetFirstViewPosition() : nullptr;
      CFrameWnd* frame = pos ? document->GetNextView(pos)->GetParentFrame() : nullptr;
      if (frame) frame->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr, nullptr);
      // Always FALSE, so InitInstance ends the program after printing.
      return FALSE;
    }
    case CCommandLineInfo::AppRegister:
    case CCommandLineInfo::AppUnregister:
      // There are no shell file types to register here; the switch only ends the program.
      return FALSE;
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::FileNothing:
      // Nothing to act on; the program keeps running.
      return TRUE;
  }
  return TRUE;
}

BOOL CWinApp::DoPromptFileName(CString&, UINT, DWORD, BOOL, CDocTemplate*) { return FALSE; }

void CWinApp::OnFileNew() {
  POSITION pos = GetFirstDocTemplatePosition();
  // A new document comes from the first template added; with no templates nothing happens.
  if (pos) GetNextDocTemplate(pos)->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
  CString fileName;
  // With the base DoPromptFileName nothing is ever opened here.
  if (DoPromptFileName(fileName, 0, 0, TRUE, nullptr)) OpenDocumentFile(fileName);
}

void CWinApp::OnAppExit() {
  // Goes through the main window's WM_CLOSE so its close handling runs; without a main window the
  // command does nothing.
  if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}
