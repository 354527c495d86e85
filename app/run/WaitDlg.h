#pragma once
// The wait for an analysis to stop, or for the simulation manager to be
// free after a stop or pause request: polls every 500 ms, first silently
// and then as a modal wait that ends by itself once the wait is over, or
// with Cancel.
//
// The dialog window itself is not part of this program yet; the modal wait
// is run through the interaction service like any dialog: the desktop
// program polls between the messages it keeps serving until the analysis
// stopped, batch mode cancels at once, and tests press its buttons (Cancel,
// or any other id for one poll).

#include <string>

#include "platform/win32/ModalDialog.h"

class CCorvantManager;
class CQXSimMgrClient;

// What a wait waits for.
enum WaitMode : int {
  WaitAnalysisStop = 1,
  WaitSimulationStop = 2,
  WaitSimulationPause = 3,
};

class CWaitDlg : public corvant::platform::ModalDialog {
 public:
  static constexpr UINT kTemplateId = 3869;
  // "Waiting for the analysis to stop.  A large design may take some time."
  static constexpr UINT kStopTextId = 3785;
  // "Waiting for the analysis to pause.  A large design may take some time."
  static constexpr UINT kPauseTextId = 3786;
  static constexpr DWORD kPollPeriod = 500;

  CWaitDlg(WaitMode mode, CCorvantManager* manager);
  // The simulation manager a simulation stop or pause waits for.
  void SetSimMgrClient(CQXSimMgrClient* client) { client_ = client; }

  // Asks up to (time + 499) / 500 times, at least once, sleeping 500 ms
  // after each answer that it still runs; true as soon as it stopped. An
  // analysis stop needs the manager, a simulation stop or pause the manager
  // and the client.
  bool Poll(DWORD milliseconds);

  UINT TemplateId() const override { return kTemplateId; }
  std::string Caption() const override;
  void Press(int id) override;
  bool IsEnded() const override { return ended_; }
  int Result() const override { return result_; }
  int RunModalLoop() override;

 private:
  void End(int result);
  // One answer of what the wait waits for: true when it is over.
  bool IsOver();

  WaitMode mode_;
  CCorvantManager* manager_;
  CQXSimMgrClient* client_ = nullptr;
  bool ended_ = false;
  int result_ = 0;
};
