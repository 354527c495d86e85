// The commands on the open profile's analyses: their windows, Start, Pause
// and Stop, the profile settings, the log files, and the smoke run that the
// automation object asks for.

#include <filesystem>

#include "app/document/ActiveProfile.h"
#include "app/document/AnalysisWindows.h"
#include "app/document/CorvantDoc.h"
#include "app/frame/MainFrame.h"
#include "app/settings/ProfileSettings.h"
#include "app/start/ShellStrings.h"
#include "app/status/StatusOutput.h"
#include "core/output/ZWStdOut.h"
#include "messages/CatalogPrefixes.h"
#include "platform/mfc/CmdUI.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/PathName.h"
#include "platform/win32/Shell.h"

using namespace corvant::app;

namespace {

// The analyses of the View and Log File commands.
struct CommandAnalysis {
  UINT command;
  int type;
};
constexpr CommandAnalysis kViewCommands[] = {
    {CMainFrame::ID_VIEW_OPTIMIZER, AnalysisOptimizer}, {CMainFrame::ID_VIEW_SENSITIVITY, AnalysisSensitivity},
    {CMainFrame::ID_VIEW_MONTE_CARLO, AnalysisMonteCarlo}, {CMainFrame::ID_VIEW_SMOKE, AnalysisSmoke},
    {CMainFrame::ID_VIEW_PPLOT, AnalysisPPlot}};
constexpr CommandAnalysis kLogCommands[] = {
    {CMainFrame::ID_LOG_OPTIMIZER, AnalysisOptimizer}, {CMainFrame::ID_LOG_SENSITIVITY, AnalysisSensitivity},
    {CMainFrame::ID_LOG_MONTE_CARLO, AnalysisMonteCarlo}, {CMainFrame::ID_LOG_SMOKE, AnalysisSmoke},
    {CMainFrame::ID_LOG_PPLOT, AnalysisPPlot}};

template <size_t N>
int AnalysisOf(const CommandAnalysis (&table)[N], UINT command) {
  for (const CommandAnalysis& entry : table)
    if (entry.command == command) return entry.type;
  return AnalysisNone;
}

// The view hint of changed settings.
constexpr int kHintSettingsChanged = 42;
// "The transient profile %s is selected."
constexpr unsigned long kTransientProfileSelected = 2088;

// The log file of the analysis, when it is a file of the program's own that
// is not empty: a link someone put in its place, which the runs never wrote
// through, shows no log of theirs.
CString ExistingLogFile(CCorvantManager& manager, int type) {
  CString path;
  manager.GetLogFilePath(type, path);
  if (path.IsEmpty()) return CString();
  const std::string native = corvant::platform::ToNativePath(path.str());
  std::error_code error;
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(native, error))) return CString();
  const auto size = std::filesystem::file_size(native, error);
  return !error && size > 0 ? path : CString();
}

}  // namespace

void CMainFrame::ShowAnalysis(int type) {
  CCorvantDoc* document = ::GetProfileDocument();
  if (!document || document->ShowAnalysisWindow(static_cast<AnalysisType>(type), SW_SHOW)) return;
  if (g_pStdOut)
    g_pStdOut->PrintResource(OutputWarning, kWindowUnavailableId, CCorvantManager::GetAnalysisName(type));
}

void CMainFrame::OnViewAnalysis(UINT nID) { ShowAnalysis(AnalysisOf(kViewCommands, nID)); }

void CMainFrame::OnUpdateNeedsProfile(CCmdUI* pCmdUI) { pCmdUI->Enable(Manager() != nullptr); }

void CMainFrame::OnStart() {
  CCorvantManager* manager = Manager();
  if (!manager) return;
  // A resume continues the paused analysis, whichever window is active now.
  const int type = manager->IsPaused() ? manager->GetCurrentType() : ActiveAnalysis();
  manager->SetCurrentType(type);
  manager->StartRun();
}

void CMainFrame::OnUpdateStart(CCmdUI* pCmdUI) {
  CCorvantManager* manager = Manager();
  CString text = LoadedString(kStartItemId);
  const int tab = text.Find('\t');
  CString keys = tab >= 0 ? text.Mid(tab) : CString();
  const bool paused = manager && manager->IsPaused();
  text = LoadedString(paused ? kResumeWordId : kStartWordId);
  const int type = !manager ? AnalysisNone : paused ? manager->GetCurrentType() : ActiveAnalysis();
  const CString name = CCorvantManager::GetAnalysisName(type);
  if (!name.IsEmpty()) text += "  " + name;
  pCmdUI->SetText(text + keys);
  pCmdUI->Enable(manager && manager->CanStart());
}

void CMainFrame::OnPause() {
  if (CCorvantManager* manager = Manager()) manager->PauseResume();
}

