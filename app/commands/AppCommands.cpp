// The application's commands that need no profile: About, the documents,
// help and About Help, Open and the recent files, and the XML-defined
// commands that run Tcl actions.

#include <filesystem>
#include <string>

#include "app/commands/ContextHelpId.h"
#include "app/commands/HelpLibrary.h"
#include "app/commands/PageSetup.h"
#include "app/document/ActiveProfile.h"
#include "app/document/CorvantDoc.h"
#include "app/run/WaitCursor.h"
#include "app/start/CorvantApp.h"
#include "app/start/ShellStrings.h"
#include "app/status/StatusOutput.h"
#include "core/dialogs/ZWAboutDlg.h"
#include "core/frame/ZWMainFrame.h"
#include "core/help/HelpFolder.h"
#include "foundation/ini/InstallRoot.h"
#include "messages/CatalogMessageText.h"
#include "messages/CatalogPrefixes.h"
#include "messages/HelpSystemError.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/RecentFileList.h"
#include "platform/tclhost/ZkTclActionMgr.h"
#include "platform/uixml/ZkPrmUIIntegration.h"
#include "platform/win32/InteractionService.h"
#include "platform/win32/PathName.h"

using namespace corvant::app;

namespace {

// "The document or web page could not be opened."
constexpr unsigned long kOpenFailed = 2137;
// "The release notes could not be found." (the waveform viewer's catalog)
constexpr unsigned long kReleaseNotesMissing = 3089;
constexpr int kErrorBox = 0x10;

// The release notes and the known problems, installed in the help folder.
constexpr const char* kReleaseNotes = "whatsnew.html";
constexpr const char* kKnownProblems = "knownproblems.html";
// The guide's page on the help itself: what opens it and how to move in it.
constexpr int kAboutHelpTopic = 99;

}  // namespace

void CCorvantApp::OnAppAbout() {
  CZWAboutDlg about(m_pMainWnd);
  about.DoModal();
}

// Edits the application-wide printer set-up and, when a profile is open, that profile's page; a
// null document leaves only the set-up to change.
void CCorvantApp::OnFilePageSetup() {
  RunPageSetup(ApplicationPrinterSetup(), GetProfileDocument(), m_pMainWnd);
}

// Joins relativePath to the help folder and makes it canonical. The canonical call fails for a
// file that does not exist, which is how a missing document is found. The notice then comes from
// the catalog message when catalog is given, else from the string resource missingString.
void CCorvantApp::OpenInstalledDocument(const char* relativePath, const char* catalog, unsigned long missingMessage,
                                        UINT missingString) {
  const std::string folder = HelpFolder();
  std::error_code error;
  const std::filesystem::path document =
      folder.empty()
          ? std::filesystem::path()
          : std::filesystem::canonical(corvant::platform::ToNativePath(JoinPath(folder, relativePath)), error);
  // Both an empty help folder and a failed lookup report and return without starting the viewer;
  // the catalog text is printed only when g_pStdOut exists.
  if (folder.empty() || error) {
    if (catalog) {
      std::string text;
      GetCatalogMessageBody(text, catalog, missingMessage);
      if (g_pStdOut) g_pStdOut->Print(kErrorBox, "%s", text);
    } else {
      ShowStringBox(kErrorBox, missingString);
    }
    return;
  }
  // A file that exists but that the viewer will not open gets the general open-failed message, not
  // the missing-document one.
  if (!ShowHelpDocument(document.string())) PrintCatalog(kErrorBox, kOpenFailed);
}

// Absence is reported through the viewer's catalog, so the string id is unused and passed as 0.
void CCorvantApp::OnWhatsNew() { OpenInstalledDocument(kReleaseNotes, kViewerCatalog, kReleaseNotesMissing, 0); }

// No catalog message here: absence is shown from the string resource instead.
void CCorvantApp::OnKnownProblems() { OpenInstalledDocument(kKnownProblems, nullptr, 0, kKnownProblemsMissingId); }

