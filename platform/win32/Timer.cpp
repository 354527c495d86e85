#include "platform/win32/Timer.h"

#include "platform/win32/Thread.h"
#include "platform/win32/ThreadQueue.h"
#include "platform/win32/Window.h"

namespace {

// Timers belong to the thread of their window; a window of another thread
// cannot get one.
bool IsOwnWindowOrNone(HWND hwnd) {
  return !hwnd || GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId();
}

}  // namespace

UINT_PTR SetTimer(HWND hwnd, UINT_PTR idEvent, UINT elapse, TIMERPROC callback) {
  if (!IsOwnWindowOrNone(hwnd)) return 0;
  return corvant::platform::CurrentQueue()->SetTimer(hwnd, idEvent, elapse, callback);
}

BOOL KillTimer(HWND hwnd, UINT_PTR idEvent) {
  if (!IsOwnWindowOrNone(hwnd)) return FALSE;
  return corvant::platform::CurrentQueue()->KillTimer(hwnd, idEvent) ? TRUE : FALSE;
}

namespace corvant::platform {

std::optional<std::uint64_t> TimeUntilNextTimer() { return CurrentQueue()->TimeUntilNextTimer(); }

}  // namespace corvant::platform
