#pragma once
// Keyboard accelerator tables behind HACCEL handles: each entry turns a key
// with its modifiers into a command. TranslateAccelerator looks a key-down
// message up in a table and sends the command to a window as WM_COMMAND
// (notification code 1, as accelerators send it); the window's command
// routing then decides whether the command is enabled.
//
// Only virtual-key entries (FVIRTKEY) exist here: a table with a character
// entry is refused. The modifier state is read with GetKeyState when the
// message is translated, so Ctrl+O and Ctrl+Shift+O are different keys.

#include <string>
#include <string_view>

#include "platform/win32/WinDef.h"

struct MSG;

#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

struct ACCEL {
  BYTE fVirt = 0;
  WORD key = 0;
  WORD cmd = 0;
};
using LPACCEL = ACCEL*;

// A new table with a copy of the entries; null for no entries or an entry
// without FVIRTKEY. The caller destroys it.
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
// FALSE for a handle that is no (longer a) table. Handles are never reused,
// so destroying a table twice is harmless.
BOOL DestroyAcceleratorTable(HACCEL table);
// With a null buffer the number of entries; otherwise copies up to count
// entries and returns how many it copied. 0 for a handle that is no table.
int CopyAcceleratorTable(HACCEL table, LPACCEL entries, int count);
// For WM_KEYDOWN and WM_SYSKEYDOWN that match an entry of the table: sends
// WM_COMMAND with the entry's command to the window and returns nonzero.
// Any other message, a key without an entry, a null table or a window that
// is gone or disabled: 0, and the message goes on as it was.
int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg);

namespace corvant::platform {

// Reads a key as menus show it: modifiers "Ctrl", "Shift" and "Alt" joined
// to the key with "+" (any case), the key a letter, a digit, F1 to F24 or
// one of Del, Ins, Home, End, PgUp, PgDn, Up, Down, Left, Right, Esc,
// Enter, Tab, Backspace, Space (with the usual long spellings). The entry
// gets FVIRTKEY and the modifier flags; its command is left as it was.
// False for anything else.
bool ParseAcceleratorKey(std::string_view text, ACCEL& entry);
// The key of a virtual-key entry in the form ParseAcceleratorKey reads,
// modifiers in the order Ctrl, Shift, Alt ("Ctrl+Shift+F5").
std::string AcceleratorKeyText(const ACCEL& entry);

}  // namespace corvant::platform
