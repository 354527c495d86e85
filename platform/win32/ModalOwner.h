#pragma once
// While a modal dialog, a message box or a file or print dialog is up, the
// top-level window that owns it is disabled, and enabled again when it ends.
// Code that gets work from outside (automation requests, timers) checks
// IsWindowEnabled on the main window to leave the user alone while a
// question is open.
//
// A modal that names no owner belongs to the innermost modal window still
// running on the calling thread, or else to the window the framework above
// names (its main window). Only what a modal disabled is enabled again, so
// nested modals unwind correctly and a window that was already disabled
// stays so.
//
// Only the window's state changes (WS_DISABLED, and WM_ENABLE to the window):
// the window that is up keeps input away from the others by its own
// modality, and the owner's contents are not greyed out underneath it.

#include "platform/win32/WinDef.h"

namespace corvant::platform {

// The owner of a modal that names none, on the calling thread; null for none.
using DefaultModalOwnerFinder = HWND (*)();
// Installed by the window framework; null removes it.
void SetDefaultModalOwnerFinder(DefaultModalOwnerFinder finder);

// The top-level window a modal asked for with that owner disables: the
// owner's top-level ancestor, or the default owner when it is null (or not a
// window). Null when there is none.
HWND ModalOwnerOf(HWND owner);

// Disables the owner of one modal for the scope's life. The modal's own
// window, when it has one, counts as the innermost modal of the thread while
// the scope lives, so modals opened from it without owner belong to it.
class ModalOwnerScope {
 public:
  ModalOwnerScope(HWND owner, HWND modalWindow);
  ~ModalOwnerScope();
  ModalOwnerScope(const ModalOwnerScope&) = delete;
  ModalOwnerScope& operator=(const ModalOwnerScope&) = delete;

 private:
  // The window this scope disabled; null when it found none enabled.
  HWND disabled_ = nullptr;
  HWND modalWindow_ = nullptr;
};

}  // namespace corvant::platform