void CMainFrame::OnUpdatePause(CCmdUI* pCmdUI) {
  CCorvantManager* manager = Manager();
  if (manager && manager->IsPaused()) {
    pCmdUI->SetCheck(1);
    // Pause again resumes only a run the pause ended; a run the engine holds
    // (Monte Carlo, sensitivity, the plotter) goes on with Resume or ends with Stop.
    pCmdUI->Enable(!manager->IsRunning() && manager->HasPausedRunEnded());
    return;
  }
  pCmdUI->SetCheck(0);
  pCmdUI->Enable(manager && manager->IsRunning() && manager->GetCurrentType() != AnalysisSmoke);
}

void CMainFrame::OnStop() {
  CCorvantManager* manager = Manager();
  if (!manager) return;
  // A start still writing its working copy is not started after all.
  if (manager->IsStarting()) {
    manager->StopStart();
    return;
  }
  manager->StopAndWait(kStopWait);
}

void CMainFrame::OnUpdateStop(CCmdUI* pCmdUI) {
  CCorvantManager* manager = Manager();
  pCmdUI->Enable(manager && (manager->IsRunning() || manager->IsPaused() || manager->IsStarting()) &&
                 manager->GetCurrentType() != AnalysisSmoke);
}

void CMainFrame::OnProfileSettings() {
  CCorvantManager* manager = Manager();
  CCorvantDoc* document = ::GetProfileDocument();
  if (!manager || !document) return;
  // The sheet opens on the page of the analysis whose window is active.
  std::optional<SettingsPageSlot> slot;
  if (document->IsOptimizerFrameActive()) {
    slot = SettingsPageSlot::Optimizer;
  } else if (document->IsMonteCarloFrameActive()) {
    slot = SettingsPageSlot::MonteCarlo;
  } else if (document->IsSensitivityFrameActive()) {
    slot = SettingsPageSlot::Sensitivity;
  } else if (document->IsSmokeFrameActive()) {
    slot = SettingsPageSlot::Smoke;
  } else if (document->IsPPlotFrameActive()) {
    slot = SettingsPageSlot::Sweep;
  }
  const std::string folder = corvant::platform::CurrentDirectory();
  const INT_PTR result = ShowProfileSettings(this, manager, slot);
  SetCurrentDirectory(folder.c_str());
  if (result != IDOK) return;
  document->SetModifiedFlag(TRUE);
  document->UpdateAllViewsHint(kHintSettingsChanged);
  if (!manager->IsHistoricalRun(-1)) SelectEngineInToolbar(manager->GetOptimizerSettings().GetEngine());
}

void CMainFrame::OnLogFile(UINT nID) {
  CCorvantManager* manager = Manager();
  if (!manager) return;
  CString path;
  manager->GetLogFilePath(AnalysisOf(kLogCommands, nID), path);
  if (path.IsEmpty()) return;
  // The opener may fail only after it started (no viewer for the kind of
  // file): then too the user learns where the log is.
  const auto notShown = [path] {
    if (g_pStdOut) g_pStdOut->PrintResource(OutputWarning, kLogNotShownId, path);
  };
  const bool started = corvant::platform::OpenWithDesktop(corvant::platform::ToNativePath(path.str()),
                                                         [notShown](DWORD exitCode) {
                                                           if (exitCode != 0) notShown();
                                                         });
  if (!started) notShown();
}

void CMainFrame::OnUpdateLogFile(CCmdUI* pCmdUI) {
  CCorvantManager* manager = Manager();
  pCmdUI->Enable(manager && manager->IsIdle() &&
                 !ExistingLogFile(*manager, AnalysisOf(kLogCommands, pCmdUI->m_nID)).IsEmpty());
}

void CMainFrame::ViewStressAnalysis(const char* profilePath, BOOL bStart) {
  CCorvantManager* manager = Manager();
  SelectAnalysisInToolbar(AnalysisSmoke);
  if (profilePath && *profilePath && manager) {
    ShowAnalysis(AnalysisSmoke);
    if (!manager->SelectTransientProfile(profilePath)) {
      const corvant::platform::PathParts parts = corvant::platform::SplitPath(profilePath);
      const std::string name = parts.fname.empty() ? std::string(profilePath) : parts.fname + parts.ext;
      if (g_pStdOut) g_pStdOut->PrintResource(OutputWarning, kTransientProfileNotFoundId, name);
      const CString selected = manager->GetSimulationProfileName(-1);
      if (!selected.IsEmpty() && g_pStdOut)
        g_pStdOut->PrintCatalogMessage(OutputWarning, kCorvantCatalog, kTransientProfileSelected, selected);
    }
  }
  const CString selected = manager ? manager->GetSimulationProfileName(-1) : CString();
  if (selected.IsEmpty()) {
    if (bStart) PrintOutputString(OutputError, kNoTransientProfileId);
    return;
  }
  SelectProfileInSelector(selected);
  if (!bStart) return;
  if (manager->IsRunning() || manager->IsPaused()) {
    PrintOutputString(OutputError, kSmokeBusyId);
  } else if (manager->CanStart()) {
    OnStart();
  }
}
