#pragma once
// The analysis manager of one open profile. The profile document makes one
// and deletes it with itself. Its state lives in helper objects it owns:
// the link to the analysis server (CQXServerLink: the server, which owns one
// controller per analysis, and what is made beside it), every record of the
// profile's analyses and the design's simulation profiles
// (CQXAnalysisRecords), and the run queue of a batch run (CRunQueue). It
// reaches the document only through CQXProfileDocumentServices. It is also
// a hidden window: the controllers' callbacks post their reports to it, and
// its handlers turn them into output lines, record refreshes and view
// hints, all on the user-interface thread.
//
// Every member belongs to the user-interface thread. The controllers'
// callbacks get the manager window's handle as their context and only post
// to it; a handle is never reused, so a report for a manager that is gone
// finds no window and is dropped.

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/manager/AnalysisRecords.h"
#include "app/manager/QXServerLink.h"
#include "server/interface/IQXServer.h"
#include "app/run/RunQueue.h"
#include "core/document/AnalysisType.h"
#include "core/document/QXManagerServices.h"
#include "foundation/types/ZWString.h"
#include "model/QXGraphPoint.h"
#include "platform/mfc/DumpContext.h"
#include "platform/mfc/Wnd.h"

class CMCEvalThread;
class CSmokeCheckThread;
class CMCWaitDialog;
class CProfileData;
class CQXProfileDocumentServices;
class CQXSimMgrClient;
class CTevraAdvancedRunClient;

class CCorvantManager : public CWnd, public CQXManagerServices {
  DECLARE_DYNAMIC(CCorvantManager)

 public:
  // The manager window's name and control id.
  static constexpr const char* kWindowName = "CorvantManagerWnd";
  static constexpr UINT kWindowId = 501;

  // Sets every member to its start value; makes neither the server nor the window.
  explicit CCorvantManager(CQXProfileDocumentServices* pDoc);
  // Clears the callbacks, waits for a running analysis to end, then deletes
  // the smoke wrapper, the server, the curve-fit object, the alias service,
  // the batch output writer and the advanced-run client.
  ~CCorvantManager() override;

  // ---- Lifetime and link --------------------------------------------------

  // Makes the missing links to the server, its controllers, its profile
  // object, the curve-fit object and the smoke wrapper; false (nothing
  // reported) when one cannot be made. Cheap once every link exists.
  bool EnsureServer();
  // Makes the hidden manager window that the callbacks post to; true at once
  // when it exists.
  bool CreateManagerWindow();
  // Unregisters from the simulation manager and deletes the client.
  void ReleaseSimMgrClient();

  CQXProfileDocumentServices* GetDocument() const { return m_pDocument; }
  IQXServer* GetServer() const { return m_link.server; }
  IQXProfileObject* GetProfileObject() const { return m_link.profileObject; }
  // The file handed to the server (the working copy of the profile).
  const std::string& GetProfilePath() const { return m_profilePath; }
  bool IsProfileOpen() const { return m_link.profileOpen; }

  // ---- Queries of the frames and views ------------------------------------

