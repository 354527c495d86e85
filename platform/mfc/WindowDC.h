#pragma once
// Device contexts of a window. CPaintDC paints on the window's widget while
// the window handles WM_PAINT. CClientDC and CWindowDC paint on the widget
// too when the window is painting; at any other time the toolkit cannot draw
// on a widget, so they measure text in the window's terms and keep only
// their inversions (drag feedback) in the window's overlay, which is painted
// over the window (WindowOverlay.h); other drawing belongs in OnPaint, after
// an Invalidate.

#include "platform/mfc/DC.h"

class CWnd;

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;
  RECT rcPaint;  // the part of the client area being painted
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd);

 protected:
  // Paints on the window's widget when it is painting now; returns whether it does.
  bool AttachToPaintingWindow(CWnd* wnd);
  // Draws the inversions into the window's overlay.
  void AttachToOverlay(CWnd* wnd);
};

class CWindowDC : public CClientDC {
 public:
  explicit CWindowDC(CWnd* wnd) : CClientDC(wnd) {}
};

// A client-area context of the window, to be given back with ReleaseDC.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);

class CPaintDC : public CClientDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  PAINTSTRUCT m_ps;
};
