#pragma once
// The thread of one threaded Monte Carlo evaluation. The manager makes it
// suspended with its job; the wait dialog resumes it and posts
// WM_MC_EVAL_START, upon which it evaluates the job's measurement on the
// manager's Monte Carlo controller and ends. Ending any way at all (done,
// failed, cancelled, or unable to start) it posts WM_MC_EVAL_DONE with its
// outcome to the dialog, so the dialog always closes and never waits for a
// thread that has gone. It writes none of the manager's records: the dialog
// hands the outcome to the manager on the user-interface thread.

#include <memory>

#include "app/evaluation/MCEvalJob.h"
#include "platform/mfc/WinThread.h"
#include "platform/mfc/Wnd.h"

// The thread's hidden main window.
class CMCThreadWnd : public CWnd {};

class CMCEvalThread : public CWinThread {
  DECLARE_DYNAMIC(CMCEvalThread)

 public:
  static constexpr const char* kWindowName = "AMCEvalThreadWnd";
  static constexpr UINT kWindowId = 504;

  // Owns the job.
  explicit CMCEvalThread(MCEvalJob* pJob);
  // Posts the outcome to the dialog, then goes with the job and the window.
  ~CMCEvalThread() override;

  // The dialog's window that gets WM_MC_EVAL_DONE; set before the thread runs.
  void SetDoneWindow(HWND hwnd) { m_hDoneWindow = hwnd; }
  std::shared_ptr<MCEvalControl> GetControl() const;

  BOOL InitInstance() override;

  // The evaluation: 0 when it ran or had nothing to run, 1 without the
  // controller.
  int RunEvaluation();

  // How many evaluation threads exist; tests wait for their end.
  static int LiveCount();

 protected:
  // WM_MC_EVAL_START: runs the job, then ends the thread.
  void OnStartEvaluation(WPARAM wParam, LPARAM lParam);
  // WM_MC_EVAL_CANCEL: ends the thread.
  void OnEvalCancel(WPARAM wParam, LPARAM lParam);

 private:
  std::unique_ptr<MCEvalJob> m_pJob;
  CMCThreadWnd m_wndThread;
  HWND m_hDoneWindow = nullptr;
  MCEvalOutcome m_outcome;

  DECLARE_MESSAGE_MAP()
};
