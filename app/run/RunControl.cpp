// Starting, pausing, resuming and stopping the current analysis, and
// waiting for it to end.

#include <algorithm>
#include <climits>
#include <functional>
#include <set>
#include <string>

#include "app/manager/CorvantManager.h"
#include "app/manager/MainFrameLink.h"
#include "app/run/QXSimMgrClient.h"
#include "app/run/RunEndListener.h"
#include "app/com/TevraAdvancedRunClient.h"
#include "app/run/WaitCursor.h"
#include "app/run/WaitDlg.h"
#include "app/start/StopSignals.h"
#include "app/status/ManagerMessages.h"
#include "app/status/StatusOutput.h"
#include "core/frame/ZWMainFrame.h"
#include "foundation/ini/SimulatorIni.h"
#include "model/exchange/EngineCodes.h"
#include "model/exchange/PPlotPlotExchange.h"
#include "platform/mfc/WinThread.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/InteractionService.h"
#include "platform/win32/Profile.h"
#include "server/interface/IQXServer.h"
#include "server/interface/IQXSimData.h"
#include "server/interface/QXStatus.h"

using corvant::app::PrintCatalog;
using corvant::app::WaitCursor;
namespace status = corvant::server::status;

namespace {

// The status-bar texts of a running and of a paused analysis, types 1 to 4.
constexpr UINT kRunningTextIds[] = {26836, 26837, 26838, 26839};
constexpr UINT kPausedTextIds[] = {26840, 26841, 26842, 26843};
// The silent part of a long wait, before the wait dialog shows.
constexpr DWORD kSilentWait = 5000;
// The pause after a wait, for the engine's last reports to settle.
constexpr DWORD kSettleTime = 250;
// How often the stop of a run on a signal looks whether the run has ended.
constexpr DWORD kSignalStopLook = 20;
// USEOLDGF is set but curve-fit traces are shown while the run progresses.
constexpr unsigned long kLegacyGearWithDynamicSpecs = 2166;
// The last line of a run that the user ended, as the server says it.
constexpr const char* kStoppedLine = "Analysis stopped by the user";
// "Sensitivity bar lengths computed": the run works out and stores results.
constexpr int kSensitivityResultsWorkedOut = 10115;

CZWMainFrame* MainFrame() { return DYNAMIC_DOWNCAST(CZWMainFrame, AfxGetMainWnd()); }

// The status bar's run pane shows the analysis's text (none for a type
// without one).
void ShowRunStatus(const UINT (&ids)[4], int type) {
  CZWMainFrame* frame = MainFrame();
  if (!frame) return;
  CString text;
  if (type >= AnalysisOptimizer && type <= AnalysisSmoke) text.LoadString(ids[type - 1]);
  frame->GetStatusBar()->SetRunStatusText(text);
}

bool UseLegacyGoalFunctions() {
  const std::string ini = GetSimulatorIniPath();
  return !ini.empty() && PathFileExists(ini.c_str()) && GetPrivateProfileInt("VISTEL", "USEOLDGF", 0, ini.c_str()) != 0;
}

}  // namespace

