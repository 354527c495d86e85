#pragma once
// The modal box shown while the program waits: for its own analysis to stop
// (the manager's current analysis no longer runs), or for the simulation
// manager to finish a stop or pause it was asked for (it reports itself
// free). Every 500 ms the dialog asks once; it ends with IDOK when the
// awaited state was reached and with IDCANCEL when the user gives up. A
// request already sent is not withdrawn by Cancel.
//
// The caller sets the mode and the one pointer that mode uses, then shows
// the dialog or calls Poll on its own.

#include "app/run/SimulationStateSource.h"
#include "platform/mfc/Dialog.h"

class CCorvantManager;

// What a wait waits for.
enum WaitMode : int {
  WaitAnalysisStop = 1,
  WaitSimulationStop = 2,
  WaitSimulationPause = 3,
};

class CWaitDlg : public CDialog {
  DECLARE_DYNAMIC(CWaitDlg)

 public:
  static constexpr UINT kTemplateId = 3869;
  static constexpr int kTextId = 4025;
  // "Waiting for the analysis to stop.  A large design may take some time."
  static constexpr UINT kStopTextId = 3785;
  // "Waiting for the analysis to pause.  A large design may take some time."
  static constexpr UINT kPauseTextId = 3786;
  static constexpr DWORD kPollPeriod = 500;
  static constexpr UINT_PTR kPollTimer = 1;

  CWaitDlg();
  CWaitDlg(WaitMode mode, CCorvantManager* manager);
  // The simulation manager a simulation stop or pause waits for.
  void SetSimMgrClient(CSimulationStateSource* client) { m_pSimMgrClient = client; }

  // Asks up to (time + 499) / 500 times, at least once, sleeping 500 ms
  // after each answer that the state was not reached yet; true as soon as it
  // was. False at once for an unknown mode or without the mode's pointer.
  bool Poll(DWORD milliseconds);

  const CString& GetMessageText() const { return m_strMessage; }

  BOOL OnInitDialog() override;

  CString m_strMessage;
  int m_nMode = 0;
  CSimulationStateSource* m_pSimMgrClient = nullptr;  // modes 2 and 3, not owned
  CCorvantManager* m_pManager = nullptr;  // mode 1, not owned

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Enter asks at once instead of ending the wait.
  void OnOK() override;
  afx_msg void OnTimer(UINT_PTR nIDEvent);

 private:
  // One question: true when the awaited state was reached.
  bool Reached();
  void PollNow();

  DECLARE_MESSAGE_MAP()
};
