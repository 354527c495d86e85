// The profile document: opening through a working copy, saving by letting
// the working copy take the profile's place, and closing.

#include "app/document/CorvantDoc.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "app/document/ProfileFiles.h"
#include "app/document/WorkingData.h"
#include "app/manager/LongCall.h"
#include "app/start/StopSignals.h"
#include "app/status/StatusOutput.h"
#include "core/frame/ZWMainFrame.h"
#include "core/output/ZWOutputWnd.h"
#include "foundation/types/CheckedFormat.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/WinThread.h"
#include "platform/win32/FileContents.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/InteractionService.h"
#include "platform/win32/LastError.h"
#include "platform/win32/PathName.h"
#include "server/profile/ProfilePaths.h"

IMPLEMENT_DYNCREATE(CCorvantDoc, CDocument)

BEGIN_MESSAGE_MAP(CCorvantDoc, CDocument)
  ON_UPDATE_COMMAND_UI(ID_FILE_CLOSE, OnUpdateFileClose)
END_MESSAGE_MAP()

using corvant::app::PrintCatalog;
using corvant::app::PrintOutput;
using corvant::app::ProfileFiles;
using corvant::app::ProfileLock;
using corvant::app::ShowStringBox;
using corvant::app::ShowTextBox;
using corvant::app::WorkingData;
using corvant::core::FormatChecked;

namespace {

// "Error Opening Corvant Profile - %s"
constexpr UINT kOpenFailedId = 2001;
// "Error saving Corvant profile - %s.\nProfile may not have been saved."
constexpr UINT kSaveRefusedId = 2002;
// A modified version of the profile was found: replace the profile with it?
constexpr UINT kRecoverQuestionId = 2200;
// An analysis is running: stop it and close, or go on running?
constexpr UINT kStopToCloseId = 3759;
// The program's boxes' caption.
constexpr UINT kCaptionId = 128;
// The working copy and the profile could not be exchanged; no working copy
// could be made; the profile could not be saved; the working copy is missing.
constexpr unsigned long kExchangeFailed = 2136;
constexpr unsigned long kWorkingCopyFailed = 2140;
constexpr unsigned long kSaveFailed = 2145;
constexpr unsigned long kWorkingCopyMissing = 2151;

constexpr UINT kDocErrorBox = MB_OK | MB_ICONERROR;

bool FileExists(const char* path) { return path && PathFileExists(path); }

// Whether to stop the analysis that runs (or is paused) to close: IDOK or
// IDCANCEL. The waveform viewer may be in front, showing the run: the main
// window comes back over it, and the question with it, which stays above
// every window (the viewer too, when it is raised or activated while the
// question is up) until it is answered or taken down. A run whose end is
// taken in while the question is up (its results, and the viewer shown the
// run once more) takes it down (0): an answer to it would be out of date.
int AskToStopToClose(CCorvantManager& manager) {
  const int finished = manager.GetFinishedRunCount();
  manager.TakeFrontFromViewer();
  CString text;
  text.LoadString(kStopToCloseId);
  CString caption;
  caption.LoadString(kCaptionId);
  corvant::platform::MessageBoxRequest request;
  request.text = text.str();
  request.caption = caption.str();
  request.style = MB_OKCANCEL | MB_ICONEXCLAMATION | MB_TASKMODAL | MB_TOPMOST;
  request.owner = AfxGetMainWnd() ? AfxGetMainWnd()->GetSafeHwnd() : nullptr;
  request.stillAsked = [&manager, finished] { return manager.GetFinishedRunCount() == finished; };
  return corvant::platform::Interaction().MessageBox(request);
}

// Says that the profile was not saved as the target, and why.
CCorvantDoc::SaveEnd RefuseSaveAs(const std::string& target, const std::string& why) {
  const std::string text = FormatChecked("The profile was not saved as %s: %s.", target, why);
  PrintOutput(OutputError, text.c_str());
  ShowTextBox(kDocErrorBox, text.c_str());
  return CCorvantDoc::SaveEnd::kNotSaved;
}

// Says that a save did not happen: the box of the message, followed by what
// the save said of why (which the output window keeps as well).
void SayNotSaved(const std::string& message, const CZWOutputCapture& said) {
  std::string text = message;
  for (const std::string& line : said.Texts()) text += "\n" + line;
  ShowTextBox(kDocErrorBox, text.c_str());
}

// Lets the working copy take the profile's place; a failure is said with the
// file and what kept it (a full disk, a link where the backup goes), and so
// is a replaced profile whose folder could not be synced: a power cut may
// still undo that save.
ProfileFiles::Promoted Promote(LPCTSTR lpszPathName, const ProfileFiles& files,
                               corvant::platform::ReplaceSteps& steps, bool backUp) {
  std::string reason;
  const ProfileFiles::Promoted promoted = files.PromoteWorkingCopy(steps, backUp, &reason);
  if (promoted == ProfileFiles::Promoted::kNo) PrintCatalog(OutputWarning, kExchangeFailed, reason.c_str());
  if (promoted == ProfileFiles::Promoted::kNotSynced) {
    PrintOutput(OutputWarning,
                FormatChecked("The profile %s was saved, but its folder could not be synced to the disk (%s): until "
                              "the system writes it out, a power cut may still bring back the profile as it was "
                              "before this save.",
                              lpszPathName, reason)
                    .c_str());
  }
  return promoted;
}

}  // namespace

