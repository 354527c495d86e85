/*
 * Waits for a stop or pause in three layers. Reached asks the manager or the simulation manager
 * once. Poll repeats that question under a wait cursor. A dialog timer calls Poll for one attempt
 * per tick. The timer is stopped while a poll runs and re-armed only while the awaited state is
 * still missing, so the dialog closes with IDOK on the first tick that finds it reached.
 */
#include "app/run/WaitDlg.h"

#include <algorithm>

#include "app/manager/CorvantManager.h"
#include "app/run/WaitCursor.h"
#include "platform/mfc/DDX.h"
#include "platform/mfc/WindowMessageMap.h"
#include "platform/win32/InteractionService.h"

IMPLEMENT_DYNAMIC(CWaitDlg, CDialog)

BEGIN_MESSAGE_MAP(CWaitDlg, CDialog)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CWaitDlg::CWaitDlg() : CDialog(kTemplateId) {}

CWaitDlg::CWaitDlg(WaitMode mode, CCorvantManager* manager)
    : CDialog(kTemplateId), m_nMode(mode), m_pManager(manager) {}

void CWaitDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kTextId, m_strMessage);
}

bool CWaitDlg::Reached() {
  if (m_nMode == WaitAnalysisStop) return !m_pManager->IsRunning();
  long values[4] = {0, 0, 0, 0};
  // Only the first out-value, the free flag, decides; the other three are ignored.
  m_pSimMgrClient->GetSimulationState(&values[0], &values[1], &values[2], &values[3]);
  return values[0] != 0;
}

bool CWaitDlg::Poll(DWORD milliseconds) {
  CCmdTarget* cursorOwner = nullptr;
  switch (m_nMode) {
    case WaitAnalysisStop:
      cursorOwner = m_pManager;
      break;
    case WaitSimulationStop:
    case WaitSimulationPause:
      if (m_pSimMgrClient) cursorOwner = this;
      break;
    default:
      break;
  }
  // Null here means an unknown mode, or a simulation mode that has no client set.
  if (!cursorOwner) return false;
  corvant::app::WaitCursor wait(*cursorOwner);
  // Rounds up to whole periods. For example, 1200 ms gives 2 + 1 = 3 attempts, and 0 ms gives 0,
  // which max raises to 1.
  const DWORD attempts = std::max<DWORD>(1, (milliseconds / kPollPeriod) + (milliseconds % kPollPeriod ? 1 : 0));
  for (DWORD attempt = 0; attempt < attempts; ++attempt) {
    if (Reached()) return true;
    // It sleeps after the last failed attempt too, so a failed Poll blocks for the full count of
    // periods.
    Sleep(kPollPeriod);
  }
  return false;
}

BOOL CWaitDlg::OnInitDialog() {
  // The text is loaded before the base OnInitDialog, whose data exchange puts it into the control.
  m_strMessage.LoadString(m_nMode == WaitSimulationPause ? kPauseTextId : kStopTextId);
  CDialog::OnInitDialog();
  SetTimer(kPollTimer, kPollPeriod, nullptr);
  return TRUE;
}

void CWaitDlg::PollNow() {
  // The timer is killed first so that no tick arrives while Poll sleeps. Poll(kPollPeriod) makes
  // one attempt.
  KillTimer(kPollTimer);
  if (Poll(kPollPeriod)) {
    EndDialog(IDOK);
  } else {
    SetTimer(kPollTimer, kPollPeriod, nullptr);
  }
}

void CWaitDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kPollTimer) {
    PollNow();
  } else {
    CDialog::OnTimer(nIDEvent);
  }
}

void CWaitDlg::OnOK() { PollNow(); }
