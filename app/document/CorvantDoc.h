#pragma once
// The document of an analysis profile (a ".qxp" file). It never reads or
// writes the profile's contents: its analysis manager's server does. The
// document keeps the profile's file safe: it locks the profile against other
// programs (a profile another program holds opens read-only, or not at
// all; never in a batch run), works on a working copy beside the profile, offers to recover a
// working copy an earlier run left behind when that copy reads as a profile
// (one that does not is kept aside under a new name), lets the working copy
// take the profile's place on save (the old profile kept as the backup when
// it reads), refuses to write a read-only profile, and deletes the working
// copy when it closes. It also finds, shows and closes the five analysis
// windows, and keeps which of them were visible and active in the workspace
// file.

#include <string>
#include <vector>

#include "app/document/ProfileFiles.h"
#include "app/document/ProfileLock.h"
#include "app/document/WorkingData.h"
#include "app/document/QXProfileDocumentServices.h"
#include "app/manager/CorvantManager.h"
#include "core/print/QXPrintInfo.h"
#include "platform/mfc/Document.h"
#include "platform/win32/FileContents.h"

class CFrameWnd;
class CView;

class CCorvantDoc : public CDocument, public CQXProfileDocumentServices {
  DECLARE_DYNCREATE(CCorvantDoc)

 public:
  // The workspace section of the view state.
  static constexpr const char* kViewStateSection = "CorvantProfile";

  // Makes the manager of this document.
  CCorvantDoc();
  // Releases the manager's link to the simulation manager, then the manager.
  ~CCorvantDoc() override;

  CCorvantManager* GetManager() override { return m_pManager; }
  CQXPrintInfo& GetPrintInfo() override { return m_printInfo; }

  CView* FindViewOfClass(CRuntimeClass* pClass) const override;
  std::vector<CView*> GetViews() const override;

  // The analysis windows: the parent frame of the analysis's view, when it
  // is of the analysis's frame class.
  CFrameWnd* GetAnalysisWindow(AnalysisType type) const;
  CQXAnalysisFrameServices* GetAnalysisFrame(AnalysisType type) override;
  BOOL IsAnalysisFrameVisible(AnalysisType type) const;
  // The window is the main frame's active child frame and visible.
  BOOL IsAnalysisFrameActive(AnalysisType type) override;
  // A non-zero show command makes the window when it is missing (FALSE when
  // it cannot be made) and activates it with the command; 0 closes it
  // (FALSE when there is none).
  BOOL ShowAnalysisWindow(AnalysisType type, int nCmdShow);
  void ShowAnalysisFrame(AnalysisType type, int nCmdShow) override { ShowAnalysisWindow(type, nCmdShow); }

  CFrameWnd* GetOptimizerFrame() const { return GetAnalysisWindow(AnalysisOptimizer); }
  BOOL IsOptimizerFrameVisible() const { return IsAnalysisFrameVisible(AnalysisOptimizer); }
  BOOL IsOptimizerFrameActive() { return IsAnalysisFrameActive(AnalysisOptimizer); }
  BOOL ShowOptimizerFrame(int nCmdShow) { return ShowAnalysisWindow(AnalysisOptimizer, nCmdShow); }
  CFrameWnd* GetSmokeFrame() const { return GetAnalysisWindow(AnalysisSmoke); }
  BOOL IsSmokeFrameVisible() const { return IsAnalysisFrameVisible(AnalysisSmoke); }
  BOOL IsSmokeFrameActive() { return IsAnalysisFrameActive(AnalysisSmoke); }
  BOOL ShowSmokeFrame(int nCmdShow) { return ShowAnalysisWindow(AnalysisSmoke, nCmdShow); }
  CFrameWnd* GetSensitivityFrame() const { return GetAnalysisWindow(AnalysisSensitivity); }
  BOOL IsSensitivityFrameVisible() const { return IsAnalysisFrameVisible(AnalysisSensitivity); }
  BOOL IsSensitivityFrameActive() { return IsAnalysisFrameActive(AnalysisSensitivity); }
  BOOL ShowSensitivityFrame(int nCmdShow) { return ShowAnalysisWindow(AnalysisSensitivity, nCmdShow); }
  CFrameWnd* GetMonteCarloFrame() const { return GetAnalysisWindow(AnalysisMonteCarlo); }
  BOOL IsMonteCarloFrameVisible() const { return IsAnalysisFrameVisible(AnalysisMonteCarlo); }
  BOOL IsMonteCarloFrameActive() { return IsAnalysisFrameActive(AnalysisMonteCarlo); }
  BOOL ShowMonteCarloFrame(int nCmdShow) { return ShowAnalysisWindow(AnalysisMonteCarlo, nCmdShow); }
  CFrameWnd* GetPPlotFrame() const { return GetAnalysisWindow(AnalysisPPlot); }
  BOOL IsPPlotFrameVisible() const { return IsAnalysisFrameVisible(AnalysisPPlot); }
  BOOL IsPPlotFrameActive() { return IsAnalysisFrameActive(AnalysisPPlot); }
  BOOL ShowPPlotFrame(int nCmdShow) { return ShowAnalysisWindow(AnalysisPPlot, nCmdShow); }

