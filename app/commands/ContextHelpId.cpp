#include "app/commands/ContextHelpId.h"

#include "platform/mfc/Dialog.h"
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

}  // namespace corvant::app
