/*
 * Helpers the served objects share for their requests: a length check on client texts, the hidden
 * child window requests are posted to, and the test whether a request may run. CanRunRequest is
 * applied when a request leaves the queue, so the state at that moment decides.
 */
#include "app/automation/RequestWindow.h"

#include <cstring>

#include "platform/mfc/GuiLoop.h"
#include "platform/mfc/WinThread.h"

namespace corvant::app::automation {

namespace {
// A child with a border that is never shown.
constexpr DWORD kHiddenChildStyle = WS_CHILD | WS_BORDER;
}  // namespace

bool TextsFitLimit(std::initializer_list<const char*> texts) {
  for (const char* text : texts) {
    // A null text passes, and the limit is inclusive: a text of exactly 65536 characters fits.
    if (text && std::strlen(text) > kMaxTextArgument) return false;
  }
  return true;
}

bool CreateRequestWindow(CWnd& window, const char* windowName, UINT controlId) {
  CWnd* main = AfxGetMainWnd();
  if (!main || !main->GetSafeHwnd()) return false;
  const CRect none(0, 0, 0, 0);
  if (!window.Create(nullptr, windowName, kHiddenChildStyle, none, main, controlId)) return false;
  window.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
  return true;
}

bool IsMainWindowBlocked(const CWnd& main) { return !main.IsWindowEnabled() || corvant::mfc::HasModalLoop(); }

bool CanRunRequest(bool busy) {
  CWnd* main = AfxGetMainWnd();
  if (!main || !main->GetSafeHwnd()) return false;
  return !IsMainWindowBlocked(*main) && !busy;
}

}  // namespace corvant::app::automation
