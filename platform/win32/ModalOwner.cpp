#include "platform/win32/ModalOwner.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/win32/Message.h"
#include "platform/win32/Thread.h"
#include "platform/win32/Window.h"

namespace corvant::platform {

namespace {

std::atomic<DefaultModalOwnerFinder> g_defaultOwner{nullptr};

// The windows of the modals running on this thread, innermost last.
thread_local std::vector<HWND> t_modalWindows;

HWND DefaultOwner() {
  for (auto at = t_modalWindows.rbegin(); at != t_modalWindows.rend(); ++at) {
    if (IsWindow(*at)) return *at;
  }
  DefaultModalOwnerFinder finder = g_defaultOwner.load();
  return finder ? finder() : nullptr;
}

// WM_ENABLE as the system sends it. A window of another thread gets it
// queued, so a thread asking for a box never waits for the owner's thread.
void NotifyEnabled(HWND hwnd, BOOL enabled) {
  if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId()) {
    SendMessage(hwnd, WM_ENABLE, static_cast<WPARAM>(enabled), 0);
  } else {
    PostMessage(hwnd, WM_ENABLE, static_cast<WPARAM>(enabled), 0);
  }
}

}  // namespace

void SetDefaultModalOwnerFinder(DefaultModalOwnerFinder finder) { g_defaultOwner.store(finder); }

HWND ModalOwnerOf(HWND owner) {
  HWND start = IsWindow(owner) ? owner : DefaultOwner();
  return start ? TopLevelWindowOf(start) : nullptr;
}

ModalOwnerScope::ModalOwnerScope(HWND owner, HWND modalWindow) : modalWindow_(modalWindow) {
  HWND top = ModalOwnerOf(owner);
  DWORD before = 0;
  // The modal's own window is never its owner.
  if (top && top != modalWindow && ModifyWindowStyle(top, 0, WS_DISABLED, &before) && !(before & WS_DISABLED)) {
    disabled_ = top;
    NotifyEnabled(top, FALSE);
  }
  if (modalWindow_) t_modalWindows.push_back(modalWindow_);
}

ModalOwnerScope::~ModalOwnerScope() {
  if (modalWindow_) {
    auto own = std::find(t_modalWindows.rbegin(), t_modalWindows.rend(), modalWindow_);
    if (own != t_modalWindows.rend()) t_modalWindows.erase(std::next(own).base());
  }
  DWORD before = 0;
  if (disabled_ && ModifyWindowStyle(disabled_, WS_DISABLED, 0, &before) && (before & WS_DISABLED)) {
    NotifyEnabled(disabled_, TRUE);
  }
}

}  // namespace corvant::platform