bool CCorvantManager::StartRun() {
  // Started from the main window: what a request put in front of it is past.
  m_bViewerInFront = false;
  if (m_Paused) {
    PauseResume();
    return !m_Paused;
  }
  WaitCursor wait(*this);
  if (!CreateManagerWindow()) return false;
  if (!EnsureServer() || !PrepareRun()) {
    // The run queue waits for a smoke run's end, which one that never began
    // reports too (its working copy could not be written, say).
    if (m_currentType == AnalysisSmoke) PostMessage(WM_TEVRA_QX_SMOKE_MSG, SmokeFailed);
    return false;
  }
  BeginRunLog();
  RegisterCallbacks();
  m_LegacyCurveFitGear = !m_DynamicCurveFitSpecs;
  int result = 0;
  switch (m_currentType) {
    case AnalysisOptimizer: {
      if (UseLegacyGoalFunctions() && m_records.optimizerSettings.GetCurveFitErrorMode() == QX_CURVEFIT_LEGACY) {
        m_LegacyCurveFitGear = true;
        if (m_DynamicCurveFitSpecs) PrintCatalog(OutputWarning, kLegacyGearWithDynamicSpecs);
      }
      std::set<std::string> profiles;
      for (const CQXOptimizerStdSpecs& spec : m_records.optimizerData.GetStdSpecs()) {
        if (spec.GetState()) profiles.insert(spec.GetProfileName().str());
      }
      for (const CQXOptimizerCurveFitSpecs& spec : m_records.optimizerData.GetCurveFitSpecs()) {
        if (spec.GetState()) profiles.insert(spec.GetProfileName().str());
      }
      m_DistinctSpecProfiles = static_cast<int>(profiles.size());
      if (CQXMainFrameLink* frame = CQXMainFrameLink::Get()) frame->CheckForWaveformViewer();
      m_RunAtStart = m_PreviousRun;
      delete m_link.simData;
      m_link.simData = nullptr;
      result = m_link.optimizerController->Start(m_PreviousRun == 0 ? 1 : 0, 0);
      OnRunStateChanged(result);
      break;
    }
    case AnalysisSensitivity:
      result = m_link.sensitivityController->Start(1, 0);
      OnRunStateChanged(result);
      break;
    case AnalysisMonteCarlo:
      result = m_link.monteCarloController->Start(1, 0);
      OnRunStateChanged(result);
      break;
    case AnalysisPPlot:
      result = m_link.pplotController->Start(1, 0);
      OnRunStateChanged(result);
      break;
    case AnalysisSmoke:
      result = RunSmoke();
      break;
    default:
      break;
  }
  if (result != 0) {
    // A smoke run that could not start still reports its end, which ends its log.
    if (m_currentType != AnalysisSmoke) EndRunLog();
    return false;
  }
  m_StopRequested = false;
  if (m_currentType == AnalysisMonteCarlo) m_bMonteCarloResultsDue = true;
  return true;
}

bool CCorvantManager::PrepareRun() {
  if (m_pSimMgrClient && !PromptBeforeRun(m_pSimMgrClient, m_Paused)) return false;
  ReleaseAdvancedRunClient(true);
  m_saidSweepRefusal.clear();
  if (!m_Paused) {
    // Stop pressed while the working copy is written (a hundred thousand
    // measurements take seconds), on its progress window or the main
    // window's: the copy is written to its end, and the run is not started.
    m_bStarting = true;
    const bool written = WriteSettings(nullptr, &m_bStartStopped);
    m_bStarting = false;
    if (m_bStartStopped) {
      corvant::app::PrintOutput(OutputInfo, kStoppedLine);
      return false;
    }
    // A stop signal waited for the write, and ends the program next: a run
    // started now would only hold that end while it is stopped again.
    if (corvant::app::StopSignals::Received()) return false;
    // The working copy names the runs so far only with their data sealed
    // for it; a run started over a copy that could not be written or sealed
    // would leave results no save could keep with their data.
    if (!written) {
      corvant::app::PrintOutput(OutputError,
                                "The analysis was not started: the working copy of the profile could not be written "
                                "with the data of the runs so far.");
      return false;
    }
    if (m_currentType == AnalysisMonteCarlo) NoteFilledCursorLimits();
  }
  ShowAnalysisFrame(m_currentType);
  if (m_currentType == AnalysisOptimizer) {
    if (m_Paused) {
      m_link.server->SetCurrentEngine(corvant::model::exchange::ServerEngineCode(m_records.optimizerSettings.GetEngine()));
      UpdateAllViews(HintOptimizerResume);
    }
    UpdateAllViews(HintOptimizerRefresh);
    return true;
  }
  if (m_currentType == AnalysisPPlot && !m_Paused) {
    // A sweep refused here changes none of the last one's values.
    const int prepared = m_link.pplotController->PrepareSweeps();
    if (!ReportSweepStatus(prepared)) return false;
    m_records.pplotData.ClearValues();
    const int written = m_link.pplotController->WriteSweepFile(SweepTablePath());
    return written == 0 || ReportStatus(written, AnalysisPPlot);
  }
  return true;
}

