#pragma once
// Menus behind HMENU handles: ordered items, each a command with its text
// and state, a separator, or a sub-menu. A popup menu is shown through the
// interaction service (TrackPopupMenu), which answers with the chosen
// command; the owner then gets it as WM_COMMAND unless the caller asked for
// the command back.

#include <string>
#include <vector>

#include "platform/win32/WinDef.h"

#define MF_STRING 0x0000u
#define MF_ENABLED 0x0000u
#define MF_UNCHECKED 0x0000u
#define MF_BYCOMMAND 0x0000u
#define MF_GRAYED 0x0001u
#define MF_DISABLED 0x0002u
#define MF_CHECKED 0x0008u
#define MF_POPUP 0x0010u
#define MF_BYPOSITION 0x0400u
#define MF_SEPARATOR 0x0800u

#define TPM_LEFTALIGN 0x0000u
#define TPM_RIGHTBUTTON 0x0002u
#define TPM_NONOTIFY 0x0080u
#define TPM_RETURNCMD 0x0100u

namespace corvant::platform {

// One item as the interaction service shows it; a popup item (id 0) has
// items of its own.
struct PopupMenuItem {
  UINT id = 0;
  std::string text;
  bool separator = false;
  bool enabled = true;
  bool checked = false;
  std::vector<PopupMenuItem> items;
};

struct PopupMenuRequest {
  std::vector<PopupMenuItem> items;
  POINT at;  // screen position
  HWND owner = nullptr;
};

}  // namespace corvant::platform

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Also destroys its sub-menus.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// With MF_POPUP the id is the sub-menu's handle, which the menu then owns.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR newItem);
// Inserts before the item named by position (MF_BYPOSITION; a position at
// or past the end appends) or by command; with MF_POPUP as AppendMenu.
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
// As DeleteMenu, but a sub-menu is only taken out, not destroyed.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// -1 for a handle that is not a menu.
int GetMenuItemCount(HMENU menu);
// The item's command; -1 (as UINT) for a sub-menu or a position outside the menu, 0 for a separator.
UINT GetMenuItemID(HMENU menu, int position);
// The item's MF_* state bits (with MF_POPUP and its item count in the high
// byte for a sub-menu); -1 (as UINT) when there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Copies the item's text into the buffer, cut to size - 1; returns its length.
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
// Returns the previous MF_GRAYED / MF_DISABLED state, -1 (as UINT) when there is no such item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT enable);
UINT CheckMenuItem(HMENU menu, UINT item, UINT check);
HMENU GetSubMenu(HMENU menu, int position);
// Shows the popup menu through the interaction service. With TPM_RETURNCMD
// returns the chosen command (0: none); otherwise returns whether one was
// chosen and, unless TPM_NONOTIFY, sends it to the owner as WM_COMMAND.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, LPCRECT rect);