void CCorvantApp::OnDocumentation() {
  // The wait cursor covers starting the help viewer; id 0 ends at the guide's first page.
  WaitCursor wait(*this);
  ShowContextHelp(0);
}

void CCorvantApp::OnAboutHelp() {
  WaitCursor wait(*this);
  ShowContextHelp(kAboutHelpTopic);
}

void CCorvantApp::OnHelp() { WinHelp(0); }

// The focused window's help id wins; dwData counts only when HelpIdForF1 finds none. OnHelp passes
// 0, so with no id anywhere ShowContextHelp opens the guide's first page.
void CCorvantApp::WinHelp(DWORD_PTR dwData) {
  int id = HelpIdForF1();
  if (id == 0) id = static_cast<int>(dwData);
  WaitCursor wait(*this);
  ShowContextHelp(id);
}

// Replaces the framework's file dialog with the interaction service; the id, flags and template
// arguments are ignored. fileName is the starting path and, on TRUE, the chosen one; a cancelled
// dialog leaves it as it was and answers FALSE.
BOOL CCorvantApp::DoPromptFileName(CString& fileName, UINT, DWORD, BOOL bOpenFileDialog, CDocTemplate*) {
  corvant::platform::FileDialogRequest request;
  request.open = bOpenFileDialog != FALSE;
  request.title = bOpenFileDialog ? "Open Profile" : "Save Profile";
  request.initialPath = fileName.str();
  request.filter = "Corvant Profiles (*.qxp)|*.qxp|All Files (*)|*";
  request.owner = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
  std::string chosen;
  if (!corvant::platform::Interaction().ChooseFile(request, &chosen)) return FALSE;
  fileName = chosen.c_str();
  return TRUE;
}

void CCorvantApp::OnOpenRecentFile(UINT nID) {
  if (!m_pRecentFileList) return;
  // The recent-file commands have consecutive ids from ID_FILE_MRU_FILE1, so the offset is the
  // list index: the third entry's id gives 2.
  const int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
  const CString path = (*m_pRecentFileList)[index];
  if (path.IsEmpty()) return;
  // A profile that is gone leaves the list.
  if (!OpenDocumentFile(path)) m_pRecentFileList->Remove(index);
}

void CCorvantApp::OnUpdateRecentFile(CCmdUI* pCmdUI) {
  CCorvantManager* manager = GetActiveManager();
  const int index = static_cast<int>(pCmdUI->m_nID - ID_FILE_MRU_FILE1);
  // An index beyond the list's size, or an empty entry, counts as unlisted, so that menu item is
  // disabled.
  const bool listed = m_pRecentFileList && index < m_pRecentFileList->GetSize() &&
                      !(*m_pRecentFileList)[index].IsEmpty();
  // With a profile open, a recent file may be opened only while its manager is idle; with none
  // open, every listed entry is enabled.
  pCmdUI->Enable(listed && (!manager || manager->IsIdle()));
}

void CCorvantApp::OnXmlCommand(UINT nID) {
  ZkTclActionMgr* actions = ZkTclActionMgr::GetInstance();
  // The integration looks up the command's XML resource and evaluates its Tcl action through the
  // action manager; without either of them the command does nothing.
  if (m_pUIIntegration && actions)
    m_pUIIntegration->OnCommandXMLResourceInRange(nID, AfxGetMainWnd(), actions, &ZkTclActionMgr::Evaluate);
}

void CCorvantApp::OnUpdateXmlCommand(CCmdUI* pCmdUI) {
  ZkTclActionMgr* actions = ZkTclActionMgr::GetInstance();
  if (m_pUIIntegration && actions)
    m_pUIIntegration->OnUpdateXMLResourceInRange(pCmdUI, AfxGetMainWnd(), actions, &ZkTclActionMgr::Evaluate);
}
