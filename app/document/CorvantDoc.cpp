// The profile document: opening through a working copy, saving by letting
// the working copy take the profile's place, and closing.

#include "app/document/CorvantDoc.h"

#include "app/document/ProfileFiles.h"
#include "app/status/StatusOutput.h"
#include "core/frame/ZWMainFrame.h"
#include "core/output/ZWOutputWnd.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/WinThread.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/PathName.h"

IMPLEMENT_DYNCREATE(CCorvantDoc, CDocument)

BEGIN_MESSAGE_MAP(CCorvantDoc, CDocument)
  ON_UPDATE_COMMAND_UI(ID_FILE_CLOSE, OnUpdateFileClose)
END_MESSAGE_MAP()

using corvant::app::PrintCatalog;
using corvant::app::ShowStringBox;
using corvant::app::ProfileFiles;

namespace {

// "Error Opening Corvant Profile - %s"
constexpr UINT kOpenFailedId = 2001;
// "Error saving Corvant profile - %s.\nProfile may not have been saved."
constexpr UINT kSaveRefusedId = 2002;
// A modified version of the profile was found: replace the profile with it?
constexpr UINT kRecoverQuestionId = 2200;
// An analysis is running: stop it and close, or go on running?
constexpr UINT kStopToCloseId = 3759;
// The extension of the legacy optimizer file.
constexpr UINT kLegacyExtensionId = 133;
// The working copy and the profile could not be exchanged; no working copy
// could be made; the profile could not be saved; the working copy is missing.
constexpr unsigned long kExchangeFailed = 2136;
constexpr unsigned long kWorkingCopyFailed = 2140;
constexpr unsigned long kSaveFailed = 2145;
constexpr unsigned long kWorkingCopyMissing = 2151;

constexpr UINT kErrorBox = MB_OK | MB_ICONERROR;

bool FileExists(const char* path) { return path && PathFileExists(path); }

}  // namespace

CCorvantDoc::CCorvantDoc() : m_pManager(new CCorvantManager(this)) {}

CCorvantDoc::~CCorvantDoc() {
  m_pManager->ReleaseSimMgrClient();
  delete m_pManager;
}

int CCorvantDoc::UpdateAllViewsHint(int hint) {
  UpdateAllViews(nullptr, hint, nullptr);
  return 0;
}

BOOL CCorvantDoc::OnOpenDocument(LPCTSTR lpszPathName) {
  DeleteContents();
  if (!m_pManager || !lpszPathName || !RecoverWorkingCopy(lpszPathName)) return FALSE;
  const char* list = m_strOpenExtraList.IsEmpty() ? nullptr : m_strOpenExtraList.GetString();
  if (!FileExists(lpszPathName)) {
    if (!list) {
      ShowStringBox(kErrorBox, kOpenFailedId, lpszPathName);
      return FALSE;
    }
    // A new profile beside a legacy optimizer file imports it.
    const corvant::platform::PathParts parts = corvant::platform::SplitPath(lpszPathName);
    CString extension;
    extension.LoadString(kLegacyExtensionId);
    m_bLegacyImport = FileExists((parts.drive + parts.dir + parts.fname + extension.str()).c_str());
  }
  CString file = lpszPathName;
  if (MakeWorkingCopy(lpszPathName)) file = GetWorkingCopyPath(lpszPathName);
  SetModifiedFlag(FALSE);
  if (!m_pManager->OpenDesign(file, list)) {
    ShowStringBox(kErrorBox, kOpenFailedId, lpszPathName);
    DeleteWorkingCopy(lpszPathName);
    return FALSE;
  }
  const corvant::platform::PathParts parts = corvant::platform::SplitPath(lpszPathName);
  SetCurrentDirectory((parts.drive + parts.dir).c_str());
  m_pManager->ConnectSimMgr(lpszPathName);
  return TRUE;
}

BOOL CCorvantDoc::OnSaveDocument(LPCTSTR lpszPathName) {
  if (!m_pManager || !lpszPathName || RefuseReadOnly(lpszPathName)) return FALSE;
  if (m_pManager->WriteSettings(GetWorkingCopyPath(lpszPathName)) && CommitWorkingCopy(lpszPathName)) {
    SetModifiedFlag(FALSE);
    return TRUE;
  }
  corvant::app::ShowCatalogBox(kErrorBox, kSaveFailed, lpszPathName);
  return FALSE;
}