void CCorvantManager::OnRunStateChanged(int result) {
  if (result == 0) NotifySimMgrStatus(m_currentType, status::kStarting);
  if (m_currentType == AnalysisSensitivity && !m_Paused) m_SensitivityTotalRuns = 0;
  if (result != 0) return;
  m_Paused = false;
  m_bPausedRunEnded = false;
  if (CZWMainFrame* frame = MainFrame()) {
    ShowRunStatus(kRunningTextIds, m_currentType);
    frame->GetStatusBar()->StartRunAnimation();
  }
}

bool CCorvantManager::PauseResume() {
  if (!IsRunning() && !m_Paused) return true;
  WaitCursor wait(*this);
  if (!CreateManagerWindow() || !EnsureServer()) return false;
  ShowAnalysisFrame(m_currentType);
  if (m_Paused) {
    if (!PrepareRun()) return false;
    BeginRunLog();
    RegisterCallbacks();
    int result = 0;
    switch (m_currentType) {
      case AnalysisOptimizer:
        result = m_link.optimizerController->Start(1, 0);
        break;
      case AnalysisSensitivity:
        result = m_link.sensitivityController->Resume();
        break;
      case AnalysisMonteCarlo:
        result = m_link.monteCarloController->Resume();
        break;
      case AnalysisPPlot:
        result = m_link.pplotController->Resume();
        break;
      default:
        return m_Paused;
    }
    OnRunStateChanged(result);
    if (result != 0) EndRunLog();
    return m_Paused;
  }
  RegisterCallbacks();
  switch (m_currentType) {
    case AnalysisOptimizer:
      // The optimizer pauses by ending its run after its current iteration,
      // keeping the runs it has left, and resumes by starting again.
      m_link.optimizerController->Pause();
      break;
    case AnalysisSensitivity:
      m_link.sensitivityController->Pause();
      break;
    case AnalysisMonteCarlo:
      m_link.monteCarloController->Pause();
      break;
    case AnalysisPPlot:
      m_link.pplotController->Pause();
      break;
    default:
      return m_Paused;
  }
  m_StopRequested = true;
  m_Paused = true;
  if (CZWMainFrame* frame = MainFrame()) {
    ShowRunStatus(kPausedTextIds, m_currentType);
    frame->GetStatusBar()->StopRunAnimation();
  }
  return m_Paused;
}

bool CCorvantManager::Stop(bool abandon) {
  if (!IsRunning() && !m_Paused) return true;
  // The optimizer's paused run has ended already: no end of it will come, so
  // the stop ends the analysis here, in its log too.
  const bool ended = m_bPausedRunEnded;
  if (ended) BeginRunLog();
  // A stop while paused says only that the analysis stopped: a line that the
  // pause was canceled would read as though the run went on.
  WaitCursor wait(*this);
  if (!CreateManagerWindow() || !EnsureServer()) return false;
  ShowAnalysisFrame(m_currentType);
  m_Paused = false;
  m_bPausedRunEnded = false;
  RegisterCallbacks();
  IQXController* controller = nullptr;
  switch (m_currentType) {
    case AnalysisOptimizer:
      controller = m_link.optimizerController;
      break;
    case AnalysisSensitivity:
      controller = m_link.sensitivityController;
      break;
    case AnalysisMonteCarlo:
      controller = m_link.monteCarloController;
      break;
    case AnalysisPPlot:
      controller = m_link.pplotController;
      break;
    default:
      return false;
  }
  if (abandon) {
    controller->Abandon();
  } else {
    controller->Stop();
  }
  m_StopRequested = true;
  if (ended) {
    corvant::app::PrintOutput(OutputInfo, kStoppedLine);
    OnAnalysisFinished();
  }
  return true;
}

bool CCorvantManager::StopAndWait(DWORD limit) {
  if (!IsRunning() && !m_Paused) return true;
  if (!Stop()) return false;
  CWaitDlg wait(WaitAnalysisStop, this);
  bool ended = false;
  if (limit > kSilentWait) {
    ended = wait.Poll(kSilentWait) || wait.DoModal() != IDCANCEL;
  } else {
    ended = wait.Poll(limit);
  }
  Sleep(kSettleTime);
  return ended;
}

bool CCorvantManager::StopAndWaitForClose() {
  return StopForClose([this] { return StopAndWait(INT_MAX); }, "Analysis stopped by the user", true);
}

