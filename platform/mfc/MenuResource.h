#pragma once
// Menus kept as readable text in resources/menu/<id>.txt (resource type
// MENU). One item a line, nested by indentation (two blanks a level); "#"
// starts a comment line:
//
//   popup "&File"                         a sub-menu; the lines indented under it are its items
//     item 57601 "&Open...\tCtrl+O"       a command: its id and text (C escapes)
//     separator
//     item 57603 "&Save" grayed checked   optional states
//
// The top level of the menu holds the menu bar's items.

#include <string>
#include <string_view>

#include "platform/win32/WinDef.h"

namespace corvant::mfc {

// The menu the text describes (the caller destroys it), or null with
// "line <n>: <reason>" in error.
HMENU ParseMenuText(std::string_view text, std::string* error = nullptr);

}  // namespace corvant::mfc

// The menu of a MENU resource (the preferred resources first); null when
// there is none or it does not read.
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