BOOL CCorvantDoc::DoFileSave() {
  if (RefuseReadOnly(m_strPathName)) return FALSE;
  return DoSave(m_strPathName);
}

BOOL CCorvantDoc::RefuseReadOnly(LPCTSTR lpszPathName) const {
  const DWORD attributes = lpszPathName && *lpszPathName ? GetFileAttributes(lpszPathName) : INVALID_FILE_ATTRIBUTES;
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY)) return FALSE;
  ShowStringBox(kErrorBox, kSaveRefusedId, lpszPathName);
  corvant::app::PrintOutput(OutputError, "Profile is Read-Only!");
  return TRUE;
}

void CCorvantDoc::OnCloseDocument() {
  // A document whose open failed has no path yet: the lines that say why
  // stay, and so does a working copy the open did not take.
  if (!m_strPathName.IsEmpty()) {
    if (auto* frame = DYNAMIC_DOWNCAST(CZWMainFrame, AfxGetMainWnd()); frame && frame->GetOutputWnd())
      frame->GetOutputWnd()->Clear();
    DeleteWorkingCopy(m_strPathName);
  }
  CDocument::OnCloseDocument();
}

BOOL CCorvantDoc::CanCloseFrame(CFrameWnd*) { return TRUE; }

BOOL CCorvantDoc::SaveModified() {
  if (m_pManager && !m_pManager->IsIdle()) {
    if (ShowStringBox(MB_OKCANCEL | MB_ICONEXCLAMATION, kStopToCloseId) != IDOK) return FALSE;
    if (!m_pManager->StopAndWaitForClose()) return FALSE;
  }
  SaveViewState();
  return CDocument::SaveModified();
}

void CCorvantDoc::OnUpdateFileClose(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

CString CCorvantDoc::GetWorkingCopyPath(LPCTSTR lpszPathName) {
  return ProfileFiles::WorkingCopyOf(lpszPathName ? lpszPathName : "").c_str();
}

CString CCorvantDoc::GetBackupPath(LPCTSTR lpszPathName) {
  return ProfileFiles::BackupOf(lpszPathName ? lpszPathName : "").c_str();
}

BOOL CCorvantDoc::MakeWorkingCopy(LPCTSTR lpszPathName) {
  const ProfileFiles files(lpszPathName);
  if (!files.ProfileExists()) return TRUE;
  if (files.CopyProfileToWorkingCopy(*m_pFileSteps)) return TRUE;
  PrintCatalog(OutputWarning, kWorkingCopyFailed);
  return FALSE;
}

BOOL CCorvantDoc::DeleteWorkingCopy(LPCTSTR lpszPathName) { return ProfileFiles(lpszPathName).DeleteWorkingCopy(); }

BOOL CCorvantDoc::RecoverWorkingCopy(LPCTSTR lpszPathName) {
  const ProfileFiles files(lpszPathName);
  if (!files.WorkingCopyExists()) return TRUE;
  if (!files.WorkingCopyMatchesProfile()) {
    if (ShowStringBox(MB_YESNO | MB_ICONERROR, kRecoverQuestionId) == IDYES) {
      // The working copy is kept until it is the profile, so a failure here
      // leaves both to be offered again at the next open.
      if (!files.PromoteWorkingCopy(*m_pFileSteps)) {
        PrintCatalog(OutputWarning, kExchangeFailed);
        return FALSE;
      }
      return TRUE;
    }
  }
  files.DeleteWorkingCopy();
  return TRUE;
}

BOOL CCorvantDoc::CommitWorkingCopy(LPCTSTR lpszPathName) {
  const ProfileFiles files(lpszPathName);
  if (!files.WorkingCopyExists()) {
    PrintCatalog(OutputWarning, kWorkingCopyMissing);
    return FALSE;
  }
  if (!files.PromoteWorkingCopy(*m_pFileSteps)) {
    PrintCatalog(OutputWarning, kExchangeFailed);
    return FALSE;
  }
  return TRUE;
}