  // The common way to refresh the analysis views: every view gets the hint.
  int UpdateAllViewsHint(int hint) override;
  void SetModifiedFlag(BOOL bModified = TRUE) override { CDocument::SetModifiedFlag(bModified); }
  const CString& GetPathName() const override { return CDocument::GetPathName(); }

  // The '|'-separated simulation-profile names of the open request under
  // way (the template sets it around OnOpenDocument); empty otherwise.
  void SetOpenExtraList(const char* list) { m_strOpenExtraList = list ? list : ""; }
  // Set when a new profile was opened beside a legacy optimizer file.
  bool IsLegacyImportPending() const override { return m_bLegacyImport; }
  // Whether the next open must leave the profile file as it is (a batch run
  // that never saves): a working copy left behind is then kept aside, not
  // offered to replace the profile. The template sets it around the open.
  void SetKeepProfileAsIs(bool keep) { m_bKeepProfileAsIs = keep; }
  // Whether the open is a batch run's, which nobody answers: a profile
  // another program holds is then not opened, and no question is asked.
  void SetOpensForBatch(bool batch) { m_bOpensForBatch = batch; }
  // Whether the profile was opened read-only, because another program holds
  // it: it is never written, and another program's working copy is left alone.
  bool IsOpenedReadOnly() const override { return m_bOpenedReadOnly; }
  bool RunsApart() const override { return !m_privateCopy.empty(); }

  // PrepareOpen, then CompleteOpen.
  BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
  // What an open checks before the profile open before it may close: the
  // name, the lock (asking about a profile another program holds), a working
  // copy left behind, and that the profile reads (or, with the extra list,
  // is made new). Changes nothing but the new profile's own files; FALSE
  // once it said why the profile does not open.
  BOOL PrepareOpen(LPCTSTR lpszPathName);
  // The server opens the prepared profile through its working copy; FALSE
  // (after saying so) when it cannot.
  BOOL CompleteOpen(LPCTSTR lpszPathName);
  // Either step gives up, FALSE, without a word of its own once a stop
  // signal came: its reads end at the signal, and the program then ends,
  // saying why.

