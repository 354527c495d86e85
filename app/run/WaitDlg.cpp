#include "app/run/WaitDlg.h"

#include <algorithm>

#include "app/manager/CorvantManager.h"
#include "app/run/QXSimMgrClient.h"
#include "app/run/WaitCursor.h"
#include "app/status/StatusOutput.h"
#include "platform/mfc/MessagePump.h"
#include "platform/win32/InteractionService.h"

namespace {
// The product name, the caption of the program's boxes.
constexpr UINT kCaptionId = 128;
}  // namespace

CWaitDlg::CWaitDlg(WaitMode mode, CCorvantManager* manager) : mode_(mode), manager_(manager) {}

bool CWaitDlg::Poll(DWORD milliseconds) {
  // The manager shows the wait cursor in every mode.
  const bool simulation = mode_ == WaitSimulationStop || mode_ == WaitSimulationPause;
  if (!manager_ || (simulation ? !client_ : mode_ != WaitAnalysisStop)) return false;
  corvant::app::WaitCursor wait(*manager_);
  const DWORD attempts = std::max<DWORD>(1, (milliseconds + kPollPeriod - 1) / kPollPeriod);
  for (DWORD attempt = 0; attempt < attempts; ++attempt) {
    if (IsOver()) return true;
    Sleep(kPollPeriod);
  }
  return false;
}

bool CWaitDlg::IsOver() {
  if (mode_ == WaitAnalysisStop) return !manager_->IsRunning();
  long free = 0, second = 0, third = 0, fourth = 0;
  client_->GetSimulationState(&free, &second, &third, &fourth);
  return free != 0;
}

std::string CWaitDlg::Caption() const {
  CString caption;
  caption.LoadString(kCaptionId);
  return caption.str();
}

void CWaitDlg::Press(int id) {
  if (id == IDCANCEL) {
    End(IDCANCEL);
  } else if (Poll(kPollPeriod)) {
    End(IDOK);
  }
}

int CWaitDlg::RunModalLoop() {
  corvant::app::PrintOutputString(OutputStatusPane, mode_ == WaitSimulationPause ? kPauseTextId : kStopTextId);
  while (!ended_) {
    corvant::mfc::PumpPendingMessages();
    if (Poll(kPollPeriod)) End(IDOK);
  }
  return result_;
}

void CWaitDlg::End(int result) {
  ended_ = true;
  result_ = result;
}