  // The analysis of the document's active, visible analysis window (tested
  // optimizer, sensitivity, Monte Carlo, smoke, parametric plot); 0 for none.
  AnalysisType GetActiveAnalysisType();
  // Shows (making it when needed) the window of analysis 1 to 5.
  void ShowAnalysisFrame(int type);
  // "Optimizer", "Sensitivity", "Monte Carlo", "Smoke", "Parametric Plot";
  // empty for any other type.
  static CString GetAnalysisName(int type);
  // The analysis of a name as the command line and the selector give it
  // (also "PPLOT"); 0 for none.
  static int AnalysisTypeFromName(const char* text);
  AnalysisType GetCurrentType() const { return m_currentType; }
  void SetCurrentType(int type) { m_currentType = static_cast<AnalysisType>(type); }
  // Whether the current analysis runs (smoke: the manager's own flag).
  bool IsRunning();
  bool IsIdle() override;
  // Whether Start can start the active analysis.
  bool CanStart();
  // Whether the run (-1: the selected one) is a past run of the history.
  bool IsHistoricalRun(int run) const;
  bool UsesSingleMeasurementData();
  int GetCurrentMonteCarloSpecIndex() const;
  // The Monte Carlo record whose "profile::measurement" equals the text
  // (blanks, tabs and case ignored); -1 for none.
  int FindMonteCarloSpec(const char* text) const;
  int FindPropertyMapEntry(const char* component, const char* property) const;
  // The entry's part kind; 4 (parameter part) without an entry.
  int GetPropertyKind(const char* component, const char* property) const;
  // The parametric-plot parameter named "component::name"; -1 for none.
  int FindPPlotParameter(const char* text) const;
  // The lower-cased name of simulation profile n (-1: the selected
  // transient profile); empty out of range.
  CString GetSimulationProfileName(int n) const;
  // Fills the main frame's smoke-profile selector with the transient profiles.
  void FillProfileSelector();
  // Keeps the selected transient profile when it is one (and not the first
  // by default), else selects the first transient profile, or none (-1).
  void SelectValidTransientProfile();
  // Selects the transient profile whose profile name or name is the text
  // ("\" and "/" alike, any case); false when none is.
  bool SelectTransientProfile(const char* text);
  // The index of that transient profile; -1 when none is.
  int FindTransientProfile(const char* text) const;
  // The derating of the held smoke results, as the smoke view titles it.
  CString GetDeratingDescription() const;
  std::vector<CQXSmokeResults>& GetSmokeResults() { return m_records.smokeResults; }
  CQXPPlotData& GetPPlotData() { return m_records.pplotData; }
  bool CanCreatePPlotPanes() const { return true; }
  // Shows the engine of the selected optimizer run in the main frame's selector.
  void UpdateEngineSelector();
  // The design's alias service, made and opened on the first call; null
  // when it cannot be, for the rest of the manager's life.
  IQXAlias* GetAliasService();
  bool GetDesignAlias(const CString& name, CString& alias) override;
  void GetSimulationProfileNames(CStringArray& names) override;
  std::vector<bool> HasDesignValues(const std::vector<std::pair<CString, CString>>& values) override;

  // ---- Run control ---------------------------------------------------------

  // Starts the current analysis (resumes it when paused); false when it did
  // not start.
  bool StartRun();
  // Asks the simulation manager, writes the settings, shows the analysis
  // window and prepares the analysis's inputs; false cancels the start.
  bool PrepareRun();
  // Pauses the running analysis or resumes the paused one: the paused state
  // after the call, false when something failed.
  bool PauseResume();
  // Stops the run under way; one whose results nobody keeps (`abandon`: the
  // program ends and saves nothing) may end without storing them.
  bool Stop(bool abandon = false);
  // Whether a start writes the working copy before its run (its progress
  // window up): Stop then ends the start (StopStart), and the run never
  // begins.
  bool IsStarting() const { return m_bStarting; }
  void StopStart() { m_bStartStopped = true; }
  // Stops and waits up to the limit (ms) for the analysis to end; above
  // 5000 ms the wait dialog shows after the first 5000 ms. True when it ended.
  bool StopAndWait(DWORD limit);
  // Clears the callbacks, then stops and waits without limit when something
  // runs; no report of the run is handled meanwhile, and its end is said
  // here. When the wait is cancelled the profile stays open and its run
  // reports again.
  bool StopAndWaitForClose();
  // The same for a signal that ends the program: nothing is shown, and the
  // run's end is awaited however long it takes (a second signal ends the
  // program at once); its end is said with the signal's name. What the run
  // made is taken in only when the session's changes are `kept` after it;
  // otherwise the run is abandoned, and ends without storing its results.
  void StopOnSignal(const std::string& signalName, bool kept);
  // The profile stays open after all (its save question was cancelled): its
  // runs report again.
  void CancelClose();
  // Starts the smoke run of the selected transient profile, its check on a
  // thread of its own: 0 when it started (its end, failed or not, comes as
  // a message), 1 when it could not start (its failure message is posted).
  int RunSmoke();
  // The end of the smoke check: its results taken in, or its failure said.
  void FinishSmokeRun();
  // Stops a smoke check under way and waits for its thread; its end is not handled.
  void StopSmokeCheck();
  // Whether the derate file reads as one without any derate type: a check
  // with it derates nothing.
  bool HoldsNoDerateType(const CString& derateFile);
  void OnRunStateChanged(int result);
  // Starts the next analysis of the queue, or ends the batch when it is
  // done; false when nothing was started.
  bool RunAnalysisQueue(std::vector<int> queue);
  // A position of -1 also empties the queue.
  void SetExitOptions(int position, bool exitAfterRun, bool prompt, bool noSave);
  // The end of an analysis: tells the simulation manager and runs the next
  // queued analysis.
  bool OnAnalysisFinished();
  // How many analyses have ended (a pause ends none), for those who wait for one.
  int GetFinishedRunCount() const { return m_runQueue.GetFinishedCount(); }
  // The batch run's "Output" file, into which the views write their grids.
  bool OpenBatchOutputFile(const char* path);
  CDumpContext* GetBatchOutput() const { return m_runQueue.GetOutput(); }
  void ConnectSimMgr(const char* profilePath);
  void NotifySimMgrStatus(int type, int code);
  bool IsPaused() const { return m_Paused; }
  // The pause ended the analysis's run (the optimizer's way of pausing), as
  // opposed to holding it in the engine until it resumes.
  bool HasPausedRunEnded() const { return m_Paused && m_bPausedRunEnded; }
  bool IsStopRequested() const { return m_StopRequested; }
  const std::vector<int>& GetRunQueue() const { return m_runQueue.GetQueue(); }

