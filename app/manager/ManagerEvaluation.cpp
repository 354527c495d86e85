// The evaluation of one Monte Carlo measurement over the runs of a finished
// Monte Carlo analysis: at once on the user-interface thread, or on an
// evaluation thread under the wait dialog. Either way the manager's records
// are written on the user-interface thread only: a thread's results are
// taken over when the wait dialog learns of its end.

#include <memory>

#include "app/document/QXProfileDocumentServices.h"
#include "app/evaluation/MCEvalThread.h"
#include "app/evaluation/MCWaitDialog.h"
#include "app/manager/CorvantManager.h"
#include "app/run/WaitCursor.h"
#include "app/status/EngineCallbacks.h"
#include "app/status/ManagerMessages.h"
#include "server/interface/IQXControllers.h"

bool CCorvantManager::EvaluateMonteCarloMeasurement(const char* profileName, const char* measurement,
                                                    bool threaded) {
  corvant::app::WaitCursor wait(*this);
  if (!IsIdle() || !EnsureServer() || !CreateManagerWindow()) return false;
  if (threaded) {
    auto job = std::make_unique<MCEvalJob>();
    job->profileName = profileName ? profileName : "";
    job->measurement = measurement ? measurement : "";
    job->document = m_pDocument;
    job->managerWindow = GetSafeHwnd();
    job->control->controller = m_link.monteCarloController;
    auto thread = std::make_unique<CMCEvalThread>(job.release());
    if (!thread->CreateThread(CREATE_SUSPENDED)) return false;
    m_pMonteCarloEvalThread = thread.release();
    if (m_pMonteCarloWaitDialog) m_pMonteCarloWaitDialog->SetThread(m_pMonteCarloEvalThread);
    return true;
  }
  m_link.monteCarloController->SetProgressCallback(&OnMonteCarloProgress, GetSafeHwnd());
  m_link.monteCarloController->SetTextCallback(&OnEngineText, GetSafeHwnd());
  m_link.monteCarloController->Evaluate(profileName ? profileName : "", measurement ? measurement : "");
  AcceptMonteCarloEvaluation(nullptr);
  UnregisterCallbacks();
  return true;
}

void CCorvantManager::AcceptMonteCarloEvaluation(IQXMonteCarloController* controller) {
  PullMonteCarloResults(controller);
  ComputeMonteCarloStatistics();
  if (!m_pDocument) return;
  for (int hint : {HintMonteCarloResults, HintMonteCarloStatistics, HintMonteCarloDump}) UpdateAllViews(hint);
}
