#include "app/evaluation/MCEvalThread.h"

#include <atomic>
#include <string>

#include "app/status/EngineCallbacks.h"
#include "server/interface/IQXServer.h"

IMPLEMENT_DYNAMIC(CMCEvalThread, CWinThread)

BEGIN_MESSAGE_MAP(CMCEvalThread, CWinThread)
  ON_THREAD_MESSAGE(WM_MC_EVAL_CANCEL, OnEvalCancel)
  ON_THREAD_MESSAGE(WM_MC_EVAL_START, OnStartEvaluation)
END_MESSAGE_MAP()

namespace {
std::atomic<int> g_live{0};
}  // namespace

CMCEvalThread::CMCEvalThread(MCEvalJob* pJob) : m_pJob(pJob) {
  ++g_live;
  if (m_pJob) m_outcome.document = m_pJob->document;
}

CMCEvalThread::~CMCEvalThread() {
  // The last the thread does: from here on it touches nothing the dialog or
  // the manager own.
  if (m_hDoneWindow) {
    corvant::platform::PostMessageWithPayload(m_hDoneWindow, WM_MC_EVAL_DONE, 0,
                                              std::make_unique<MCEvalOutcome>(m_outcome));
  }
  --g_live;
}

int CMCEvalThread::LiveCount() { return g_live.load(); }

std::shared_ptr<MCEvalControl> CMCEvalThread::GetControl() const {
  return m_pJob ? m_pJob->control : nullptr;
}

BOOL CMCEvalThread::InitInstance() {
  // A message-only window: it belongs to this thread, needs no parent of
  // another thread's and never a widget.
  if (!m_wndThread.CreateEx(WS_EX_TRANSPARENT, nullptr, kWindowName, 0, 0, 0, 0, 0, HWND_MESSAGE,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kWindowId)))) {
    return FALSE;
  }
  m_pMainWnd = &m_wndThread;
  return TRUE;
}

void CMCEvalThread::OnStartEvaluation(WPARAM, LPARAM) {
  RunEvaluation();
  AfxEndThread(0, TRUE);
}

void CMCEvalThread::OnEvalCancel(WPARAM, LPARAM) { AfxEndThread(0, TRUE); }

int CMCEvalThread::RunEvaluation() {
  // Only a test that the server library can make a server at all; the one
  // made goes at once.
  std::unique_ptr<IQXServer> probe(createInterface());
  if (!m_pJob || !probe) return 0;
  probe.reset();
  IQXMonteCarloController* controller = m_pJob->control->controller;
  if (!controller) return 1;
  if (m_pJob->control->cancelled) return 0;
  void* context = m_pJob->managerWindow;
  controller->SetProgressCallback(&OnMonteCarloProgress, context);
  controller->SetTextCallback(&OnEngineText, context);
  controller->Evaluate(m_pJob->profileName.str(), m_pJob->measurement.str());
  controller->SetProgressCallback(nullptr, nullptr);
  controller->SetTextCallback(nullptr, nullptr);
  m_outcome.controller = controller;
  m_outcome.evaluated = true;
  return 0;
}