  // ---- Status and output messages ------------------------------------------

  // Installs the callbacks on the controller of the current analysis;
  // nothing while the manager waits to close.
  void RegisterCallbacks();
  // Clears the callbacks of the optimizer, sensitivity and Monte Carlo controllers.
  void UnregisterCallbacks();
  // The handlers of the registered messages; 1 when handled.
  afx_msg LRESULT OnOutputMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFilterOutputMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOptimizerMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSensitivityMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnMonteCarloMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPPlotMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSmokeMessage(WPARAM wParam, LPARAM lParam);
  // The Monte Carlo and parametric-plot messages share their run counting:
  // `started` and `progress` are their hints, `results` those sent at the
  // end after `finish` (null: nothing) has taken the results in.
  LRESULT OnCountedRunMessage(WPARAM wParam, LPARAM lParam, int started, int progress,
                              std::initializer_list<int> results, void (CCorvantManager::*finish)());
  // The Monte Carlo results and statistics taken in at the end of a run.
  void FinishMonteCarloRun();
  // The plotter's run values and notes taken in at the end of a run, its
  // window open or not: the records, emptied as the run started, are what
  // a save hands back, and empty ones would prepare the sweep anew over
  // what the run measured.
  void FinishPPlotRun();
  // The optimizer's history taken in at the end of a run whose end messages
  // no view heard (a close stopped it): the runs as the server keeps them,
  // the next run shown, which holds the best run's values, as a run that
  // ended shows it.
  void FinishOptimizerRun();
  // Before a Monte Carlo run: notes the cursor limits the program filled
  // from the runs so far. During and after it: empties those limits in the
  // records just pulled, for the statistics to fill them from the new runs.
  void NoteFilledCursorLimits();
  void ClearFilledCursorLimits();
  // During a run: the values of the runs made so far and their statistics,
  // taken in now and then, and hint 17.
  void ShowMonteCarloRunsSoFar();
  // Prints the status code's text at its severity's level; true when the
  // caller may go on. What the text names (a file and why it could not be
  // written) is that of the controller of the analysis whose call gave the
  // status, the current analysis's unless said; a text that is nothing but
  // what nobody filled in is not printed.
  bool ReportStatus(int code);
  bool ReportStatus(int code, AnalysisType source);
  // The analysis's log file beside the profile; empty when unknown.
  void GetLogFilePath(int type, CString& path);
  // From the start of the current analysis to its end, the output pane's
  // lines are appended to its log file as well.
  void BeginRunLog();
  void EndRunLog();
  void PrintSmokeResultMessages();
  void ShowInvalidSensitivitySpecs();
  bool IsStatusFilterActive() const { return m_StatusFilterActive; }

  // ---- Settings exchange and profile loading -------------------------------