  // How a save ended: the profile saved with its data; the profile saved,
  // its data put in place by the profile's next open (said); or nothing
  // saved (said).
  enum class SaveEnd { kSaved, kDataAtNextOpen, kNotSaved };
  // Has the manager's server write the working copy of the path, which then
  // takes the profile's place (SaveProfile). A read-only profile is not
  // written. A save that fails says why in its box, as the output window
  // does; one whose folder could not be synced once the profile was
  // replaced counts as saved, with a warning.
  BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
  // Clears the output window and deletes the working copy, then closes.
  void OnCloseDocument() override;
  // Closing an analysis window never asks anything.
  BOOL CanCloseFrame(CFrameWnd* pFrame) override;
  // Offers to stop a running analysis (Cancel keeps the profile open), keeps
  // the view state, then asks to save a modified profile; after a signal it
  // asks nothing.
  BOOL SaveModified() override;
  // Saves under the document's path, refusing a read-only profile.
  BOOL DoFileSave() override;
  // What a signal kept of the session's changes: the profile they were
  // written to (empty when none was), why they were not kept, and why the
  // data of their runs did not go along.
  struct Abandoned {
    std::string kept;
    std::string notKept;
    std::string withoutData;
  };
  // A signal ends the program: asking nothing, a run is stopped and awaited,
  // and the profile is left as it was last saved, so that the close that
  // follows asks nothing either. This session's changes are dropped, or,
  // when kept, written beside the profile under a name of their own with the
  // data of their runs beside it, whenever the profile's text can be written
  // at all (without the data where it cannot follow). Dropped changes take
  // the data of their runs along.
  Abandoned AbandonOnSignal(const std::string& signalName, bool keepChanges);
  // Saves to the document's own path as OnSaveDocument does, also where
  // the path is a symbolic link to the profile (which stays a link); to
  // another path as SaveCopyTo does. A second name of the profile's file (a
  // hard link), which a save would part from the profile, is refused. The
  // document keeps its path.
  SaveEnd SaveToPath(const char* path);
  // The profile as it is now, with the data it names (the runs of this
  // session and of earlier saves), becomes the profile at the path, which
  // this program holds the lock of meanwhile: refused while another program
  // holds it (ClearLeftCopy says what a session there that ended early left
  // does). The open profile stays as it was, modified or not, with its
  // runs. A refusal's box says why, as the output window does.
  SaveEnd SaveCopyTo(LPCTSTR lpszPathName);

  // The working copy and backup of a profile path.
  static CString GetWorkingCopyPath(LPCTSTR lpszPathName);
  static CString GetBackupPath(LPCTSTR lpszPathName);
  // The profile (when it exists) copied over its working copy; FALSE with
  // the reason when it cannot be.
  BOOL MakeWorkingCopy(LPCTSTR lpszPathName, std::string& reason);
  BOOL DeleteWorkingCopy(LPCTSTR lpszPathName);
  // A save that a kill cut short: finished when its working copy became the
  // profile, taken back when it did not. FALSE (said) when its data cannot
  // be put in place: the profile does not open until it can.
  BOOL SettleLeftSave(LPCTSTR lpszPathName);
  // What an earlier session that died left behind: its working
  // copy, taken with the data of its runs as OfferWorkingCopy says (the data
  // goes where the copy goes, and with it when it goes). FALSE when the
  // working copy could be neither moved aside nor made the profile.
  BOOL RecoverWorkingCopy(LPCTSTR lpszPathName);
  enum class LeftBehind { kNone, kMadeTheProfile, kKeptAside, kFailed };
  // A working copy left behind: deleted when it equals the profile, kept
  // aside (its path in `aside`) when it does not read as a profile or was
  // not sealed as it is (WorkingData.h), the
  // profile is to be kept as it is or nobody can be asked, else offered to
  // replace the profile.
  LeftBehind OfferWorkingCopy(LPCTSTR lpszPathName, std::string& aside);
  // The working copy that the server just wrote takes the profile's place.
  SaveEnd CommitWorkingCopy(LPCTSTR lpszPathName);
  // The working copy takes the profile's place together with the data of
  // its runs (WorkingData.h), or neither does; said when the save did not
  // happen, or its data waits for the next open.
  SaveEnd PromoteWithData(LPCTSTR lpszPathName);

  // The visibility and activity of the analysis windows, the active
  // analysis and the selected transient profile, in the workspace file.
  BOOL SaveViewState();
  // Brings them back; pActivate is the window to activate, or null.
  BOOL RestoreViewState(CFrameWnd*& pActivate);

