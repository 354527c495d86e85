/*
 * Walks from a window up through its parents for a help id, where a window's context-help id beats
 * a dialog's template id on the same window. F1 starts from the keyboard focus and, failing that,
 * falls back to the main frame's active child frame.
 */
#include "app/commands/ContextHelpId.h"

#include "platform/mfc/Dialog.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinThread.h"
#include "platform/mfc/Wnd.h"
#include "platform/win32/Window.h"

namespace corvant::app {

int HelpIdOfWindow(HWND hwnd) {
  for (; hwnd; hwnd = ::GetParent(hwnd)) {
    if (const DWORD id = ::GetWindowContextHelpId(hwnd)) return static_cast<int>(id);
    if (const auto* dialog = dynamic_cast<const CDialog*>(CWnd::FromHandlePermanent(hwnd)); dialog && dialog->m_nIDHelp)
      return kDialogHelpBase + static_cast<int>(dialog->m_nIDHelp);
  }
  return 0;
}

int HelpIdForF1() {
  if (const int id = HelpIdOfWindow(::GetFocus())) return id;
  auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  CFrameWnd* frame = main ? main->GetActiveFrame() : nullptr;
  // A frame equal to the main frame means no child frame is active, so F1 asks for 0.
  if (!frame || frame == main) return 0;
  CView* view = frame->GetActiveView();
  // A hidden view gives way to its frame.
  return HelpIdOfWindow(view && view->IsWindowVisible() ? view->GetSafeHwnd() : frame->GetSafeHwnd());
}

}  // namespace corvant::app