  // Hands the file to the server (with the '|'-separated simulation
  // profiles of a new profile) and loads everything from it. The runs read
  // the data the profile's last save kept from `savedDataFolder`, or, when
  // it is empty, from the data folder beside the file. A stop signal ends
  // the read and the loading: false, said by nothing but the signal.
  bool OpenDesign(const char* path, const char* list, const std::string& savedDataFolder = {});
  // Whether the server would open the profile file; when not, the reason,
  // which names the file as given.
  bool CheckProfileFile(const char* path, std::string& reason);
  // The same for an open of the profile, whose read gives up once a stop
  // signal came (false, and StopSignals::Received then says why); so do
  // the reads of the three calls that follow, which only an open makes.
  bool CheckProfileToOpen(const char* path, std::string& reason);
  // Has the server write a copy of the profile at the path to copyPath, for
  // an open of the copy (see IQXServer::CopyProfileFile).
  bool CopyProfileFile(const char* path, const char* copyPath, std::string& reason);
  // Whether the server would make a new profile at the path for the
  // '|'-separated simulation profiles (it finds a design for it); when not,
  // the reason. The server's open profile is not the one to keep after.
  bool CheckNewProfile(const char* path, const char* list, std::string& reason);
  // What the open profile's saved data lacks: a text for each data file its
  // results name that is missing or of another save (IQXProfileObject).
  std::vector<std::string> RunDataProblems() const;
  // The same for one data file of a simulation profile ("mc.dat"): why no
  // read takes it although the results name it; empty when one does, or
  // they name none.
  std::string RunDataProblem(const char* profileName, const char* fileName) const;
  // The data files the open profile's results name, which a save seals
  // with its working copy (IQXProfileObject::GetRunDataFiles); empty, or why
  // they cannot be told.
  std::string GetRunDataFiles(std::vector<QXRunDataFile>& files) const;
  // Says, as a save does, which results go without their data: those of
  // this session's runs (their data files gone since), or with `all` those
  // of earlier saves too, which a save to another name carries.
  // The rows that show it are flagged at once.
  void SayWithoutData(const std::vector<QXRunDataFile>& files, bool all);
  bool LoadFromServer();
  // Pushes every setting and has the server write the profile to the path
  // (null: the file it was opened from); true only when the file was written.
  // A profile opened read-only is not written: true for null, else false.
  // With `stopped`, a write that takes long offers Stop (see WaitForLongCall).
  // With `unsealed`, a working copy written whose data could not be sealed
  // with it counts as written, and why its data could not goes there.
  bool WriteSettings(const char* path, bool* stopped = nullptr, std::string* unsealed = nullptr);
  // Why the server's last call on the profile failed; empty when it says nothing.
  std::string LastServerError() const;
  // Every analysis's settings, as a profile's open takes them in; false when
  // a status stopped one of them (the others are pulled all the same).
  bool PullAllSettings();
  bool PushAllSettings();
  bool PullOptimizerSettings();
  bool PullSensitivitySettings();
  bool PushSensitivitySettings();
  bool PullMonteCarloSettings();
  bool PushMonteCarloSettings();
  bool PullSmokeSettings();
  bool PushSmokeSettings();
  // The page the profile keeps for its printouts into the document's print
  // information and the shared margins, as the profile's open takes it in;
  // a profile that keeps none, or one Page Setup could not set (said in the
  // output), leaves them as they are.
  bool PullPageSetup();
  // The document's page (its orientation and the shared margins) into the
  // profile, which its next save writes.
  bool PushPageSetup();

  // ---- Results refresh -----------------------------------------------------

