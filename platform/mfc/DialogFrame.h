#pragma once
// What dialogs and property sheets share as top-level windows: their widget,
// the way their buttons are pressed, and the keys a dialog takes from its
// controls (Escape presses Cancel; Enter presses the focused push button or
// else the default button, unless the control takes Enter itself).

#include "platform/mfc/Wnd.h"

namespace corvant::mfc {

// A dialog window's widget: a child for WS_CHILD, else a dialog window.
QWidget* CreateDialogWidget(const CREATESTRUCT& cs, QWidget* parentWidget);

// Presses the window's button of that id as a user would: a click on the
// button (nothing for a disabled one), or the command alone when the window
// has no such button.
void PressButton(CWnd& window, int id);

// Enter, Escape and F1 pressed in the window or one of its controls; TRUE
// when the key was used. F1 is the window's Help command (ID_HELP), or the
// application's when the window has none.
BOOL TranslateDialogKey(CWnd& window, const MSG& msg, int defaultId);

}  // namespace corvant::mfc
