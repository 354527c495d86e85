#pragma once
// The modal "Evaluating Measurement" dialog of a threaded Monte Carlo
// evaluation. Shown, it starts the evaluation's thread; it closes when that
// thread ends, however it ends, after handing the evaluation's outcome to
// the manager on this thread (the records, the statistics and the views'
// hints) unless it was cancelled. Cancel stops the evaluation and the thread
// and the dialog then ends with IDCANCEL, the records untouched; the caller
// then resets the measurement's row.
//
// The statistics view drives it:
//   CMCWaitDialog dialog;
//   manager->SetMonteCarloWaitDialog(&dialog);
//   if (manager->EvaluateMonteCarloMeasurement(profile, measurement, true)) {
//     dialog.SetThread(manager->GetMonteCarloEvalThread());
//     cancelled = dialog.DoModal() != IDOK;
//   }

#include <memory>

#include "app/evaluation/MCEvalJob.h"
#include "platform/mfc/Dialog.h"

class CMCEvalThread;

class CMCWaitDialog : public CDialog {
  DECLARE_DYNAMIC(CMCWaitDialog)

 public:
  static constexpr UINT kTemplateId = 129;
  static constexpr int kTextId = 4047;

  CMCWaitDialog();
  // A thread that was never started is told to end.
  ~CMCWaitDialog() override;

  // The evaluation's thread, made suspended; the dialog starts it.
  void SetThread(CMCEvalThread* pThread) { m_pThread = pThread; }
  // Non-zero once Cancel was pressed.
  int IsCancelled() const { return m_bCancelled; }
  const CString& GetText() const { return m_strText; }

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Cancel, Escape and the close box: stops the evaluation; the dialog stays
  // until its thread has ended.
  void OnCancel() override;
  // Enter ends nothing: only the evaluation's end does.
  void OnOK() override {}
  afx_msg LRESULT OnEvalDone(WPARAM wParam, LPARAM lParam);

 private:
  CString m_strText;
  CMCEvalThread* m_pThread = nullptr;  // until the thread is started
  DWORD m_nThreadId = 0;
  std::shared_ptr<MCEvalControl> m_pControl;
  int m_bCancelled = 0;

  DECLARE_MESSAGE_MAP()
};
