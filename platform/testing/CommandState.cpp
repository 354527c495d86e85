/*
 * Finds out what a command's update handler does to its item by running the update through the
 * target with a CCmdUI that records the Enable, SetCheck and SetText calls into a CommandState.
 */
#include "platform/testing/CommandState.h"

#include "platform/mfc/CmdUI.h"

namespace corvant::testing {

namespace {
class Recorder : public CCmdUI {
 public:
  void Enable(BOOL bOn) override {
    state.enabled = bOn != FALSE;
    CCmdUI::Enable(bOn);
  }
  void SetCheck(int nCheck) override { state.checked = nCheck; }
  // A null text is recorded as empty.
  void SetText(LPCTSTR lpszText) override { state.text = lpszText ? lpszText : ""; }

  CommandState state;
};
}  // namespace

CommandState UpdateCommand(CCmdTarget& target, UINT id, BOOL bDisableIfNoHandler) {
  Recorder recorder;
  // The ID picks the handler that DoUpdate routes to.
  recorder.m_nID = id;
  recorder.DoUpdate(&target, bDisableIfNoHandler);
  return recorder.state;
}

}  // namespace corvant::testing
