// The run queue of a batch run, the end of an analysis, and the batch's
// output file and exit.

#include "app/document/CorvantDoc.h"
#include "app/manager/CorvantManager.h"
#include "app/status/StatusOutput.h"
#include "core/frame/ZWMainFrame.h"
#include "platform/mfc/WinThread.h"
#include "platform/win32/PathName.h"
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
  if (queue.empty() && m_nQueuePosition < 0) return false;
  m_RunQueue = std::move(queue);
  // A stop ends the batch without its automatic exit.
  if (m_StopRequested) SetExitOptions(-1, false, false, false);
  if (m_pBatchOutput) m_pBatchOutput->Flush();
  if (m_nQueuePosition >= 0 && m_nQueuePosition < static_cast<int>(m_RunQueue.size())) {
    m_currentType = static_cast<AnalysisType>(m_RunQueue[static_cast<size_t>(m_nQueuePosition)]);
    const bool started = StartRun();
    ++m_nQueuePosition;
    if (!started) {
      // Nothing will report the end of an analysis that did not start: the
      // batch ends here rather than wait for ever.
      CString line = "Batch run ended: the " + GetAnalysisName(m_currentType) +
                     " analysis could not be started, so the analyses queued after it were not run.";
      corvant::app::PrintOutput(OutputError, line);
      FinishBatch();
    }
    return started;
  }
  FinishBatch();
  return false;
}

void CCorvantManager::FinishBatch() {
  m_pBatchOutput.reset();
  if (m_batchOutputFile.is_open()) m_batchOutputFile.close();
  const bool exit = m_ExitAfterRun;
  if (exit && m_pDocument && !m_ExitPrompt) {
    // A batch that was to save and could not (the failure is reported)
    // still exits: its close must not ask again.
    if (m_ExitNoSave || !m_pDocument->DoFileSave()) m_pDocument->SetModifiedFlag(FALSE);
  }
  SetExitOptions(-1, false, false, false);
  if (exit) {
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_CLOSE);
  }
}

void CCorvantManager::SetExitOptions(int position, bool exitAfterRun, bool prompt, bool noSave) {
  m_nQueuePosition = position;
  m_ExitAfterRun = exitAfterRun;
  m_ExitPrompt = prompt;
  m_ExitNoSave = noSave;
  if (position == -1) m_RunQueue.clear();
}

bool CCorvantManager::OnAnalysisFinished() {
  NotifySimMgrStatus(m_currentType, status::kStopped);
  if (m_Paused) {
    PrintCatalog(OutputInfo, kAnalysisPaused, GetAnalysisName(m_currentType));
    return true;
  }
  ++m_nFinishedRuns;
  if (auto* frame = DYNAMIC_DOWNCAST(CZWMainFrame, AfxGetMainWnd())) {
    frame->GetStatusBar()->SetRunStatusText(CString());
    frame->GetStatusBar()->StopRunAnimation();
  }
  return RunAnalysisQueue(m_RunQueue);
}

bool CCorvantManager::OpenBatchOutputFile(const char* path) {
  m_pBatchOutput.reset();
  if (m_batchOutputFile.is_open()) m_batchOutputFile.close();
  if (path) m_batchOutputFile.open(corvant::platform::ToNativePath(path), std::ios::out | std::ios::trunc);
  if (!m_batchOutputFile.is_open()) {
    PrintCatalog(kErrorBoxLevel, kBatchOutputFailed, path);
    return false;
  }
  m_pBatchOutput = std::make_unique<CDumpContext>(&m_batchOutputFile);
  return true;
}
