/*
 * Adapts a framework window to the interaction service's modal dialog, keeping its end and result
 * in a ModalState shared with EndModal. RunModal hands the adapter to the service, and EndModal
 * may come before, during or after the window's own modal loop; whichever records an end first
 * fixes the result.
 */
#include "platform/mfc/ModalRun.h"

#include <QWidget>

#include "platform/mfc/DialogFrame.h"
#include "platform/win32/InteractionService.h"
#include "platform/win32/ModalOwner.h"

namespace corvant::mfc {

std::string WindowModalRun::Caption() const {
  CString caption;
  window_.GetWindowText(caption);
  return caption.str();
}

void WindowModalRun::Press(int id) { PressButton(window_, id); }

HWND WindowModalRun::Owner() const { return ::GetWindow(window_.m_hWnd, GW_OWNER); }

int WindowModalRun::RunModalLoop() {
  // A run already ended, for example by EndModal while the window was being set up, returns its
  // result without showing the window.
  if (state_.ended) return state_.result;
  if (QWidget* widget = window_.GetWidget()) widget->setWindowModality(Qt::ApplicationModal);
  window_.ShowWindow(SW_SHOWNORMAL);
  const int result = window_.RunModalLoop(0);
  if (!state_.ended) {
    // The window went away without ending the run.
    state_.ended = true;
    state_.result = result;
  }
  return state_.result;
}

CWnd* ModalWindow(platform::ModalDialog& dialog) {
  auto* run = dynamic_cast<WindowModalRun*>(&dialog);
  return run ? &run->Object() : nullptr;
}

CWnd* ModalParentWindow(CWnd* parent) {
  return parent ? parent : CWnd::FromHandle(platform::ModalOwnerOf(nullptr));
}

int RunModal(CWnd& window, UINT templateId, ModalState& state) {
  WindowModalRun run(window, templateId, state);
  const int answer = platform::Interaction().DoModal(run);
  if (!state.ended) {
    state.ended = true;
    state.result = answer;
  }
  return state.result;
}

void EndModal(CWnd& window, ModalState& state, int result) {
  state.ended = true;
  state.result = result;
  // Only a running loop is left here; before the loop starts, the state alone makes RunModalLoop
  // return at once.
  if (window.ContinueModal()) window.EndModalLoop(result);
}

}  // namespace corvant::mfc
