// The manager's side of the engines' reports: installing the callbacks,
// the handlers of the registered messages, the status reports of server
// calls and the log-file paths.

#include <algorithm>
#include <string>
#include <vector>

#include "app/document/QXProfileDocumentServices.h"
#include "app/manager/CorvantManager.h"
#include "app/manager/MainFrameLink.h"
#include "app/status/EngineCallbacks.h"
#include "app/status/InvalidSpecificationsView.h"
#include "app/status/ManagerMessages.h"
#include "app/status/StatusOutput.h"
#include "messages/AnalysisMessages.h"
#include "platform/mfc/View.h"
#include "platform/win32/InteractionService.h"
#include "server/datamodel/SensitivityData.h"
#include "server/interface/IQXServer.h"
#include "server/interface/QXStatus.h"
#include "server/profile/ProfilePaths.h"
#include "smoke/records/QXSmokeResults.h"

using corvant::app::GroupAllowsGoOn;
using corvant::app::OutputLevelOfGroup;
using corvant::app::PrintCatalog;
using corvant::app::PrintOutput;
namespace status = corvant::server::status;

namespace {

// The codes ReportStatus has texts for, and the two that it reports even
// while the settings are being written.
constexpr int kFirstReportedCode = 10100;
constexpr int kLastReportedCode = 10427;
constexpr int kFirstOptimizerRunCode = 10601;
constexpr int kLastOptimizerRunCode = 10605;
constexpr int kOptimizerRunCode = 10610;
constexpr int kOptimizerPaused = 10108;
constexpr int kOptimizerForeground = 10109;
constexpr int kOptimizerEnded = 10110;
constexpr int kOptimizerStalled = 10121;
constexpr int kSensitivityRunCount = 10112;
constexpr int kInvalidSpecifications = 10329;
constexpr int kRunCount = 10120;
constexpr int kEvaluatedRunCount = 10609;
// The values of the runs so far are fetched at most this often during a
// Monte Carlo run, and never more often than leaves the window four fifths
// of its time to the user.
constexpr ULONGLONG kRunsSoFarInterval = 500;
constexpr ULONGLONG kRunsSoFarShare = 4;
constexpr int kReadSpecificationsFailed = 2147;

// How an optimizer code moves the run indexes: bit 1 the selected run, bit 2
// the previous and latest runs.
constexpr int kMoveSelected = 1;
constexpr int kMoveHistory = 2;

// The profile object's log file kinds, for analyses 1 to 5.
constexpr int kLogKinds[] = {6, 8, 7, 9, 10};

bool IsOptimizerRunCode(int code) {
  return (code >= kFirstOptimizerRunCode && code <= kLastOptimizerRunCode) || code == kOptimizerRunCode;
}

std::string Text(int (CSensSpecification::*getter)(std::string&) const, const CSensSpecification& specification) {
  std::string text;
  (specification.*getter)(text);
  return text;
}

}  // namespace

void CCorvantManager::RegisterCallbacks() {
  if (m_bClosing) return;
  QXProgressCallback progress = nullptr;
  switch (m_currentType) {
    case AnalysisOptimizer:
      progress = &OnOptimizerProgress;
      break;
    case AnalysisSensitivity:
      progress = &OnSensitivityProgress;
      break;
    case AnalysisMonteCarlo:
      progress = &OnMonteCarloProgress;
      break;
    case AnalysisPPlot:
      progress = &OnPPlotProgress;
      break;
    default:
      return;
  }
  m_link.SetCallbacks(m_currentType, progress, &OnEngineText, GetSafeHwnd());
}

void CCorvantManager::UnregisterCallbacks() {
  if (m_link.optimizerController) {
    m_link.optimizerController->SetProgressCallback(nullptr, nullptr);
    m_link.optimizerController->SetTextCallback(nullptr, nullptr);
  }
  if (m_link.sensitivityController) {
    m_link.sensitivityController->SetProgressCallback(nullptr, nullptr);
    m_link.sensitivityController->SetTextCallback(nullptr, nullptr);
  }
  if (m_link.monteCarloController) {
    m_link.monteCarloController->SetProgressCallback(nullptr, nullptr);
    m_link.monteCarloController->SetTextCallback(nullptr, nullptr);
  }
}

