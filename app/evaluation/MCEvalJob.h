#pragma once
// What a threaded Monte Carlo evaluation carries between its three parties:
// the manager builds the job, the evaluation thread owns and runs it, and the
// wait dialog starts the thread, may cancel it, and takes the outcome over.
//
// Messages (WM_USER + n):
//   WM_MC_EVAL_START   dialog -> thread, thread message: run the job, then end
//   WM_MC_EVAL_CANCEL  dialog -> thread, thread message: end
//   WM_MC_EVAL_DONE    thread -> dialog, posted as the thread ends, whatever
//                      ended it; its payload is the MCEvalOutcome.

#include <atomic>
#include <memory>

#include "platform/mfc/String.h"
#include "platform/win32/Message.h"

class CQXProfileDocumentServices;
class IQXMonteCarloController;

constexpr UINT WM_MC_EVAL_DONE = WM_USER + 101;
constexpr UINT WM_MC_EVAL_CANCEL = WM_USER + 102;
constexpr UINT WM_MC_EVAL_START = WM_USER + 103;

// Shared by the thread and the dialog, which may outlive one another: the
// dialog's cancel, and the controller the evaluation runs on (the manager's,
// set before the thread runs and not changed after).
struct MCEvalControl {
  std::atomic<bool> cancelled{false};
  IQXMonteCarloController* controller = nullptr;
};

struct MCEvalJob {
  CString profileName;
  CString measurement;
  CQXProfileDocumentServices* document = nullptr;  // not owned
  HWND managerWindow = nullptr;  // where the controller's callbacks post
  std::shared_ptr<MCEvalControl> control = std::make_shared<MCEvalControl>();
};

// What the thread hands the dialog as it ends.
struct MCEvalOutcome {
  CQXProfileDocumentServices* document = nullptr;
  IQXMonteCarloController* controller = nullptr;
  // The controller evaluated the measurement; false when the thread ended
  // before (no server library, no job, no controller, cancelled).
  bool evaluated = false;
};
