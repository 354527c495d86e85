#pragma once
// Shows a menu (HMENU) in a Qt menu bar. Choosing an item sends WM_COMMAND
// to the target window. Before a sub-menu opens, the target gets
// WM_INITMENUPOPUP and every item its command update (CCmdUI, items without
// a handler disabled); the sub-menu then shows the menu as it is now. While
// a drop-down is open, the item under the mouse reaches the target as
// WM_MENUSELECT, and its closing as WM_MENUSELECT with the flags 0xFFFF
// and no menu.

#include <QImage>
#include <functional>

#include "platform/win32/WinDef.h"

class QMenuBar;

namespace corvant::toolkit {

// The image beside a command's item; a null image for none.
using MenuImageSource = std::function<QImage(UINT id)>;

void ShowMenuInBar(QMenuBar* bar, HMENU menu, HWND target, MenuImageSource images);

}  // namespace corvant::toolkit
