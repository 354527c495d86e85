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
// A window that the framework shows for a command and that has no help id of
// its own (the print preview) asks for kCommandHelpBase plus the command's id.
inline constexpr int kCommandHelpBase = 0x10000;

// 0 when no window on the chain has either.
int HelpIdOfWindow(HWND hwnd);

// The help id F1 asks for: that of the window with the keyboard, or, when
// the keyboard is in none of the program's windows with a help id (it was
// in a cell editor that a refreshed grid took down, or is in a toolbar),
// that of the analysis window on top (its active view, else the window);
// 0 when there is neither.
int HelpIdForF1();

}  // namespace corvant::app