void CCorvantManager::UnregisterAllCallbacks() {
  UnregisterCallbacks();
  if (m_link.pplotController) {
    m_link.pplotController->SetProgressCallback(nullptr, nullptr);
    m_link.pplotController->SetTextCallback(nullptr, nullptr);
  }
}

LRESULT CCorvantManager::OnOutputMessage(WPARAM wParam, LPARAM lParam) {
  std::unique_ptr<std::string> text = corvant::platform::TakePayload<std::string>(lParam);
  if (text) PrintOutput(OutputLevelOfGroup(static_cast<int>(wParam)), text->c_str());
  return 1;
}

LRESULT CCorvantManager::OnFilterOutputMessage(WPARAM, LPARAM lParam) {
  ReportStatus(static_cast<int>(lParam));
  return 1;
}

bool CCorvantManager::ReportStatus(int code) { return ReportStatus(code, m_currentType); }

bool CCorvantManager::ReportStatus(int code, AnalysisType source) {
  if (code < kFirstReportedCode || code > kLastReportedCode) return true;
  if (m_StatusFilterActive && code != status::kNoProfile && code != status::kDesignUnreadable) return true;
  std::string text;
  StatusGroup group = 0;
  GetAnalysisMessageText(static_cast<AnalysisStatusCode>(code), text, group);
  if (group > StatusWarning && text.find("%s") != std::string::npos) {
    // The controller whose call failed holds what its text names: a sweep
    // table written while the smoke check is the current analysis names its
    // file through the plotter's controller.
    if (source == AnalysisOptimizer && m_link.optimizerController) {
      m_link.optimizerController->CompleteMessageText(text);
    } else if (source == AnalysisSensitivity && m_link.sensitivityController) {
      m_link.sensitivityController->CompleteMessageText(text);
    } else if (source == AnalysisMonteCarlo && m_link.monteCarloController) {
      m_link.monteCarloController->CompleteMessageText(text);
    } else if (source == AnalysisPPlot && m_link.pplotController) {
      m_link.pplotController->CompleteMessageText(text);
    }
  }
  // A text that is nothing but what nothing filled in says nothing.
  if (!text.empty() && text != "%s") PrintOutput(OutputLevelOfGroup(group), text.c_str());
  return GroupAllowsGoOn(group);
}

LRESULT CCorvantManager::OnOptimizerMessage(WPARAM wParam, LPARAM lParam) {
  if (!m_pDocument) return 0;
  const int code = static_cast<int>(wParam);
  const int value = static_cast<int>(lParam);
  int mode = 0;
  if (code == status::kStarting) {
    UpdateAllViews(HintOptimizerStarted);
  } else if (code == kOptimizerForeground) {
    BringMainWindowForward();
    mode = kMoveSelected | kMoveHistory;
  } else if (code == kOptimizerPaused || code == kOptimizerEnded || code == kOptimizerStalled) {
    mode = kMoveSelected | kMoveHistory;
  } else if (code == status::kComplete) {
    UnregisterCallbacks();
  } else if (IsOptimizerRunCode(code)) {
    // A view on the previous run follows the new runs; one on an older run stays.
    mode = m_SelectedRun == m_PreviousRun ? kMoveSelected | kMoveHistory : kMoveHistory;
  }
  if (mode & kMoveSelected) m_SelectedRun = value;
  if (mode & kMoveHistory) {
    m_PreviousRun = value;
    m_LatestRun = value + 1;
    UpdateAllViews(HintOptimizerRunPoint);
  }
  UpdateAllViews(HintOptimizerRefresh);
  SetDocumentModified();
  if (code == status::kComplete) {
    UpdateAllViews(HintOptimizerComplete);
    UpdateAllViews(HintOptimizerDump);
    BringMainWindowForward();
    OnAnalysisFinished();
  } else if (code == kOptimizerEnded) {
    BringMainWindowForward();
  }
  return 1;
}

