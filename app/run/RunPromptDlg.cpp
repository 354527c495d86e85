/*
 * Decides from the simulation manager's state whether a run must first ask the user, and carries
 * out the answer. PromptBeforeRun reads the state and the stored choice, shows CRunPromptDlg when
 * the prompt flag asks for it, and writes the user's answer back. It then stops or pauses the
 * manager's simulation and waits, shows its list, or lets the run go alongside. The dialog maps
 * the choice to a radio through m_radioIndices, and maps it back through kIndexedChoices. A true
 * result lets the run start.
 */
#include "app/run/RunPromptDlg.h"

#include "app/document/ActiveProfile.h"
#include "app/run/QXSimMgrClient.h"
#include "app/run/WaitDlg.h"
#include "platform/mfc/DDX.h"
#include "platform/mfc/WinThread.h"
#include "platform/win32/InteractionService.h"

namespace {

// The order of the radio indices kept for the choices.
constexpr long kIndexedChoices[4] = {RunPromptStopAndRun, RunPromptPauseAndRun, RunPromptRunAlongside,
                                     RunPromptShowList};

// How long the wait for the simulation manager stays silent.
constexpr DWORD kPromptSilentWait = 5000;
// How long the run prompt lets the simulation manager take.
constexpr DWORD kSimulationManagerWait = 20000;

// Whether the simulation manager's state asks for the prompt.
bool NeedsPrompt(long free, long third, long fourth, bool resuming) {
  // With free nonzero, only third == 1 prompts. When resuming, third 0 and fourth 1 skip the
  // prompt, while third 1 and fourth 0 prompt.
  if (free != 0) return third == 1;
  if (!resuming) return true;
  return !(third + fourth == 1 && third != 1);
}

}  // namespace

CRunPromptDlg::CRunPromptDlg(CWnd* pParent) : CDialog(kTemplateId, pParent) {}

void CRunPromptDlg::SetChoice(long promptFlag, long choice) {
  m_nChoice = static_cast<int>(choice);
  // An int, not a bool, because DDX_Check exchanges one; 1 ticks the box.
  m_bDontPrompt = promptFlag == 0 ? 1 : 0;
}

void CRunPromptDlg::GetChoice(long& promptFlag, long& choice) const {
  promptFlag = m_bDontPrompt ? 0 : 1;
  choice = RunPromptStopAndRun;
  // The stop choice is the default. Radio entries of 0 after the first are skipped so that they
  // never match; with m_nRadio 1, entry 3 matches and gives RunPromptShowList.
  if (m_nRadio == m_radioIndices[0]) return;
  // The other choices by their own radio; the first radio is the stop choice's.
  for (int i = 1; i < 4; ++i) {
    if (m_radioIndices[i] != 0 && m_nRadio == m_radioIndices[i]) {
      choice = kIndexedChoices[i];
      return;
    }
  }
}

BOOL CRunPromptDlg::OnInitDialog() {
  for (int i = 0; i < 4; ++i) {
    CWnd* radio = GetDlgItem(static_cast<int>(kRadioIds[i]));
    if (!radio) continue;
    if (m_stringIds[i]) {
      CString text;
      text.LoadString(m_stringIds[i]);
      radio->SetWindowText(text);
    }
    // A radio without a text is disabled as well as hidden, so it cannot be chosen.
    radio->EnableWindow(m_stringIds[i] != 0);
    radio->ShowWindow(m_stringIds[i] ? SW_SHOW : SW_HIDE);
  }
  // Set before the base call, because CDialog::OnInitDialog pushes m_nRadio into the buttons
  // through DoDataExchange.
  m_nRadio = m_nChoice == RunPromptShowList ? m_radioIndices[3] : m_radioIndices[0];
  return CDialog::OnInitDialog();
}

void CRunPromptDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, static_cast<int>(kRadioIds[0]), m_nRadio);
  DDX_Check(pDX, static_cast<int>(kDontPromptId), m_bDontPrompt);
}

bool PromptBeforeRun(CQXSimMgrClient* client, bool resuming) {
  if (!client) return true;
  long free = 0, second = 0, third = 0, fourth = 0;
  // A simulation manager that cannot say what it runs does not hold the run up.
  if (client->GetSimulationState(&free, &second, &third, &fourth) != 0) return true;
  if (!NeedsPrompt(free, third, fourth, resuming)) return true;

  long promptFlag = 1;
  long choice = RunPromptStopAndRun;
  // If the stored choice cannot be read, the user is prompted with stop preselected.
  if (client->GetRunPromptChoice(&promptFlag, &choice) != 0) {
    promptFlag = 1;
    choice = RunPromptStopAndRun;
  }
  if (promptFlag != 0) {
    CRunPromptDlg dialog(AfxGetMainWnd());
    dialog.SetChoice(promptFlag, choice);
    // Cancelling the dialog keeps the run from starting.
    if (dialog.DoModal() != IDOK) return false;
    dialog.GetChoice(promptFlag, choice);
    // Stored so that, once the box is ticked, later runs skip the dialog and apply this choice
    // directly.
    client->SetRunPromptChoice(promptFlag, choice);
  }
  switch (choice) {
    case RunPromptShowList:
      client->ShowSimulationList();
      return false;
    case RunPromptPauseAndRun:
      client->PauseSimulation();
      return WaitForSimulationManager(client, kSimulationManagerWait, true);
    case RunPromptStopAndRun:
      client->StopSimulation();
      return WaitForSimulationManager(client, kSimulationManagerWait, false);
    case RunPromptRunAlongside:
      return true;
    default:
      return false;
  }
}

bool WaitForSimulationManager(CQXSimMgrClient* client, DWORD milliseconds, bool pause) {
  CCorvantManager* manager = GetActiveManager();
  // Without a main window or an active manager nothing can wait, and the run is not started.
  if (!AfxGetMainWnd() || !manager) return false;
  CWaitDlg wait(pause ? WaitSimulationPause : WaitSimulationStop, manager);
  wait.SetSimMgrClient(client);
  // Short limits only poll silently. For the 20000 ms run prompt, polling lasts 5000 ms and then
  // the modal dialog shows; cancelling it gives false.
  if (milliseconds <= kPromptSilentWait) return wait.Poll(milliseconds);
  if (wait.Poll(kPromptSilentWait)) return true;
  return wait.DoModal() != IDCANCEL;
}