  // The sensitivity records as the server holds them; the measurements and
  // their results are pulled only when the server's lists changed since the
  // last pull (an open asks five times for the same hundred thousand).
  bool RefreshSensitivity();
  bool PullSensitivitySpecs(std::vector<CQXSensitivitySpecs>& list);
  bool PullSensitivityParams(std::vector<CQXSensitivityParams>& list);
  // Marks each measurement record whose results the server holds; the results
  // themselves stay the server's until a view asks for them.
  bool PullSensitivityResults(std::vector<CQXSensitivitySpecs>& list);
  // The results of the measurement (profile and name compared without
  // case), taken from the server into its measurement record, whose list then
  // holds them until the next refresh or the next measurement asked for;
  // null when it has none.
  const std::vector<CQXSensitivityParams>* FetchSensitivityResults(const CString& profile,
                                                                  const CString& measurement);
  bool SyncSensitivitySpecs();
  // Whether the server holds the sensitivity measurement records, in their order, as
  // a push would send them: a push would then change nothing.
  bool ServerHoldsSensitivitySpecs();
  bool RefreshMonteCarlo();
  // From the manager's Monte Carlo controller, or from another one (an evaluation's).
  bool PullMonteCarloResults(IQXMonteCarloController* other);
  bool RefreshErrorHistory();
  bool RefreshRunHistory();
  // The error curve of the profile's specification; null when none.
  std::vector<CQXGraphPoint>* FindErrorCurve(const char* profile, const char* specification);
  // Clears the past runs first to last; the output says how many went.
  bool ClearHistory(int first, int last);
  std::vector<CQXPropertyMap>& LoadPropertyMap();
  bool FetchSmokeResults();
  // The smoke results the profile holds, with what they were made with;
  // none when the profile does not say which simulation profile made them.
  void RestoreSmokeResults();
  // Whether the held smoke results are out of date (their simulation data
  // older than the design, or the derate file they were derated with
  // edited since), as the smoke grid's title tells.
  void CheckSmokeResultsData();

  // ---- Parametric-plot exchange --------------------------------------------

  // 1 on success, 0 on failure.
  int PullPPlotData();
  bool PullPPlotPlots();

  // ---- Optimizer exchange --------------------------------------------------

  // Kind 0 both, 1 standard, 2 curve fit; any other kind does nothing.
  bool PullOptimizerSpecs(int run, int kind);
  bool PullOptimizerParams(int run);
  bool PushOptimizerSpecs(int kind);
  bool PushOptimizerParams();
  bool PushOptimizerEngineSettings();
  bool RefreshOptimizerData();
  std::vector<CQXOptimizerStdSpecs>& GetOptimizerStdSpecs(int run);
  std::vector<CQXOptimizerCurveFitSpecs>& GetOptimizerCurveFitSpecs(int run);
  std::vector<CQXOptimizerParams>& GetOptimizerParams(int run);
  bool CopyHistoryToNextRun();

  // ---- Exchange of the other analyses --------------------------------------

  bool PushSensitivitySpecs();
  bool PushMonteCarloSpecs();
  bool ComputeMonteCarloStatistics();
  // Hands the '|'-separated simulation-profile names to the server and
  // rebuilds the profile list.
  bool SetSimulationProfiles(const char* text);
  bool PushPPlotSettings();
  // The parametric plot's sweep table, the profile's own (named after it,
  // beside it; beside the server's copy of it when the runs write nothing
  // beside the profile); its plot files go beside it. Empty without a
  // profile.
  std::string SweepTablePath();
  // The sweep table written from the run values the server holds; false
  // when a status stops it.
  bool WriteSweepTable();
  // The parametric-plot engine takes the new sweep limit; false before it is connected.
  bool PushSweepLimit(int limit);
  // The server's answer to PrepareSweeps said as ReportStatus says it, and
  // for a refused sweep what makes it so: each invalid parameter with its
  // reason, or the limit the runs pass and where it is set. A Start meets
  // one refusal up to three times (each plotter grid hands its rows over
  // before the Start prepares the sweep itself): it is said once per Start,
  // and again only when it changes.
  bool ReportSweepStatus(int code);
  bool FetchPPlotMeasurementValues(CQXPPlotMeasurementData& measurement);
  bool UpdatePPlotMeasurementValues();
  void ImportLegacyOptimizerData(const char* profilePath);
  // The profile's legacy optimizer file: the one the server's profile
  // object names, else (when the server has the profile open) the profile's
  // path with the legacy extension; false, with an empty path, for none.
  bool GetLegacyOptimizerPath(const char* profilePath, std::string& path) const;

  // ---- Monte Carlo evaluation ----------------------------------------------

  // Evaluates one measurement over every run of the finished Monte Carlo
  // analysis: at once on this thread, or (threaded) by a new evaluation
  // thread, made suspended, that the wait dialog set before starts. False,
  // changing nothing, while an analysis runs or without the server.
  bool EvaluateMonteCarloMeasurement(const char* profileName, const char* measurement, bool threaded);
  // The dialog the next threaded evaluation reports to; not owned.
  void SetMonteCarloWaitDialog(CMCWaitDialog* dialog) { m_pMonteCarloWaitDialog = dialog; }
  // The thread of the last threaded evaluation; valid only until it ended.
  CMCEvalThread* GetMonteCarloEvalThread() const { return m_pMonteCarloEvalThread; }
  // Takes over on this thread what an evaluation thread computed with the
  // controller: the results pulled, the statistics, hints 18, 20 and 25.
  void AcceptMonteCarloEvaluation(IQXMonteCarloController* controller);