LRESULT CCorvantManager::OnSensitivityMessage(WPARAM wParam, LPARAM lParam) {
  switch (static_cast<int>(wParam)) {
    case status::kStarting:
      UpdateAllViews(HintSensitivityStarted);
      break;
    case kSensitivityRunCount:
      m_SensitivityTotalRuns = static_cast<int>(lParam);
      break;
    case status::kComplete:
      SetDocumentModified();
      UpdateAllViews(HintSensitivityComplete);
      UpdateAllViews(HintSensitivityDump);
      UnregisterCallbacks();
      OnAnalysisFinished();
      break;
    case kInvalidSpecifications:
      ShowInvalidSensitivitySpecs();
      break;
    default:
      break;
  }
  return 1;
}

void CCorvantManager::ShowInvalidSensitivitySpecs() {
  if (!m_link.sensitivityController) return;
  std::vector<CSensSpecification*> invalid;
  if (m_link.sensitivityController->GetInvalidSpecifications(invalid) != 0) {
    PrintCatalog(OutputError, kReadSpecificationsFailed);
    return;
  }
  std::vector<CQXSensitivitySpecs> specifications;
  for (const CSensSpecification* specification : invalid) {
    if (!specification) continue;
    CQXSensitivitySpecs record;
    record.SetProfileName(Text(&CSensSpecification::profileName, *specification));
    record.SetName(Text(&CSensSpecification::name, *specification));
    record.SetNotes(Text(&CSensSpecification::notes, *specification));
    int severity = 0;
    if (specification->severity(severity) == 0) record.SetSeverity(severity);
    specifications.push_back(record);
  }
  if (!m_pDocument) return;
  if (auto* view = m_pDocument->FindView<CQXInvalidSpecificationsView>())
    view->MarkInvalidSpecifications(specifications);
}

LRESULT CCorvantManager::OnCountedRunMessage(WPARAM wParam, LPARAM lParam, int started, int progress,
                                             std::initializer_list<int> results, void (CCorvantManager::*finish)()) {
  if (!m_pDocument) return 0;
  const int code = static_cast<int>(wParam);
  switch (code) {
    case status::kStarting:
      UpdateAllViews(started);
      break;
    case status::kComplete:
      if (finish) (this->*finish)();
      for (int hint : results) UpdateAllViews(hint);
      UnregisterCallbacks();
      break;
    case kRunCount:
      m_MonteCarloRunCount = static_cast<int>(lParam);
      UpdateAllViews(progress);
      break;
    case kEvaluatedRunCount:
      m_MonteCarloRunCount = static_cast<int>(lParam);
      break;
    default:
      break;
  }
  SetDocumentModified();
  if (code == status::kComplete) OnAnalysisFinished();
  return 1;
}

void CCorvantManager::ShowMonteCarloRunsSoFar() {
  const ULONGLONG start = GetTickCount64();
  if (start < m_nextRunsSoFar) return;
  if (PullMonteCarloResults(nullptr)) {
    ClearFilledCursorLimits();
    if (ComputeMonteCarloStatistics()) UpdateAllViews(HintMonteCarloProgress);
  }
  const ULONGLONG end = GetTickCount64();
  m_nextRunsSoFar = end + std::max(kRunsSoFarInterval, kRunsSoFarShare * (end - start));
}

void CCorvantManager::FinishMonteCarloRun() {
  m_bMonteCarloResultsDue = false;
  PullMonteCarloResults(nullptr);
  ClearFilledCursorLimits();
  ComputeMonteCarloStatistics();
  m_filledCursorLimits.clear();
  // The server may still hold limits filled from the runs so far (a grid
  // that lost the focus or closed meanwhile handed them over); a window
  // opened later pulls what the server holds.
  PushMonteCarloSpecs();
}

