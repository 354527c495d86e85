// The manager's side of a batch run: starting the analyses its run queue
// hands out, the end of an analysis, and the batch's exit.

#include <optional>
#include <vector>

#include "app/document/QXProfileDocumentServices.h"
#include "app/manager/CorvantManager.h"
#include "app/start/StopSignals.h"
#include "app/status/StatusOutput.h"
#include "core/frame/ZWMainFrame.h"
#include "foundation/types/CheckedFormat.h"
#include "platform/mfc/WinThread.h"
#include "server/interface/QXStatus.h"

using corvant::app::PrintCatalog;
namespace status = corvant::server::status;

namespace {
// "%s analysis paused."
constexpr unsigned long kAnalysisPaused = 2110;
// "The batch output file %s could not be created."
constexpr unsigned long kBatchOutputFailed = 2138;
// A message box with the error icon.
constexpr int kErrorBoxLevel = 16;
}  // namespace

bool CCorvantManager::RunAnalysisQueue(std::vector<int> queue) {
  // Outside a batch an empty queue runs and ends nothing; a batch of no
  // runs (an exit alone) ends at once.
  if (queue.empty() && !m_runQueue.InBatch()) return false;
  // A stop signal that came as the analysis before ended, and waits for its
  // turn, ends the queue: nothing more starts, and nothing is saved.
  if (corvant::app::StopSignals::Received()) return false;
  m_runQueue.SetQueue(std::move(queue));
  // A stop ends the batch without its automatic exit.
  if (m_StopRequested) SetExitOptions(-1, false, false, false);
  m_runQueue.FlushOutput();
  while (const std::optional<AnalysisType> next = m_runQueue.TakeNext()) {
    m_currentType = *next;
    if (StartRun()) return true;
    // A start that a stop signal ended ends the queue, as above.
    if (corvant::app::StopSignals::Received()) return false;
    // An error line, so that the batch still ends with a failure status.
    corvant::app::PrintOutput(OutputError, "The " + GetAnalysisName(m_currentType) +
                                               " analysis could not be started; the batch goes on with the next one.");
    // A smoke run that cannot start still reports its end, which moves the queue on.
    if (m_currentType == AnalysisSmoke) return false;
  }
  FinishBatch();
  return false;
}

void CCorvantManager::FinishBatch() {
  const CRunQueue::Exit exit = m_runQueue.EndBatch();
  if (!exit.unwrittenOutput.empty()) {
    corvant::app::PrintOutput(
        OutputError,
        corvant::core::FormatChecked("The batch output file %s could not be written: the output is incomplete.",
                                     exit.unwrittenOutput)
            .c_str());
  }
  if (exit.exitAfterRun && m_pDocument && !exit.prompt) {
    // A batch that was to save and could not still exits, its close asking
    // nothing; the results it could not keep make it a failed batch.
    const bool saved = exit.noSave || m_pDocument->DoFileSave();
    if (!saved) corvant::app::PrintOutput(OutputError, "The batch ends without its results saved in the profile.");
    m_pDocument->SetModifiedFlag(FALSE);
  }
  if (exit.exitAfterRun) {
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_CLOSE);
  }
}

void CCorvantManager::SetExitOptions(int position, bool exitAfterRun, bool prompt, bool noSave) {
  m_runQueue.SetExitOptions(position, exitAfterRun, prompt, noSave);
}

bool CCorvantManager::OnAnalysisFinished() {
  // Only the optimizer ends to pause; the others wait paused, so their end
  // means the run finished before it reached its pause.
  if (m_Paused && m_currentType != AnalysisOptimizer) {
    m_Paused = false;
    m_StopRequested = false;
  }
  NotifySimMgrStatus(m_currentType, status::kStopped);
  if (m_Paused) {
    PrintCatalog(OutputInfo, kAnalysisPaused, GetAnalysisName(m_currentType));
    EndRunLog();
    m_bPausedRunEnded = true;
    return true;
  }
  EndRunLog();
  m_runQueue.CountFinished();
  ClearRunStatus();
  return RunAnalysisQueue(m_runQueue.GetQueue());
}

void CCorvantManager::ClearRunStatus() {
  if (auto* frame = DYNAMIC_DOWNCAST(CZWMainFrame, AfxGetMainWnd())) {
    frame->GetStatusBar()->SetRunStatusText(CString());
    frame->GetStatusBar()->StopRunAnimation();
  }
}

bool CCorvantManager::OpenBatchOutputFile(const char* path) {
  if (m_runQueue.OpenOutput(path)) return true;
  PrintCatalog(kErrorBoxLevel, kBatchOutputFailed, path);
  return false;
}