  // ---- Simulator and design-service links ----------------------------------

  // Opens the measurement of an optimizer (1), sensitivity (2) or Monte
  // Carlo (3) run in the simulator; false for another type or without a
  // profile, and, after saying why in a box and the output window, when the
  // data file the results name is missing or of another save. The client
  // made for it goes right after the call.
  bool TroubleshootInSimulator(const char* profileName, const char* measurement, int type);
  // The simulation data of an optimizer (1), sensitivity (2) or Monte Carlo
  // (3) run of the profile: its data folder and data file; false, with both
  // empty, for another type or without a profile.
  bool GetAnalysisDataPaths(const char* profileName, int type, std::string& directory, std::string& dataFile) const;
  // Show traces or a plot in the waveform viewer, through the client kept
  // for the next call, starting the viewer when none answers; a failure is
  // reported in the output window with its reason (see AskViewer). Whether
  // everything was shown.
  bool ShowTracesInViewer(const char* text1, const char* text2, const char* text3, const char* text4,
                          const char* text5, const char* text6, int mode);
  bool ShowPlotInViewer(const char* dataFile, const char* text, int flag, const char* text2);
  // Tells the viewer, through the client kept from the run's start (when it
  // was told to wait for the run's data), that the run has ended without
  // any (the reason empty unless it failed); without a kept client nothing
  // is said, and no viewer is started for it.
  void SayRunEndedInViewer(const char* reason);
  // Deletes the kept client, asking it to close what it showed first.
  void ReleaseAdvancedRunClient(bool closeFirst);
  // Closes what the viewer shows for this profile, as the profile closes:
  // through the kept client, or, after a troubleshoot that kept none,
  // through a client of a viewer that still runs (none is started for it).
  void CloseViewerDisplay();
  // Puts the main window back over the viewer that the last request
  // brought to the front (a run it shows nothing of live).
  void TakeFrontFromViewer();
  CTevraAdvancedRunClient* GetAdvancedRunClient() const { return m_pAdvancedRunClient; }
  // The data section of the earlier of the selected and previous optimizer
  // runs in the simulation data file; 0 when unknown, -1 without the server.
  int GetRunDataSection(const char* dataFilePath);
  // The reference file's waveform names; the curve-fit object's status.
  int ReadCurveFitFileLines(const char* path, std::vector<std::string>& lines);
  // Has the curve-fit object write the reference file in the viewer's data
  // format to convertedPath; a failure is said as a warning with its reason.
  // Whether it was written.
  bool ConvertCurveFitReference(const char* path, const char* convertedPath);
  // Has plot n (from 0) of the parametric plot written beside the sweep table.
  bool WritePlotDataFile(const char* sweepTablePath, int plot);

  // ---- The records and the state the views share ---------------------------

  std::vector<CQXProfile>& GetSimulationProfiles() { return m_records.simulationProfiles; }
  const std::vector<CQXProfile>& GetSimulationProfiles() const { return m_records.simulationProfiles; }
  // The simulation profiles' names as the profile lists them, in order.
  std::vector<std::string> GetSimulationProfileList() const;
  std::vector<CQXPropertyMap>& GetPropertyMap() { return m_records.propertyMap; }
  CQXOptimizerData& GetOptimizerData() { return m_records.optimizerData; }
  CQXOptimizerSettings& GetOptimizerSettings() { return m_records.optimizerSettings; }
  std::vector<CQXSensitivitySpecs>& GetSensitivitySpecs() { return m_records.sensitivitySpecs; }
  std::vector<CQXSensitivityParams>& GetSensitivityParams() { return m_records.sensitivityParams; }
  CQXSensitivitySettings& GetSensitivitySettings() { return m_records.sensitivitySettings; }
  std::vector<CQXMonteCarloData>& GetMonteCarloData() { return m_records.monteCarloData; }
  CQXMonteCarloSettings& GetMonteCarloSettings() { return m_records.monteCarloSettings; }
  CQXSmokeSettings& GetSmokeSettings() { return m_records.smokeSettings; }

