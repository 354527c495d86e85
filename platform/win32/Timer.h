#pragma once
// Window and thread timers. A timer belongs to the thread that sets it and
// runs on the interaction service's clock (corvant::platform::Interaction()
// .TickCount()), so tests step time with their scripted clock. A due timer is
// seen when its thread looks at its queue while nothing else is posted
// (GetMessage, PeekMessage, the GUI thread's queue service): the thread then
// gets one WM_TIMER (wParam the timer id, lParam the callback or 0) and the
// timer is due again one period after that moment. Periods below 10 ms count
// as 10 ms, so a busy loop can never be flooded.

#include <cstdint>
#include <optional>

#include "platform/win32/WinDef.h"

#define USER_TIMER_MINIMUM 0x0000000Au

using TIMERPROC = void (*)(HWND hwnd, UINT message, UINT_PTR idEvent, DWORD time);

// For a window (of the calling thread) the id is the caller's and replaces a
// timer of the same window and id; without a window the result is a new id.
// 0 on failure (the window is not the calling thread's).
UINT_PTR SetTimer(HWND hwnd, UINT_PTR idEvent, UINT elapse, TIMERPROC callback);
// FALSE when no such timer of the calling thread exists.
BOOL KillTimer(HWND hwnd, UINT_PTR idEvent);

namespace corvant::platform {
// Milliseconds on the service clock until the calling thread's next timer is
// due (0 when one is due now); none when the thread has no timers.
std::optional<std::uint64_t> TimeUntilNextTimer();
}  // namespace corvant::platform
