#include "app/evaluation/MCWaitDialog.h"

#include "app/document/QXProfileDocumentServices.h"
#include "app/evaluation/MCEvalThread.h"
#include "app/status/StatusOutput.h"
#include "platform/mfc/DDX.h"
#include "server/interface/IQXControllers.h"

IMPLEMENT_DYNAMIC(CMCWaitDialog, CDialog)

BEGIN_MESSAGE_MAP(CMCWaitDialog, CDialog)
  ON_MESSAGE(WM_MC_EVAL_DONE, OnEvalDone)
END_MESSAGE_MAP()

CMCWaitDialog::CMCWaitDialog()
    : CDialog(kTemplateId), m_strText("To stop evaluation of this measurement click on Cancel ") {}

CMCWaitDialog::~CMCWaitDialog() {
  // Never shown: the suspended thread still waits to be started, and ends
  // at once on the cancel.
  if (m_pThread) {
    const DWORD threadId = m_pThread->m_nThreadID;
    m_pThread->ResumeThread();
    ::PostThreadMessage(threadId, WM_MC_EVAL_CANCEL, 0, 0);
  }
}

void CMCWaitDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kTextId, m_strText);
}

BOOL CMCWaitDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pThread) {
    // Nothing to wait for.
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // From its start on, the thread may end and go at any moment: only its id
  // and the shared control are used after this.
  m_nThreadId = m_pThread->m_nThreadID;
  m_pControl = m_pThread->GetControl();
  m_pThread->SetDoneWindow(GetSafeHwnd());
  std::exchange(m_pThread, nullptr)->ResumeThread();
  ::PostThreadMessage(m_nThreadId, WM_MC_EVAL_START, 0, 0);
  return TRUE;
}

void CMCWaitDialog::OnCancel() {
  if (m_bCancelled || !m_nThreadId) return;
  m_bCancelled = 1;
  if (m_pControl) {
    m_pControl->cancelled = true;
    // Ends an evaluation under way at its next safe point.
    if (m_pControl->controller) m_pControl->controller->Stop();
  }
  ::PostThreadMessage(m_nThreadId, WM_MC_EVAL_CANCEL, 0, 0);
  m_strText = "Please wait ....";
  SetWindowText("Stopping Evaluation");
  corvant::app::PrintOutput(OutputStatusPane, "Stopping Evaluation...");
  if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->EnableWindow(FALSE);
  UpdateData(FALSE);
}

LRESULT CMCWaitDialog::OnEvalDone(WPARAM, LPARAM lParam) {
  std::unique_ptr<MCEvalOutcome> outcome = corvant::platform::TakePayload<MCEvalOutcome>(lParam);
  m_nThreadId = 0;
  CCorvantManager* manager = nullptr;
  if (!m_bCancelled && outcome && outcome->evaluated && outcome->document) manager = outcome->document->GetManager();
  if (manager) manager->AcceptMonteCarloEvaluation(outcome->controller);
  // Without results taken over the caller resets the measurement as after a cancel.
  EndDialog(manager ? IDOK : IDCANCEL);
  return 0;
}