  // The file steps the working copy and the backup are written with; the
  // plain file system unless a test gives others.
  void SetFileSteps(corvant::platform::ReplaceSteps* pSteps) { m_pFileSteps = pSteps ? pSteps : &m_defaultSteps; }

 protected:
  afx_msg void OnUpdateFileClose(CCmdUI* pCmdUI);

 private:
  // The simulation-profile list of the open under way; null when empty.
  const char* ExtraList() const { return m_strOpenExtraList.IsEmpty() ? nullptr : m_strOpenExtraList.GetString(); }
  // Says why the profile does not open, and the open fails: FALSE. Once a
  // stop signal came, the open fails without a word.
  BOOL RefuseOpen(LPCTSTR lpszPathName, const std::string& reason);
  // The box that says the profile did not open, unless a stop signal came.
  void SayOpenFailed(LPCTSTR lpszPathName);
  // Reports a read-only profile, or one opened read-only; TRUE when the
  // path names one.
  BOOL RefuseReadOnly(LPCTSTR lpszPathName) const;
  // Reports that nothing is saved while a run writes its data; TRUE while
  // one is going on or paused.
  BOOL RefuseWhileRunning(LPCTSTR lpszPathName) const;
  // Takes the profile's lock; when another program holds it, says who and
  // asks whether to open the profile read-only (a batch run does not open
  // it). FALSE when it is not opened.
  BOOL LockProfile(LPCTSTR lpszPathName);
  // Whether the profile file at the path is worth keeping as the backup: it
  // reads as a profile (a profile that does not must not replace the backup).
  bool IsWorthBackingUp(LPCTSTR lpszPathName);
  // The file the server opens: the working copy beside the profile, or one
  // in a folder of the program's own when nothing may be written beside it
  // (a profile that gets no working copy there opens read-only). Empty when
  // there is none; the reason was reported.
  CString ChooseServerFile(LPCTSTR lpszPathName);
  void RemovePrivateCopy();
  // Says which results of the profile the server opened are without their
  // data (a data file they name is missing or of another save); they open
  // so in a window. FALSE for a batch run, which does not open such a
  // profile.
  BOOL AcceptRunData(LPCTSTR lpszPathName);
  // The working data of the server's file as the profile opens, its first
  // working copy sealed; a failure is said.
  void BeginWorkingData(const CString& serverFile);
  // OnSaveDocument's save.
  SaveEnd SaveProfile(LPCTSTR lpszPathName);
  // The working copy a session of the target that ended early left there,
  // the target's lock held: kept aside (said) with the data it names where
  // no profile stands that it could be recovered into. Empty, or why it
  // stays in the way of the save.
  std::string ClearLeftCopy(const corvant::app::ProfileFiles& files, const std::string& target);
  // SaveCopyTo's save, the target's lock held and nothing of an earlier
  // session left there: its working copy written, sealed and made the profile.
  SaveEnd WriteCopyWithData(const std::string& target);
  // Says that the profile was replaced while its data waits for the next open.
  void SayDataAtNextOpen(LPCTSTR lpszPathName, const std::string& why);

  CQXPrintInfo m_printInfo;
  CString m_strOpenExtraList;
  CCorvantManager* m_pManager = nullptr;
  bool m_bLegacyImport = false;
  bool m_bKeepProfileAsIs = false;
  bool m_bOpensForBatch = false;
  // A signal ends the program: the close asks nothing and saves nothing.
  bool m_bAbandoned = false;
  // Why the profile could not be locked, said when the open completes.
  std::string m_strLockWarning;
  bool m_bOpenedReadOnly = false;
  // The copy the server works on in a folder of the program's own; empty
  // when it works on the working copy beside the profile.
  std::string m_privateCopy;
  corvant::app::ProfileLock m_lock;
  // The profile whose working data goes with the document, once closed.
  std::string m_droppedWorkingData;
  corvant::platform::ReplaceSteps m_defaultSteps;
  corvant::platform::ReplaceSteps* m_pFileSteps = &m_defaultSteps;

  DECLARE_MESSAGE_MAP()
};