  int GetLatestRun() const { return m_LatestRun; }
  int GetPreviousRun() const { return m_PreviousRun; }
  int GetSelectedRun() const { return m_SelectedRun; }
  void SetSelectedRun(int run) { m_SelectedRun = run; }
  int GetRunAtStart() const { return m_RunAtStart; }
  bool IsLegacyCurveFitGear() const { return m_LegacyCurveFitGear; }
  int GetSensitivityTotalRuns() const { return m_SensitivityTotalRuns; }
  int GetMonteCarloRunCount() const { return m_MonteCarloRunCount; }
  double GetMonteCarloCursorMin() const { return m_monteCarloCursorMin; }
  double GetMonteCarloCursorMax() const { return m_monteCarloCursorMax; }
  void SetMonteCarloCursors(double minimum, double maximum) {
    m_monteCarloCursorMin = minimum;
    m_monteCarloCursorMax = maximum;
  }
  const CZWString& GetCurrentMonteCarloName() const { return m_currentMonteCarloName; }
  void SetCurrentMonteCarloName(const char* name) { m_currentMonteCarloName = name; }
  bool IsRestrictedToCursors() const { return m_bRestrictToCursors; }
  void SetRestrictedToCursors(bool restrict) { m_bRestrictToCursors = restrict; }
  int GetSmokeResultsProfile() const { return m_SmokeResultsProfile; }
  const CString& GetResultsDerateFile() const { return m_strResultsDerateFile; }
  int GetResultsDerating() const { return m_nResultsDerating; }
  void SetResultsDerating(int derating) { m_nResultsDerating = derating; }
  int GetSmokeDataKind() const { return m_nSmokeDataKind; }
  int GetSelectedTransientProfile() const { return m_SelectedTransientProfile; }
  const CString& GetSmokeErrorText() const { return m_strSmokeError; }
  bool IsSmokeRunning() const { return m_SmokeRunning; }

 private:
  // The settings name the sweep table by its file name; false when the
  // status stops it.
  bool PushSweepTableName(const std::string& table);
  // The simulation-profile list rebuilt from the server's records (kinds 0,
  // 1 and 2; the server's 1 is DC, the program's 2).
  void FillSimulationProfiles(const std::vector<CProfileData*>& profiles);
  // Clears the callbacks of every controller, the parametric plot's too.
  void UnregisterAllCallbacks();
  // Sends the hint to every view of the document; nothing without one.
  void UpdateAllViews(int hint);
  // Marks the document modified; nothing without one.
  void SetDocumentModified();
  // Puts the application's main window in front, while the application
  // holds the foreground and the run put no viewer in front of it.
  void BringMainWindowForward();
  // Empties the status bar's run pane and stops its animation.
  void ClearRunStatus();
  // The end of a batch queue: saves or not, and closes the main window, as
  // the exit options say; then forgets them.
  void FinishBatch();
  // Whether the status of a profile's open, check or write lets it go on;
  // when not, the server's reason (or the status's text without one) is
  // printed.
  bool AcceptProfileStatus(int status);
  // A check of a profile file by the server (made when there is none yet):
  // true for status 0, else false with the server's reason or the status's text.
  // forOpen: the server's read gives up once a stop signal came.
  bool CheckWithServer(const char* path, std::string& reason, const std::function<int(IQXServer&)>& check,
                       bool forOpen);
  // The stop before a close: no report of the run is handled from now on;
  // stopAndWait stops the run and waits for its end (false: the close is
  // cancelled); the end is said with the line. The run's results are taken
  // in when a save may follow (`resultsKept`).
  bool StopForClose(const std::function<bool()>& stopAndWait, const std::string& line, bool resultsKept);
  // What a run stopped before a close made, taken in for the save that may
  // follow: the results of a run that did not say its end (unheard), and the
  // sensitivity results once the run said they were worked out.
  void TakeInStoppedResults(bool unheard, bool sensitivityWorkedOut);
  // Makes the request of the viewer through the kept client (made, and the
  // viewer started, when there is none). Its answer says whether the viewer
  // holds the data now. A viewer that was not reached is catalog message
  // 2101 (with why it could not be started, when it could not), its client
  // dropped; one that could not show everything says why in its own words,
  // as a warning. A failure of the traces of a run is said once, until a
  // request succeeds or the client goes; a plot, the user's command, always
  // gets its answer.
  bool AskViewer(const std::function<long(CTevraAdvancedRunClient&)>& request);
  void SayViewerProblem(int level, const std::string& problem, unsigned long catalogMessage = 0);

