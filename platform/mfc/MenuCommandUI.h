#pragma once
// The state of a menu's items as a window's command handlers decide it,
// asked for before the menu shows: the menu row's drop-downs and the popup
// menus a frame owns alike, so that an item reads the same wherever it is.

#include "platform/win32/WinDef.h"

class CMenu;
class CWnd;

namespace corvant::mfc {

// Sends WM_INITMENUPOPUP for the popup (at index in its parent) to the
// target, then runs the command update (CCmdUI) of each command item
// through the target's command routing: the handlers enable, check and
// label it, and an item that no handler updates is enabled exactly when its
// command has a handler. Sub-menus are left for when they open.
void UpdateMenuItems(CWnd* target, CMenu* popup, UINT index);

}  // namespace corvant::mfc
