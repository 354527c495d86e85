#include "app/run/WaitDlg.h"

#include <algorithm>

#include "app/manager/CorvantManager.h"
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
  if (mode_ != WaitAnalysisStop || !manager_) return false;
  corvant::app::WaitCursor wait(*manager_);
  const DWORD attempts = std::max<DWORD>(1, (milliseconds + kPollPeriod - 1) / kPollPeriod);
  for (DWORD attempt = 0; attempt < attempts; ++attempt) {
    if (!manager_->IsRunning()) return true;
    Sleep(kPollPeriod);
  }
  return false;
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
  corvant::app::PrintOutputString(OutputStatusPane, kStopTextId);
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