void CCorvantManager::StopOnSignal(const std::string& signalName, bool kept) {
  StopForClose(
      [this, kept] {
        // Looked at more often than the wait dialog looks: the run's end
        // holds the program's.
        if (Stop(!kept)) {
          while (IsRunning()) Sleep(kSignalStopLook);
        }
        return true;
      },
      GetAnalysisName(m_currentType).str() + " analysis stopped on " + signalName + ".", kept);
}

bool CCorvantManager::StopForClose(const std::function<bool()>& stopAndWait, const std::string& line,
                                   bool resultsKept) {
  m_bClosing = true;
  UnregisterCallbacks();
  // A smoke check ends within its simulation once asked; nothing of it is handled.
  const bool smoke = m_pSmokeCheck != nullptr;
  StopSmokeCheck();
  // A run that ended while the user was asked has said so itself, and the
  // optimizer's paused run says its stop as it is stopped.
  const bool unheard = smoke || (!IsIdle() && !m_bPausedRunEnded);
  // What the run says of its end is heard, not handled: it may have
  // finished before the stop reached it.
  corvant::app::RunEndListener listener(m_link, unheard && !smoke ? m_currentType : AnalysisNone);
  const bool ended = IsIdle() || stopAndWait();
  const corvant::app::RunEndListener::End end = listener.Finish(ended);
  if (!ended) {
    CancelClose();
    return false;
  }
  // The run's own end is not heard any more: it is said here, so that its
  // log and, when the close is cancelled, the window end truthfully: what
  // it said on its way out (where it stopped), then its end line, or, for a
  // run that was stopped, the close's own.
  if (unheard) {
    const std::size_t ownLines = end.lines.size() - (end.heard && !end.lines.empty() ? 1 : 0);
    for (std::size_t i = 0; i < ownLines; ++i)
      corvant::app::PrintOutput(corvant::app::OutputLevelOfGroup(end.lines[i].first), end.lines[i].second.c_str());
    if (end.heard && !end.stopped && ownLines < end.lines.size()) {
      corvant::app::PrintOutput(corvant::app::OutputLevelOfGroup(end.lines.back().first),
                                end.lines.back().second.c_str());
    } else {
      corvant::app::PrintOutput(OutputInfo, line.c_str());
    }
  }
  // Nor are its results taken in by its end: taken in here, the profile a
  // save after the stop writes holds them as a run that ended holds them
  // (its limits filled from its own runs, its statistics worked out and
  // written as the window shows them), not as the server left them. With no
  // save to follow, a hundred thousand measurements are not taken in only
  // to be thrown away.
  if (resultsKept)
    TakeInStoppedResults(unheard, std::find(end.codes.begin(), end.codes.end(), kSensitivityResultsWorkedOut) !=
                                      end.codes.end());
  if (smoke) UpdateAllViews(HintSmokeEnded);
  EndRunLog();
  ClearRunStatus();
  return true;
}

void CCorvantManager::TakeInStoppedResults(bool unheard, bool sensitivityWorkedOut) {
  if (m_bMonteCarloResultsDue) {
    FinishMonteCarloRun();
    // The window shows them too: its rows, handed over at the save, are
    // the results taken in, not the runs it showed last on the way.
    UpdateAllViews(HintMonteCarloResults);
    UpdateAllViews(HintMonteCarloStatistics);
  }
  // The optimizer's window shows the next run, which a save writes with the
  // best run's values, not the run it showed last on the way.
  if (unheard && m_currentType == AnalysisOptimizer) FinishOptimizerRun();
  // The plotter's and the sensitivity analysis's as well: what their runs
  // measured is saved, not the records the run started from.
  if (unheard && m_currentType == AnalysisPPlot) {
    FinishPPlotRun();
    UpdateAllViews(HintPPlotComplete);
  }
  // A sensitivity run stores results only once it says their bars are
  // worked out: one stopped before its nominal runs leaves nothing to save.
  if (unheard && m_currentType == AnalysisSensitivity && sensitivityWorkedOut) {
    RefreshSensitivity();
    UpdateAllViews(HintSensitivityComplete);
    SetDocumentModified();
  }
}

void CCorvantManager::CancelClose() {
  if (!m_bClosing) return;
  m_bClosing = false;
  RegisterCallbacks();
}