LRESULT CCorvantManager::OnMonteCarloMessage(WPARAM wParam, LPARAM lParam) {
  const int code = static_cast<int>(wParam);
  if (code == status::kStarting) m_nextRunsSoFar = 0;
  // The views show the runs as they come, not only at the end.
  if (code == kEvaluatedRunCount && m_pDocument && !IsIdle()) ShowMonteCarloRunsSoFar();
  // A pause shows the runs it holds, however lately the last were fetched:
  // the window shows the same runs before it is closed and once it is
  // opened again, which fetches them anew.
  if (code == status::kPaused && m_pDocument) {
    m_nextRunsSoFar = 0;
    ShowMonteCarloRunsSoFar();
  }
  return OnCountedRunMessage(wParam, lParam, HintMonteCarloStarted, HintMonteCarloProgress,
                             {HintMonteCarloResults, HintMonteCarloStatistics, HintMonteCarloDump},
                             &CCorvantManager::FinishMonteCarloRun);
}

LRESULT CCorvantManager::OnPPlotMessage(WPARAM wParam, LPARAM lParam) {
  // A paused sweep shows the runs it made so far, as the server holds them,
  // which is what a window opened during the pause shows too.
  if (static_cast<int>(wParam) == status::kPaused && m_pDocument) UpdateAllViews(HintPPlotProgress);
  return OnCountedRunMessage(wParam, lParam, HintPPlotStarted, HintPPlotProgress, {HintPPlotComplete, HintPPlotDump},
                             &CCorvantManager::FinishPPlotRun);
}

void CCorvantManager::FinishPPlotRun() { PullPPlotData(); }

void CCorvantManager::FinishOptimizerRun() {
  // The run's own start stays: the curve-fit view tells its runs by it.
  const int runAtStart = m_RunAtStart;
  if (!RefreshRunHistory()) return;
  m_RunAtStart = runAtStart;
  UpdateAllViews(HintOptimizerRunPoint);
  UpdateAllViews(HintOptimizerRefresh);
  UpdateAllViews(HintOptimizerComplete);
}

LRESULT CCorvantManager::OnSmokeMessage(WPARAM wParam, LPARAM) {
  switch (static_cast<int>(wParam)) {
    case SmokeStarted:
      UpdateAllViews(HintSmokeStarted);
      return 1;
    case SmokeChecked:
      FinishSmokeRun();
      return 1;
    case SmokeFailed:
      PrintOutput(OutputError, "Smoke Analysis failed");
      UpdateAllViews(HintSmokeEnded);
      OnAnalysisFinished();
      return 1;
    case SmokeFinished:
      if (!m_strSmokeError.IsEmpty()) PrintOutput(OutputInfo, m_strSmokeError);
      PrintOutput(OutputInfo, "Smoke Analysis finished");
      UpdateAllViews(HintSmokeEnded);
      UpdateAllViews(HintSmokeFinished);
      OnAnalysisFinished();
      return 1;
    default:
      return 0;
  }
}

void CCorvantManager::GetLogFilePath(int type, CString& path) {
  path.Empty();
  const bool known = type >= AnalysisOptimizer && type <= AnalysisPPlot;
  if (m_link.profileObject) {
    std::string file;
    if (m_link.profileObject->GetFilePath(known ? kLogKinds[type - 1] : kLogKinds[0], file) == 0) path = file.c_str();
    return;
  }
  if (!known || !m_link.profileOpen) return;
  if (std::string file; corvant::server::ProfileFilePath(m_profilePath, {}, kLogKinds[type - 1], file))
    path = file.c_str();
}

void CCorvantManager::BeginRunLog() {
  CQXMainFrameLink* frame = CQXMainFrameLink::Get();
  if (!frame || m_currentType < AnalysisOptimizer || m_currentType > AnalysisPPlot) return;
  CString path;
  GetLogFilePath(m_currentType, path);
  // The server's copy of the profile has the profile's access.
  frame->LogOutputTo(path, m_profilePath.c_str());
}

void CCorvantManager::EndRunLog() {
  if (CQXMainFrameLink* frame = CQXMainFrameLink::Get()) frame->LogOutputTo(nullptr);
}

void CCorvantManager::PrintSmokeResultMessages() {
  for (const CQXSmokeResults& row : m_records.smokeResults) {
    if (row.GetSeverity() == QX_SMOKE_WARNING) PrintOutput(OutputWarning, row.FormatStatusMessage());
    if (row.GetSeverity() == QX_SMOKE_FATAL) PrintOutput(OutputError, row.FormatStatusMessage());
  }
}
