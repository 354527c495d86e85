#pragma once
// The help id of a window as F1 and the Help buttons ask for it: from the
// window up through its parents, the first window with a context-help id,
// or the first dialog (a property page among them) with a template id,
// whichever comes first; a dialog asks for kDialogHelpBase plus its
// template's id, so that a dialog's id never reads as a window's. A control
// inside a page thus asks for the page's topic, not for the topic of the
// window that opened the dialog.

#include "platform/win32/WinDef.h"

namespace corvant::app {

inline constexpr int kDialogHelpBase = 0x20000;

// 0 when no window on the chain has either.
int HelpIdOfWindow(HWND hwnd);

}  // namespace corvant::app
