#pragma once
// A dialog or property sheet window run modally through the interaction
// service. The service answers it: the desktop program runs the window's
// modal loop, batch mode cancels it, tests press its buttons (see
// PressButton in DialogFrame.h).

#include <string>

#include "platform/mfc/Wnd.h"
#include "platform/win32/ModalDialog.h"

namespace corvant::mfc {

// What a modal window keeps of its run.
struct ModalState {
  bool active = false;  // between the start of DoModal and its return
  bool ended = false;
  int result = 0;
};

class WindowModalRun : public platform::ModalDialog {
 public:
  WindowModalRun(CWnd& window, UINT templateId, ModalState& state)
      : window_(window), templateId_(templateId), state_(state) {}

  UINT TemplateId() const override { return templateId_; }
  std::string Caption() const override;
  void Press(int id) override;
  bool IsEnded() const override { return state_.ended; }
  int Result() const override { return state_.result; }
  int RunModalLoop() override;
  HWND Owner() const override;
  HWND Window() const override { return window_.m_hWnd; }
  CWnd& Object() const { return window_; }

 private:
  CWnd& window_;
  UINT templateId_;
  ModalState& state_;
};

// The window a modal run is about (a CDialog or CPropertySheet, to be cast
// with DYNAMIC_DOWNCAST); null for a dialog that is not a framework window.
CWnd* ModalWindow(platform::ModalDialog& dialog);

// The window a modal dialog or sheet is created over: the parent it was
// given, or else the window that owns modals without owner (the innermost
// modal window of the thread, or the main window).
CWnd* ModalParentWindow(CWnd* parent);

// Runs the created window modally and returns its result; a service that
// answers without the window having ended it ends it with its answer.
int RunModal(CWnd& window, UINT templateId, ModalState& state);
// Ends the run with the result, leaving the modal loop if one runs.
void EndModal(CWnd& window, ModalState& state, int result);

}  // namespace corvant::mfc