CCorvantDoc::CCorvantDoc() : m_pManager(new CCorvantManager(this)) {}

CCorvantDoc::~CCorvantDoc() {
  m_pManager->ReleaseSimMgrClient();
  // Deleting the manager stops every engine that writes into the working
  // data; only then does it go, with the views that still wrote to it.
  delete m_pManager;
  RemovePrivateCopy();
  if (!m_droppedWorkingData.empty()) WorkingData(m_droppedWorkingData, m_defaultSteps).Drop();
  // The lock goes last: until then another program that takes the profile
  // would meet this one's working copy and data.
  m_lock.Release();
}

int CCorvantDoc::UpdateAllViewsHint(int hint) {
  UpdateAllViews(nullptr, hint, nullptr);
  return 0;
}

BOOL CCorvantDoc::OnOpenDocument(LPCTSTR lpszPathName) {
  return PrepareOpen(lpszPathName) && CompleteOpen(lpszPathName);
}

BOOL CCorvantDoc::PrepareOpen(LPCTSTR lpszPathName) {
  DeleteContents();
  if (!m_pManager || !lpszPathName) return FALSE;
  if (std::string why = ProfileFiles::NameProblem(lpszPathName); !why.empty()) return RefuseOpen(lpszPathName, why);
  if (!LockProfile(lpszPathName)) return FALSE;
  if (!m_bOpenedReadOnly) {
    if (!SettleLeftSave(lpszPathName)) return FALSE;
    // Holding the lock, this program is the only one that saves the profile:
    // what a save cut short left behind can go, also in a run that leaves
    // the profile as it found it (those files are no part of it).
    if (m_lock.IsTaken()) ProfileFiles(lpszPathName).RemoveLeftoverTemporaries();
    if (!RecoverWorkingCopy(lpszPathName)) return FALSE;
  }
  const char* list = ExtraList();
  std::string reason;
  if (!FileExists(lpszPathName)) {
    if (!list) {
      ShowStringBox(kDocErrorBox, kOpenFailedId, lpszPathName);
      return FALSE;
    }
    // A new profile beside a legacy optimizer file imports it.
    std::string legacy;
    m_bLegacyImport =
        corvant::server::ProfileFilePath(lpszPathName, {}, corvant::server::kLegacyOptimizerFile, legacy) &&
        FileExists(legacy.c_str());
    if (!m_pManager->CheckNewProfile(lpszPathName, list, reason)) return RefuseOpen(lpszPathName, reason);
  } else if (list ? !m_pManager->CheckNewProfile(lpszPathName, list, reason)
                  : !m_pManager->CheckProfileToOpen(lpszPathName, reason)) {
    // Checked under its own name, so that what is wrong names the user's
    // file rather than the working copy made from it; with the list it
    // will get, so that a profile that does not read closes nothing.
    return RefuseOpen(lpszPathName, reason);
  }
  return TRUE;
}

BOOL CCorvantDoc::RefuseOpen(LPCTSTR lpszPathName, const std::string& reason) {
  if (corvant::app::StopSignals::Received()) return FALSE;
  PrintOutput(OutputError, reason.c_str());
  SayOpenFailed(lpszPathName);
  return FALSE;
}

