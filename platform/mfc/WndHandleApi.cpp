// The Win32 functions on window handles, for code that holds an HWND: each
// goes to the window's object. A window without one (made below the
// framework) only has what the window table keeps.

#include <QApplication>

#include "platform/mfc/WindowBridge.h"
#include "platform/mfc/WindowStyle.h"
#include "platform/mfc/Wnd.h"

namespace {

using corvant::mfc::SetStyleOf;
using corvant::mfc::StyleOf;

// Sets or clears style bits of a window without object; returns whether they were set.
bool SwapStyleBits(HWND hwnd, DWORD bits, bool set) {
  // The style is read once before it is changed, so the result reports the old state: hiding a
  // window whose style holds WS_VISIBLE clears the bit and returns true.
  DWORD style = StyleOf(hwnd);
  SetStyleOf(hwnd, set ? (style | bits) : (style & ~bits));
  return (style & bits) != 0;
}

}  // namespace

// A window with an object is shown through that object; one without only has its WS_VISIBLE bit
// changed, with no messages sent.
BOOL ShowWindow(HWND hwnd, int nCmdShow) {
  if (CWnd* wnd = CWnd::FromHandle(hwnd)) return wnd->ShowWindow(nCmdShow);
  // Every command other than SW_HIDE sets the bit, SW_MINIMIZE included; the result is whether the
  // window was visible before, and FALSE for a handle that is not a window.
  return IsWindow(hwnd) && SwapStyleBits(hwnd, WS_VISIBLE, nCmdShow != SW_HIDE);
}

BOOL IsWindowEnabled(HWND hwnd) { return IsWindow(hwnd) && !(StyleOf(hwnd) & WS_DISABLED); }

BOOL EnableWindow(HWND hwnd, BOOL bEnable) {
  if (CWnd* wnd = CWnd::FromHandle(hwnd)) return wnd->EnableWindow(bEnable);
  // The result is whether WS_DISABLED was set before, so enabling a disabled window returns TRUE.
  return IsWindow(hwnd) && SwapStyleBits(hwnd, WS_DISABLED, !bEnable);
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  // Null text is sent as an empty string, and the text goes through WM_SETTEXT so the window's own
  // handler takes part in the change.
  return IsWindow(hwnd) && SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int maxCount) {
  // A null buffer or a size of zero or less returns 0 before any message is sent.
  if (!buffer || maxCount <= 0) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

// This and the next helpers need an attached object; for a window without one they return FALSE
// and leave the output untouched.
BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  CWnd* wnd = CWnd::FromHandle(hwnd);
  if (!wnd || !rect) return FALSE;
  wnd->GetWindowRect(rect);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  CWnd* wnd = CWnd::FromHandle(hwnd);
  if (!wnd || !rect) return FALSE;
  wnd->GetClientRect(rect);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  CWnd* wnd = CWnd::FromHandle(hwnd);
  if (!wnd) return FALSE;
  wnd->MoveWindow(x, y, width, height, repaint);
  return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  CWnd* wnd = CWnd::FromHandle(hwnd);
  if (!wnd) return FALSE;
  CWnd* after = CWnd::FromHandle(insertAfter);
  // A handle with no object may be one of the special markers, which map to the static marker
  // objects; null (HWND_TOP) and any other handle pass null.
  if (!after) {
    after = insertAfter == HWND_BOTTOM     ? const_cast<CWnd*>(&CWnd::wndBottom)
            : insertAfter == HWND_TOPMOST  ? const_cast<CWnd*>(&CWnd::wndTopMost)
            : insertAfter == HWND_NOTOPMOST ? const_cast<CWnd*>(&CWnd::wndNoTopMost)
                                            : nullptr;
  }
  return wnd->SetWindowPos(after, x, y, cx, cy, flags);
}

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
  CWnd* wnd = CWnd::FromHandle(hwnd);
  if (!wnd) return FALSE;
  wnd->InvalidateRect(rect, erase);
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  CWnd* wnd = CWnd::FromHandle(hwnd);
  if (!wnd) return FALSE;
  wnd->UpdateWindow();
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  CWnd* wnd = CWnd::FromHandle(hwnd);
  if (!wnd || !point) return FALSE;
  wnd->ScreenToClient(point);
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  CWnd* wnd = CWnd::FromHandle(hwnd);
  if (!wnd || !point) return FALSE;
  wnd->ClientToScreen(point);
  return TRUE;
}

HWND SetFocus(HWND hwnd) {
  CWnd* wnd = CWnd::FromHandle(hwnd);
  // The handle that had focus before; null when hwnd has no object or no window had focus.
  CWnd* previous = wnd ? wnd->SetFocus() : nullptr;
  return previous ? previous->m_hWnd : nullptr;
}

HWND GetFocus() {
  CWnd* focus = CWnd::GetFocus();
  return focus ? focus->m_hWnd : nullptr;
}

HWND GetForegroundWindow() {
  const QWidget* active = QApplication::activeWindow();
  // The active Qt window is mapped back to its window handle.
  return active ? corvant::mfc::WindowBridge::WindowOf(active) : nullptr;
}
