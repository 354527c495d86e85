#pragma once
// The lock keys' state (Caps Lock, Num Lock, Scroll Lock) as the display
// server keeps it: right from the program's start, and after the keys were
// pressed while another program had the keyboard.

#include <optional>

namespace corvant::mfc {

// Whether the key's lock is on, from the X server's keyboard indicators;
// nothing when the key is no lock key, the application does not run on X11
// or the caller is not the GUI thread (the display connection is that
// thread's).
std::optional<bool> DisplayLockKeyState(int virtualKey);

}  // namespace corvant::mfc
