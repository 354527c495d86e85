#pragma once
// What the style bits the window table keeps say about a window, for code
// that holds a handle, whether or not the window has an object.

#include "platform/win32/Message.h"
#include "platform/win32/Window.h"

namespace corvant::mfc {

inline DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

inline void SetStyleOf(HWND hwnd, DWORD style) { SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style)); }

// The type WM_SIZE reports for a window of the style.
inline WPARAM SizeTypeOf(DWORD style) {
  if (style & WS_MAXIMIZE) return SIZE_MAXIMIZED;
  if (style & WS_MINIMIZE) return SIZE_MINIMIZED;
  return SIZE_RESTORED;
}

}  // namespace corvant::mfc