  // Members, in the order the profile's state is laid out.
  bool m_LegacyCurveFitGear = false;
  bool m_DynamicCurveFitSpecs = false;
  int m_DistinctSpecProfiles = 0;
  CQXSimMgrClient* m_pSimMgrClient = nullptr;
  CTevraAdvancedRunClient* m_pAdvancedRunClient = nullptr;
  // The viewer's failure said last, not said again.
  std::string m_strViewerProblem;
  // A request of this run brought the viewer to the front, and the main
  // window was not put back over it: the run's end leaves it there.
  bool m_bViewerInFront = false;
  // A request of this profile reached the viewer, and nothing has closed
  // what it shows since.
  bool m_bViewerShowsProfile = false;
  CQXProfileDocumentServices* m_pDocument = nullptr;
  AnalysisType m_currentType = AnalysisNone;
  bool m_StatusFilterActive = false;
  // The refused sweep said last, and whether its status let the run go on.
  std::string m_saidSweepRefusal;
  bool m_saidSweepRefusalGoesOn = false;
  bool m_Paused = false;
  // The optimizer's pause ended its run and that end was heard: nothing of
  // the run reports any more.
  bool m_bPausedRunEnded = false;
  bool m_StopRequested = false;
  // A start writes the working copy, and whether Stop was pressed meanwhile.
  bool m_bStarting = false;
  bool m_bStartStopped = false;
  // A Monte Carlo run started and its end not yet taken in: the server's
  // records are newer than the window's, which hands them nothing meanwhile.
  bool m_bMonteCarloResultsDue = false;
  CQXServerLink m_link;
  CRunQueue m_runQueue;
  CQXAnalysisRecords m_records;
  // The sensitivity controller's change count when the measurement records
  // last took its lists; none when they must be pulled again.
  std::optional<unsigned long long> m_sensitivityPulledAt;
  std::string m_profilePath;
  int m_ServerDesignValue = 0;
  int m_LatestRun = 0;
  int m_PreviousRun = 0;
  int m_SelectedRun = 0;
  int m_RunAtStart = 0;
  int m_SensitivityTotalRuns = 0;
  int m_MonteCarloRunCount = 0;
  // When the values of a Monte Carlo run so far may next be fetched (ms).
  ULONGLONG m_nextRunsSoFar = 0;
  // The measurements whose cursor limits the program filled, as noted at
  // the start of the Monte Carlo run.
  struct FilledCursorLimits {
    CString name;
    bool minimum = false;
    bool maximum = false;
  };
  std::vector<FilledCursorLimits> m_filledCursorLimits;
  double m_monteCarloCursorMin = 0.0;
  double m_monteCarloCursorMax = 1.0;
  CZWString m_currentMonteCarloName;
  bool m_bRestrictToCursors = false;
  int m_SmokeResultsProfile = -1;
  CString m_strResultsDerateFile;
  int m_nResultsDerating = 0;
  // The results' derate file holds no derate type.
  bool m_bResultsDerateEmpty = false;
  int m_nSmokeDataKind = 0;
  int m_SelectedTransientProfile = -1;
  CString m_strSmokeError;
  bool m_SmokeRunning = false;
  // What the smoke check under way was asked, for its end.
  struct SmokeCheckRequest {
    CString profile;
    int profileIndex = -1;
    int derateType = 0;
    CString derateFile;
  } m_smokeCheck;
  std::unique_ptr<CSmokeCheckThread> m_pSmokeCheck;
  // Set while the profile closes or the manager goes: no more reports.
  bool m_bClosing = false;
  CMCWaitDialog* m_pMonteCarloWaitDialog = nullptr;
  CMCEvalThread* m_pMonteCarloEvalThread = nullptr;

  DECLARE_MESSAGE_MAP()
};