void CCorvantDoc::SayOpenFailed(LPCTSTR lpszPathName) {
  if (!corvant::app::StopSignals::Received()) ShowStringBox(kDocErrorBox, kOpenFailedId, lpszPathName);
}

BOOL CCorvantDoc::CompleteOpen(LPCTSTR lpszPathName) {
  // Nothing is copied for an open that a stop signal ends.
  if (corvant::app::StopSignals::Received()) return FALSE;
  if (!m_strLockWarning.empty()) PrintOutput(OutputWarning, m_strLockWarning.c_str());
  m_strLockWarning.clear();
  const CString file = ChooseServerFile(lpszPathName);
  if (file.IsEmpty()) {
    SayOpenFailed(lpszPathName);
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  // A copy elsewhere reads the profile's saved data where it is.
  const std::string savedData = RunsApart() ? corvant::server::DataFolder(lpszPathName) : std::string();
  if (!m_pManager->OpenDesign(file, ExtraList(), savedData) || !AcceptRunData(lpszPathName)) {
    SayOpenFailed(lpszPathName);
    if (RunsApart())
      RemovePrivateCopy();
    else
      DeleteWorkingCopy(lpszPathName);
    return FALSE;
  }
  BeginWorkingData(file);
  const corvant::platform::PathParts parts = corvant::platform::SplitPath(lpszPathName);
  SetCurrentDirectory((parts.drive + parts.dir).c_str());
  m_pManager->ConnectSimMgr(lpszPathName);
  return TRUE;
}

BOOL CCorvantDoc::AcceptRunData(LPCTSTR lpszPathName) {
  const std::vector<std::string> problems = m_pManager->RunDataProblems();
  for (const std::string& problem : problems)
    PrintOutput(m_bOpensForBatch ? OutputError : OutputWarning, problem.c_str());
  if (problems.empty() || !m_bOpensForBatch) return TRUE;
  // A batch run would measure, save or go on over them unwatched.
  PrintOutput(OutputError, FormatChecked("A batch run does not open the profile %s while results in it are without "
                                         "their data; it was left as it was. The window opens it, showing those "
                                         "results without their data, and their analysis run again keeps new data.",
                                         lpszPathName)
                               .c_str());
  return FALSE;
}

void CCorvantDoc::BeginWorkingData(const CString& serverFile) {
  const std::string file = serverFile.str();
  const WorkingData data(file, *m_pFileSteps);
  if (const std::string why = data.Begin(file, m_pManager->GetSimulationProfileList()); !why.empty())
    PrintOutput(OutputWarning, why.c_str());
}

CString CCorvantDoc::ChooseServerFile(LPCTSTR lpszPathName) {
  RemovePrivateCopy();
  if (!m_bOpenedReadOnly && !m_bKeepProfileAsIs) {
    std::string reason;
    if (MakeWorkingCopy(lpszPathName, reason)) return GetWorkingCopyPath(lpszPathName);
    if (corvant::app::StopSignals::Received()) return CString();
    // The profile itself is never what the server writes: without a working
    // copy nothing of this session can be saved.
    PrintCatalog(OutputWarning, kWorkingCopyFailed, reason.c_str());
    m_bOpenedReadOnly = true;
  }
  std::string error;
  m_privateCopy = ProfileFiles(lpszPathName).MakePrivateCopy(
      [this](const std::string& profile, const std::string& copy, std::string& reason) {
        return m_pManager->CopyProfileFile(profile.c_str(), copy.c_str(), reason);
      },
      error);
  if (m_privateCopy.empty()) {
    if (corvant::app::StopSignals::Received()) return CString();
    PrintOutput(OutputError,
                FormatChecked("The profile %s cannot be opened without writing beside it: no copy of it could be "
                              "made elsewhere (%s).",
                              lpszPathName, error)
                    .c_str());
    return CString();
  }
  return m_privateCopy.c_str();
}

void CCorvantDoc::RemovePrivateCopy() {
  if (m_privateCopy.empty()) return;
  ProfileFiles::RemovePrivateCopy(m_privateCopy);
  m_privateCopy.clear();
}

BOOL CCorvantDoc::LockProfile(LPCTSTR lpszPathName) {
  m_bOpenedReadOnly = false;
  const std::string profile = corvant::platform::ToNativePath(lpszPathName);
  corvant::app::LockHolder holder;
  std::string error;
  switch (m_lock.Take(profile, holder, error)) {
    case ProfileLock::Result::kTaken:
      return TRUE;
    case ProfileLock::Result::kFailed:
      // A folder nobody may write to (a read-only share) keeps every program
      // from changing the profile anyway. Said once the profile opens, after
      // the profile open before it has closed and cleared the output.
      m_strLockWarning =
          FormatChecked("The profile %s could not be locked against other programs (%s).", lpszPathName, error);
      return TRUE;
    case ProfileLock::Result::kHeld:
      break;
  }
  const std::string held = FormatChecked("The profile %s is %s: %s.", lpszPathName,
                                         holder.NamesProgram() ? "open in another program" : "locked",
                                         holder.Describe());
  // Nobody could answer a batch run's question.
  if (m_bOpensForBatch) {
    PrintOutput(OutputError, (held + " A batch run does not open it.").c_str());
    return FALSE;
  }
  const std::string question = held + "\n\nOpen it read-only? Nothing of this session can then be saved to it.";
  if (ShowTextBox(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, question.c_str()) != IDYES) return FALSE;
  m_bOpenedReadOnly = true;
  return TRUE;
}

BOOL CCorvantDoc::OnSaveDocument(LPCTSTR lpszPathName) { return SaveProfile(lpszPathName) != SaveEnd::kNotSaved; }

CCorvantDoc::SaveEnd CCorvantDoc::SaveProfile(LPCTSTR lpszPathName) {
  if (!m_pManager || !lpszPathName || RefuseReadOnly(lpszPathName) || RefuseWhileRunning(lpszPathName))
    return SaveEnd::kNotSaved;
  SaveEnd end = SaveEnd::kNotSaved;
  const CZWOutputCapture said;
  {
    // A stop signal waits for the profile to be saved whole or not at all:
    // what ends the program takes the working copy and the lock away.
    corvant::app::StopSignals::SaveUnderWay underWay;
    if (m_pManager->WriteSettings(GetWorkingCopyPath(lpszPathName))) end = CommitWorkingCopy(lpszPathName);
    if (end != SaveEnd::kNotSaved) underWay.Saved();
  }
  // The profile holds what the session holds, also while its data waits
  // for the next open.
  if (end != SaveEnd::kNotSaved) {
    SetModifiedFlag(FALSE);
    return end;
  }
  SayNotSaved(corvant::app::CatalogText(kSaveFailed, lpszPathName), said);
  return end;
}

CCorvantDoc::SaveEnd CCorvantDoc::SaveToPath(const char* path) {
  if (!path) return SaveEnd::kNotSaved;
  const std::string own = m_strPathName.str();
  if (own.empty()) return SaveProfile(path);
  const std::string target = corvant::platform::ToNativePath(path);
  const std::string ownPath = corvant::platform::ToNativePath(own);
  if (!corvant::platform::SameFile(target, ownPath)) return SaveCopyTo(path);
  // The open profile itself, by its name or through a symbolic link: the
  // profile is saved where it is, and a link stays a link.
  if (corvant::platform::RealPath(target) == corvant::platform::RealPath(ownPath)) return SaveProfile(m_strPathName);
  // A second name of the profile's file: a save puts a new file in the
  // profile's place, which that name would not follow, so the two would part.
  return RefuseSaveAs(target, FormatChecked("it is a second name (a hard link) of the open profile %s, which a save "
                                            "replaces by a new file that this name would not follow; save the "
                                            "profile under its own name, or remove the link first",
                                            ownPath));
}

CCorvantDoc::SaveEnd CCorvantDoc::SaveCopyTo(LPCTSTR lpszPathName) {
  if (!m_pManager || RefuseReadOnly(lpszPathName) || RefuseWhileRunning(lpszPathName)) return SaveEnd::kNotSaved;
  const std::string target = corvant::platform::ToNativePath(ProfileFiles::RealProfilePath(lpszPathName));
  if (std::string why = ProfileFiles::NameProblem(target); !why.empty()) return RefuseSaveAs(target, why);
  // The other profile is this program's for as long as its files change,
  // as if it opened it: a program that has it open would save over it.
  ProfileLock lock;
  corvant::app::LockHolder holder;
  std::string error;
  switch (lock.Take(target, holder, error)) {
    case ProfileLock::Result::kHeld:
      return RefuseSaveAs(target, (holder.NamesProgram() ? "it is open in another program, " : "it is locked: ") +
                                      holder.Describe());
    case ProfileLock::Result::kFailed:
      return RefuseSaveAs(target, "it cannot be locked against other programs (" + error + ")");
    case ProfileLock::Result::kTaken:
      break;
  }
  const ProfileFiles files(target);
  WorkingData other(target, *m_pFileSteps);
  std::string why;
  if (other.SettleLeftCommit(why) == WorkingData::LeftCommit::kUnfinished) return RefuseSaveAs(target, why);
  if (why = ClearLeftCopy(files, target); !why.empty()) return RefuseSaveAs(target, why);
  // What runs of a session that ended left there, no working copy names.
  other.Drop();
  files.RemoveLeftoverTemporaries();
  SaveEnd end = SaveEnd::kNotSaved;
  const CZWOutputCapture said;
  {
    corvant::app::StopSignals::SaveUnderWay underWay;
    end = WriteCopyWithData(target);
    // Nothing of that profile's session stays: the copy went or became it.
    files.DeleteWorkingCopy();
    other.Drop();
  }
  if (end == SaveEnd::kNotSaved) SayNotSaved(corvant::app::CatalogText(kSaveFailed, lpszPathName), said);
  return end;
}

std::string CCorvantDoc::ClearLeftCopy(const ProfileFiles& files, const std::string& target) {
  if (!files.WorkingCopyExists()) return {};
  const std::string copy = ProfileFiles::WorkingCopyOf(target);
  // Where the profile is, the copy is the user's to recover into it.
  if (files.ProfileExists()) {
    return "the working copy " + copy +
           " that a session which ended early left beside it is still there; open that profile to recover or drop "
           "it first";
  }
  // Where it is not, nothing but this save could ever take the copy's
  // place: it is kept, with the data it names, under a name of its own.
  const std::string aside = files.KeepWorkingCopyAside(ProfileFiles::Aside::kRecovered, *m_pFileSteps);
  if (aside.empty()) {
    return "the working copy " + copy +
           " that a session which ended early left there could not be kept aside; move or remove it first";
  }
  std::error_code error;
  const bool withData = std::filesystem::is_directory(corvant::server::DataFolder(aside), error);
  PrintOutput(OutputWarning, FormatChecked("The working copy %s that a session which ended early left where %s is "
                                           "saved was kept as %s, %s.",
                                           copy, target, aside,
                                           withData ? "with the data of its runs beside it"
                                                    : "without data, as the data of its runs was not kept with it")
                                 .c_str());
  return {};
}

CCorvantDoc::SaveEnd CCorvantDoc::WriteCopyWithData(const std::string& target) {
  const WorkingData other(target, *m_pFileSteps);
  // The data the copy names is sealed in that profile's working data before
  // the copy is written, and becomes the copy's seal right after: a kill
  // between leaves a copy without a seal, which never becomes the profile.
  const WorkingData own(m_strPathName.str(), *m_pFileSteps);
  std::vector<QXRunDataFile> files;
  std::string why = m_pManager->GetRunDataFiles(files);
  // The other profile's data is a copy of its own, which takes the time a
  // copy takes where the file system makes no clone of its blocks.
  if (why.empty()) {
    const std::vector<std::string> simulationProfiles = m_pManager->GetSimulationProfileList();
    corvant::app::WaitForLongCall(corvant::app::kCopyingRunDataTextId, [&] {
      why = own.SealFor(other, simulationProfiles, files);
      return 0;
    });
  }
  const std::string copy = ProfileFiles::WorkingCopyOf(target);
  if (why.empty() && !m_pManager->WriteSettings(copy.c_str())) return SaveEnd::kNotSaved;
  if (why.empty()) why = other.SealPrepared(copy);
  if (why.empty()) {
    const SaveEnd end = PromoteWithData(target.c_str());
    if (end != SaveEnd::kNotSaved) m_pManager->SayWithoutData(files, true);
    return end;
  }
  PrintOutput(OutputError, why.c_str());
  return SaveEnd::kNotSaved;
}

BOOL CCorvantDoc::RefuseWhileRunning(LPCTSTR lpszPathName) const {
  if (!m_pManager || m_pManager->IsIdle()) return FALSE;
  // The data of a run is not whole until it ends.
  const std::string text = FormatChecked(
      "The profile is not saved as %s while an analysis runs: stop the run or wait for its end, then save.",
      lpszPathName);
  PrintOutput(OutputError, text.c_str());
  ShowTextBox(kDocErrorBox, text.c_str());
  return TRUE;
}

BOOL CCorvantDoc::DoFileSave() {
  if (RefuseReadOnly(m_strPathName)) return FALSE;
  return DoSave(m_strPathName);
}

CCorvantDoc::Abandoned CCorvantDoc::AbandonOnSignal(const std::string& signalName, bool keepChanges) {
  if (m_pManager && !m_pManager->IsIdle()) m_pManager->StopOnSignal(signalName, keepChanges);
  Abandoned what;
  // Only this session's own working copy holds what it may keep.
  // The profile kept aside takes the data of the runs it names along, or,
  // where that could not be sealed with it, goes without, its results then
  // naming data that is not there; what is not kept goes with the close
  // that follows.
  if (keepChanges && IsModified() && m_pManager && !m_bOpenedReadOnly && !RunsApart()) {
    std::string unsealed;
    if (!m_pManager->WriteSettings(GetWorkingCopyPath(m_strPathName), nullptr, &unsealed)) {
      const std::string why = m_pManager->LastServerError();
      what.notKept = "the profile could not be written beside it" + (why.empty() ? std::string() : ": " + why);
    } else {
      // Results whose data files went since their runs go without them.
      std::vector<QXRunDataFile> files;
      if (unsealed.empty() && m_pManager->GetRunDataFiles(files).empty()) {
        for (const QXRunDataFile& file : files)
          if (file.written && !file.problem.empty()) unsealed += (unsealed.empty() ? "" : " ") + file.problem;
      }
      what.kept = ProfileFiles(m_strPathName.str()).KeepWorkingCopyAside(ProfileFiles::Aside::kUnsaved, *m_pFileSteps);
      if (what.kept.empty())
        what.notKept = "the working copy " + GetWorkingCopyPath(m_strPathName).str() + " could not be kept aside";
      else
        what.withoutData = unsealed;
    }
  }
  // What the stopped run still reports must not make the close ask or save.
  m_bAbandoned = true;
  SetModifiedFlag(FALSE);
  return what;
}

BOOL CCorvantDoc::RefuseReadOnly(LPCTSTR lpszPathName) const {
  const DWORD attributes = lpszPathName && *lpszPathName ? GetFileAttributes(lpszPathName) : INVALID_FILE_ATTRIBUTES;
  const bool readOnlyFile = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
  if (!readOnlyFile && !m_bOpenedReadOnly) return FALSE;
  const CZWOutputCapture said;
  corvant::app::PrintOutput(OutputError, "Profile is Read-Only!");
  SayNotSaved(corvant::app::StringText(kSaveRefusedId, lpszPathName), said);
  return TRUE;
}

void CCorvantDoc::OnCloseDocument() {
  // A document whose open failed has no path yet: the lines that say why
  // stay, and so does a working copy the open did not take.
  if (!m_strPathName.IsEmpty()) {
    if (auto* frame = DYNAMIC_DOWNCAST(CZWMainFrame, AfxGetMainWnd()); frame && frame->GetOutputWnd())
      frame->GetOutputWnd()->Clear();
    // A profile that runs apart has no working copy beside it: one there
    // belongs to the program that holds the profile. What the runs wrote
    // and no save took (the question answered No, a save refused, a batch
    // that does not save) goes with the working copy, once the views that
    // write into it are gone.
    if (!RunsApart()) {
      DeleteWorkingCopy(m_strPathName);
      m_droppedWorkingData = m_strPathName.str();
    }
  }
  // The lock stays until the working data has gone (the destructor).
  CDocument::OnCloseDocument();
}

BOOL CCorvantDoc::CanCloseFrame(CFrameWnd*) { return TRUE; }

BOOL CCorvantDoc::SaveModified() {
  if (m_bAbandoned) return TRUE;
  while (m_pManager && !m_pManager->IsIdle()) {
    const int answer = AskToStopToClose(*m_pManager);
    if (answer == IDCANCEL) return FALSE;
    if (answer == IDOK) {
      if (!m_pManager->StopAndWaitForClose()) return FALSE;
      break;
    }
    // No answer: the analysis asked about ended while asked, its end taken
    // in; what runs now, if anything (the next analysis of a queue), is
    // asked about afresh.
  }
  SaveViewState();
  if (CDocument::SaveModified()) return TRUE;
  if (m_pManager) m_pManager->CancelClose();
  return FALSE;
}

void CCorvantDoc::OnUpdateFileClose(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

CString CCorvantDoc::GetWorkingCopyPath(LPCTSTR lpszPathName) {
  return ProfileFiles::WorkingCopyOf(lpszPathName ? lpszPathName : "").c_str();
}

CString CCorvantDoc::GetBackupPath(LPCTSTR lpszPathName) {
  return ProfileFiles::BackupOf(lpszPathName ? lpszPathName : "").c_str();
}

BOOL CCorvantDoc::MakeWorkingCopy(LPCTSTR lpszPathName, std::string& reason) {
  const ProfileFiles files(lpszPathName);
  if (!files.ProfileExists()) return TRUE;
  // An open a stop signal ends copies nothing more.
  if (files.CopyProfileToWorkingCopy(*m_pFileSteps, [] { return corvant::app::StopSignals::Received(); }))
    return TRUE;
  const DWORD error = GetLastError();
  reason = GetWorkingCopyPath(lpszPathName).str() + ": " + corvant::platform::FileErrorText(error);
  return FALSE;
}

BOOL CCorvantDoc::DeleteWorkingCopy(LPCTSTR lpszPathName) { return ProfileFiles(lpszPathName).DeleteWorkingCopy(); }

BOOL CCorvantDoc::SettleLeftSave(LPCTSTR lpszPathName) {
  std::string why;
  if (WorkingData(lpszPathName, *m_pFileSteps).SettleLeftCommit(why) != WorkingData::LeftCommit::kUnfinished)
    return TRUE;
  // The profile names data that is not in place yet: it does not open
  // until it is.
  return RefuseOpen(lpszPathName, "The last save of the profile, which ended early, could not be finished. " + why);
}

BOOL CCorvantDoc::RecoverWorkingCopy(LPCTSTR lpszPathName) {
  WorkingData data(lpszPathName, *m_pFileSteps);
  std::string aside;
  const LeftBehind what = OfferWorkingCopy(lpszPathName, aside);
  if (what == LeftBehind::kFailed) return FALSE;
  // A working copy made the profile or kept aside took the data it names
  // along; what is left is that of runs nobody saved, and the session that
  // opens starts without any.
  if (what != LeftBehind::kKeptAside) data.Drop();
  return TRUE;
}

CCorvantDoc::LeftBehind CCorvantDoc::OfferWorkingCopy(LPCTSTR lpszPathName, std::string& aside) {
  const ProfileFiles files(lpszPathName);
  if (!files.WorkingCopyExists()) return LeftBehind::kNone;
  if (files.WorkingCopyMatchesProfile()) {
    files.DeleteWorkingCopy();
    return LeftBehind::kNone;
  }
  const CString workingCopy = GetWorkingCopyPath(lpszPathName);
  // A copy cut short (by a copy or sync tool) must never replace a profile
  // that reads, and one that reads is the user's to take: a batch run, which
  // nobody answers, and one that does not save keep it aside, and the
  // profile opens as it was last saved.
  std::string reason;
  const bool readable = m_pManager->CheckProfileToOpen(workingCopy, reason);
  // A check a stop signal cut short decides nothing: the working copy stays
  // to be offered at the next open, and the program ends.
  if (corvant::app::StopSignals::Received()) return LeftBehind::kFailed;
  if (!reason.empty() && reason.back() == '.') reason.pop_back();
  // Only a copy sealed as it is names data that is there: one whose data
  // was dropped, or that a kill caught before its seal, never replaces the
  // profile.
  const bool sealed = WorkingData(lpszPathName, *m_pFileSteps).IsSealedFor(workingCopy.str());
  // Nobody answers the question where the boxes answer themselves (a
  // window without a screen): its default would replace the profile.
  const bool nobodyAsked = m_bOpensForBatch || !corvant::platform::Interaction().SomebodyAnswers();
  if (!readable || !sealed || m_bKeepProfileAsIs || nobodyAsked) {
    aside = files.KeepWorkingCopyAside(readable ? ProfileFiles::Aside::kRecovered : ProfileFiles::Aside::kUnreadable,
                                       *m_pFileSteps);
    const std::string why = !readable ? "it does not read as a profile: " + reason
                            : !sealed ? "the data of its runs was not kept with it, so its results may name runs whose "
                                        "data is gone"
                            : m_bKeepProfileAsIs ? "this run does not save, so it does not replace the profile"
                            : m_bOpensForBatch   ? "nobody can be asked in a batch run whether it replaces the "
                                                   "profile, so it does not"
                                                 : "nobody can be asked without a screen whether it replaces the "
                                                   "profile, so it does not";
    const std::string where = aside.empty() ? std::string("It could not be moved aside and was left as it was.")
                                            : "It was kept as " + aside + "; the profile was not replaced.";
    ShowTextBox(MB_OK | MB_ICONWARNING,
                FormatChecked("The working copy %s that an earlier session left behind was not recovered: %s. %s",
                              workingCopy, why, where)
                    .c_str());
    return aside.empty() ? LeftBehind::kFailed : LeftBehind::kKeptAside;
  }
  // No deletes the modified version, so the question offers Cancel, which
  // Escape answers: the profile does not open, and the working copy stays
  // to be offered at the next open, as after a signal that ended the
  // question (the program ends then).
  const int answer = ShowStringBox(MB_YESNOCANCEL | MB_ICONERROR, kRecoverQuestionId);
  if (answer == IDCANCEL || corvant::app::StopSignals::Received()) return LeftBehind::kFailed;
  if (answer == IDYES) {
    // The working copy is kept until it is the profile, so a failure here
    // leaves both to be offered again at the next open; once it is, the
    // data of its runs is the profile's.
    return PromoteWithData(lpszPathName) == SaveEnd::kSaved ? LeftBehind::kMadeTheProfile : LeftBehind::kFailed;
  }
  files.DeleteWorkingCopy();
  return LeftBehind::kNone;
}

CCorvantDoc::SaveEnd CCorvantDoc::CommitWorkingCopy(LPCTSTR lpszPathName) {
  const ProfileFiles files(lpszPathName);
  if (!files.WorkingCopyExists()) {
    PrintCatalog(OutputWarning, kWorkingCopyMissing);
    return SaveEnd::kNotSaved;
  }
  return PromoteWithData(lpszPathName);
}

CCorvantDoc::SaveEnd CCorvantDoc::PromoteWithData(LPCTSTR lpszPathName) {
  const ProfileFiles files(lpszPathName);
  WorkingData data(lpszPathName, *m_pFileSteps);
  std::string reason;
  std::vector<std::string> leftAlone;
  if (!data.PrepareCommit(ProfileFiles::WorkingCopyOf(lpszPathName), reason, leftAlone)) {
    PrintOutput(OutputError, reason.c_str());
    return SaveEnd::kNotSaved;
  }
  const ProfileFiles::Promoted promoted = Promote(lpszPathName, files, *m_pFileSteps, IsWorthBackingUp(lpszPathName));
  // Whatever the promotion said, the profile file decides: its data follows
  // the working copy that became it, and is taken back when none did.
  std::string why;
  const WorkingData::LeftCommit settled = data.SettleCommit(why);
  if (settled == WorkingData::LeftCommit::kDropped) return SaveEnd::kNotSaved;
  for (const std::string& alone : leftAlone) PrintOutput(OutputWarning, alone.c_str());
  if (settled == WorkingData::LeftCommit::kUnfinished) {
    SayDataAtNextOpen(lpszPathName, why);
    return SaveEnd::kDataAtNextOpen;
  }
  return promoted == ProfileFiles::Promoted::kNo ? SaveEnd::kNotSaved : SaveEnd::kSaved;
}

void CCorvantDoc::SayDataAtNextOpen(LPCTSTR lpszPathName, const std::string& why) {
  // The profile was replaced: its results are saved, and the record of the
  // commit finishes its data at the next open, which waits for that.
  const std::string text = FormatChecked("The profile %s was saved, but its data is not all in place yet. %s",
                                         lpszPathName, why);
  PrintOutput(OutputError, text.c_str());
  ShowTextBox(kDocErrorBox, text.c_str());
}

bool CCorvantDoc::IsWorthBackingUp(LPCTSTR lpszPathName) {
  std::string reason;
  return !FileExists(lpszPathName) || m_pManager->CheckProfileFile(lpszPathName, reason);
}
