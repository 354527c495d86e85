// CWnd: the widget, geometry, visibility, focus and painting.

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/mfc/MessagePump.h"
#include "platform/mfc/QtRect.h"
#include "platform/mfc/WindowBridge.h"
#include "platform/mfc/WindowDC.h"
#include "platform/mfc/WindowStyle.h"
#include "platform/mfc/Wnd.h"
#include "platform/win32/Thread.h"

namespace {

// The styles that make a top-level window something to see.
constexpr DWORD kVisualStyles = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_SYSMENU;

// The capture is the calling thread's.
thread_local HWND t_capture = nullptr;

}  // namespace

using corvant::mfc::SetStyleOf;
using corvant::mfc::SizeTypeOf;
using corvant::mfc::StyleOf;
using corvant::mfc::ToQRect;
using corvant::mfc::ToRect;
using corvant::mfc::WindowBridge;

// ---------------------------------------------------------------------------
// The widget

QWidget* CWnd::GetWidget() const {
  WindowBridge* bridge = Bridge();
  return bridge ? bridge->Widget() : nullptr;
}

WindowBridge* CWnd::Bridge() const { return m_hWnd ? WindowBridge::Of(m_hWnd) : nullptr; }

bool CWnd::NeedsWidget(const CREATESTRUCT& cs) const {
  // Widgets are made only on the GUI thread and never for a message-only window. A child gets one
  // only when its parent has a bridge, and a top-level window only when it has at least one of
  // kVisualStyles: a plain WS_POPUP gets one, a style of zero does not.
  if (!corvant::mfc::IsGuiThread() || cs.hwndParent == HWND_MESSAGE) return false;
  if (static_cast<DWORD>(cs.style) & WS_CHILD) return WindowBridge::Of(cs.hwndParent) != nullptr;
  return (static_cast<DWORD>(cs.style) & kVisualStyles) != 0;
}

void CWnd::AttachWidget(const CREATESTRUCT& cs) {
  corvant::mfc::ServeGuiThreadQueue();
  bool child = static_cast<DWORD>(cs.style) & WS_CHILD;
  QWidget* parentWidget = nullptr;
  if (cs.hwndParent && cs.hwndParent != HWND_MESSAGE) {
    CWnd* parent = FromHandlePermanent(cs.hwndParent);
    WindowBridge* parentBridge = WindowBridge::Of(cs.hwndParent);
    // A parent known as a permanent CWnd supplies its child host; otherwise the parent's bridge
    // widget is used, and with neither the widget has no parent.
    parentWidget = parent ? parent->GetChildHost() : parentBridge ? parentBridge->Widget() : nullptr;
  }
  QWidget* widget = CreateWidget(cs, parentWidget);
  // A null widget from CreateWidget leaves the window without a bridge, so it runs on stored
  // geometry and style alone.
  if (!widget) return;
  if (!child && widget->windowType() == Qt::Widget) widget->setWindowFlags(widget->windowFlags() | Qt::Window);
  // A pop-up with neither caption nor frame (a splash picture) has no
  // decoration from the window manager either.
  const DWORD style = static_cast<DWORD>(cs.style);
  if (!child && (style & WS_POPUP) && !(style & (WS_CAPTION | WS_THICKFRAME | WS_DLGFRAME | WS_BORDER)))
    widget->setWindowFlags(widget->windowFlags() | Qt::FramelessWindowHint);
  widget->setGeometry(cs.x, cs.y, std::max(cs.cx, 0), std::max(cs.cy, 0));
  if (!child && cs.lpszName) widget->setWindowTitle(QString::fromUtf8(cs.lpszName));
  widget->setEnabled(!(static_cast<DWORD>(cs.style) & WS_DISABLED));
  // The widget starts hidden whatever WS_VISIBLE says, and becomes visible only through a later
  // call such as ShowWindow.
  widget->hide();
  // The bridge is registered last, so Bridge() and GetWidget() find nothing until the widget is
  // fully set up.
  corvant::platform::SetWindowExtension(m_hWnd, new WindowBridge(m_hWnd, widget));
}

QWidget* CWnd::CreateWidget(const CREATESTRUCT&, QWidget* parentWidget) {
  return WindowBridge::CreatePlainWidget(parentWidget);
}

QWidget* CWnd::GetChildHost() const { return GetWidget(); }

// ---------------------------------------------------------------------------
// Geometry

POINT CWnd::ClientOrigin() const {
  POINT origin;
  if (GetWidget()) {
    // With a widget, the origin is where its (0,0) lands on screen, read on the window's thread.
    RunOnWindowThread([&] {
      QPoint global = GetWidget()->mapToGlobal(QPoint(0, 0));
      origin = POINT{global.x(), global.y()};
    });
    return origin;
  }
  // Without a widget, the stored rect's top-left is added to the client origin of each WS_CHILD
  // ancestor in turn: a child stored at (10,20) under a parent whose origin is (100,50) sits at
  // (110,70). A parent with no permanent CWnd adds nothing.
  RECT rect = corvant::platform::GetStoredWindowRect(m_hWnd);
  origin = POINT{rect.left, rect.top};
  HWND parent = (StyleOf(m_hWnd) & WS_CHILD) ? ::GetParent(m_hWnd) : nullptr;
  if (CWnd* parentWnd = FromHandlePermanent(parent)) {
    POINT parentOrigin = parentWnd->ClientOrigin();
    origin.x += parentOrigin.x;
    origin.y += parentOrigin.y;
  }
  return origin;
}

RECT CWnd::PlacementRect() const {
  QWidget* widget = GetWidget();
  // The widget's geometry is relative to its parent widget, or to the screen for a top-level one;
  // without a widget the stored rect is used.
  if (!widget) return corvant::platform::GetStoredWindowRect(m_hWnd);
  RECT rect;
  RunOnWindowThread([&] { rect = ToRect(widget->geometry()); });
  return rect;
}

void CWnd::NotifyGeometry(const RECT* before) {
  if (WindowBridge* bridge = Bridge()) {
    bridge->ReportGeometry();
    return;
  }
  HWND hwnd = m_hWnd;
  RECT now = corvant::platform::GetStoredWindowRect(hwnd);
  int width = now.right - now.left;
  int height = now.bottom - now.top;
  // WM_SIZE goes out when there is no earlier rect or the size changed, and WM_MOVE when the
  // top-left changed. From {0,0,100,50} to {10,0,110,50} only WM_MOVE is sent, carrying (10,0).
  if (!before || before->right - before->left != width || before->bottom - before->top != height) {
    ::SendMessage(hwnd, WM_SIZE, SizeTypeOf(StyleOf(hwnd)), MAKELPARAM(width, height));
  }
  // The WM_SIZE handler may destroy the window, so the handle is checked before WM_MOVE.
  if (IsWindow(hwnd) && (!before || before->left != now.left || before->top != now.top)) {
    ::SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(now.left, now.top));
  }
}

void CWnd::ApplyWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  RECT before = PlacementRect();
  RECT after = before;
  // A move keeps the old width and height; a size then measures from the new left and top, with
  // negative extents clamped to zero. From {10,10,110,60} with x=50, y=5, cx=200, cy=-3 and no
  // flags, the result is {50,5,250,5}.
  if (!(flags & SWP_NOMOVE)) {
    after.right = x + (before.right - before.left);
    after.bottom = y + (before.bottom - before.top);
    after.left = x;
    after.top = y;
  }
  if (!(flags & SWP_NOSIZE)) {
    after.right = after.left + std::max(cx, 0);
    after.bottom = after.top + std::max(cy, 0);
  }
  QWidget* widget = GetWidget();
  if (widget) {
    widget->setGeometry(ToQRect(after));
  } else {
    corvant::platform::SetStoredWindowRect(m_hWnd, after);
  }
  // Z order changes both the stored child order and the widget stacking: HWND_BOTTOM lowers, a
  // window with a widget is stacked under, and anything else, HWND_TOP included, raises.
  if (!(flags & SWP_NOZORDER)) {
    corvant::platform::SetChildZOrder(m_hWnd, insertAfter);
    if (widget) {
      WindowBridge* other = WindowBridge::Of(insertAfter);
      if (insertAfter == HWND_BOTTOM) {
        widget->lower();
      } else if (other && other->Widget()) {
        widget->stackUnder(other->Widget());
      } else {
        widget->raise();
      }
    }
  }
  // ShowWindowHere is called directly because this already runs on the window's thread.
  if (flags & SWP_SHOWWINDOW) ShowWindowHere(SW_SHOWNA);
  if (flags & SWP_HIDEWINDOW) ShowWindowHere(SW_HIDE);
  // Show or hide may have destroyed the window, so notification needs a live handle; the rect from
  // before the change decides which of WM_SIZE and WM_MOVE follow.
  if (IsWindow(m_hWnd)) NotifyGeometry(&before);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  SetWindowPos(nullptr, x, y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  if (!IsWindow(m_hWnd)) return FALSE;
  // A null pWndInsertAfter means HWND_TOP, but SWP_NOZORDER in the flags skips reordering
  // altogether.
  HWND insertAfter = pWndInsertAfter ? pWndInsertAfter->m_hWnd : HWND_TOP;
  // The lambda captures the arguments by reference, so it relies on RunOnWindowThread finishing
  // before SetWindowPos returns.
  RunOnWindowThread([&] { ApplyWindowPos(insertAfter, x, y, cx, cy, nFlags); });
  return TRUE;
}

void CWnd::GetClientRect(LPRECT lpRect) const {
  RECT rect = PlacementRect();
  *lpRect = RECT{0, 0, rect.right - rect.left, rect.bottom - rect.top};
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
  RECT client;
  GetClientRect(&client);
  POINT origin = ClientOrigin();
  *lpRect = RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
  POINT origin = ClientOrigin();
  lpPoint->x += origin.x;
  lpPoint->y += origin.y;
}

void CWnd::ClientToScreen(LPRECT lpRect) const {
  POINT origin = ClientOrigin();
  lpRect->left += origin.x;
  lpRect->right += origin.x;
  lpRect->top += origin.y;
  lpRect->bottom += origin.y;
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
  POINT origin = ClientOrigin();
  lpPoint->x -= origin.x;
  lpPoint->y -= origin.y;
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
  POINT origin = ClientOrigin();
  lpRect->left -= origin.x;
  lpRect->right -= origin.x;
  lpRect->top -= origin.y;
  lpRect->bottom -= origin.y;
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const {
  if (!IsWindow(m_hWnd) || !lpwndpl) return FALSE;
  DWORD style = GetStyle();
  lpwndpl->flags = 0;
  // Hidden wins over everything, then maximized over minimized; a visible window with neither is
  // SW_SHOWNORMAL.
  lpwndpl->showCmd = !(style & WS_VISIBLE)      ? SW_HIDE
                     : (style & WS_MAXIMIZE)    ? SW_SHOWMAXIMIZED
                     : (style & WS_MINIMIZE)    ? SW_SHOWMINIMIZED
                                                : SW_SHOWNORMAL;
  lpwndpl->ptMinPosition = POINT{-1, -1};
  lpwndpl->ptMaxPosition = POINT{-1, -1};
  WindowBridge* bridge = Bridge();
  // While maximized or minimized, the normal rect is the one ShowWindowHere saved before the state
  // change; otherwise, or when none was saved, it is the current placement.
  lpwndpl->rcNormalPosition =
      bridge && bridge->normalRect && (style & (WS_MAXIMIZE | WS_MINIMIZE)) ? ToRect(*bridge->normalRect) : PlacementRect();
  return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) {
  if (!IsWindow(m_hWnd) || !lpwndpl) return FALSE;
  const RECT& normal = lpwndpl->rcNormalPosition;
  // Restoring first makes the move land on the normal geometry rather than the maximized or
  // minimized one; the show command is applied last.
  if (GetStyle() & (WS_MAXIMIZE | WS_MINIMIZE)) ShowWindow(SW_RESTORE);
  MoveWindow(&normal);
  ShowWindow(static_cast<int>(lpwndpl->showCmd));
  return TRUE;
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  RECT self;
  GetWindowRect(&self);
  CWnd* over = pAlternateOwner ? pAlternateOwner : GetParent();
  RECT area;
  // The area is the alternate owner's window rect, else the parent's, else the primary screen's
  // available geometry, else 1024x768. A 200x100 window over {0,0,1024,768} gets its top-left at
  // (412,334).
  if (over) {
    over->GetWindowRect(&area);
  } else {
    QScreen* screen = QGuiApplication::primaryScreen();
    area = screen ? ToRect(screen->availableGeometry()) : RECT{0, 0, 1024, 768};
  }
  POINT topLeft{(area.left + area.right - (self.right - self.left)) / 2,
                (area.top + area.bottom - (self.bottom - self.top)) / 2};
  // A child's position is wanted in its parent's client coordinates, so the screen point is
  // converted.
  if (GetStyle() & WS_CHILD) {
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&topLeft);
  }
  SetWindowPos(nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---------------------------------------------------------------------------
// Visibility and state

BOOL CWnd::ShowWindow(int nCmdShow) {
  if (!IsWindow(m_hWnd)) return FALSE;
  BOOL wasVisible = FALSE;
  RunOnWindowThread([&] { wasVisible = ShowWindowHere(nCmdShow); });
  return wasVisible;
}

BOOL CWnd::ShowWindowHere(int nCmdShow) {
  HWND hwnd = m_hWnd;
  DWORD style = StyleOf(hwnd);
  bool wasVisible = style & WS_VISIBLE;
  bool show = nCmdShow != SW_HIDE;
  // WM_SHOWWINDOW is sent only when visibility changes; its handler may destroy the window or
  // change the style, hence the check and the fresh read of the style.
  if (show != wasVisible) ::SendMessage(hwnd, WM_SHOWWINDOW, show, 0);
  if (!IsWindow(hwnd)) return wasVisible;
  style = StyleOf(hwnd);
  style = show ? (style | WS_VISIBLE) : (style & ~WS_VISIBLE);
  bool maximize = nCmdShow == SW_SHOWMAXIMIZED;
  // Maximize and restore clear WS_MINIMIZE, minimize and restore clear WS_MAXIMIZE, and then the
  // requested state is set; after one of these commands at most one of the two bits is set, while
  // other commands leave both as they were.
  bool minimize = nCmdShow == SW_MINIMIZE || nCmdShow == SW_SHOWMINIMIZED || nCmdShow == SW_SHOWMINNOACTIVE;
  bool restore = nCmdShow == SW_SHOWNORMAL || nCmdShow == SW_RESTORE;
  if (maximize || restore) style &= ~WS_MINIMIZE;
  if (minimize || restore) style &= ~WS_MAXIMIZE;
  if (maximize) style |= WS_MAXIMIZE;
  if (minimize) style |= WS_MINIMIZE;
  SetStyleOf(hwnd, style);
  if (WindowBridge* bridge = Bridge(); bridge && bridge->Widget()) {
    QWidget* widget = bridge->Widget();
    // The normal rect is saved only while the widget is neither maximized nor minimized, so it
    // keeps the last ordinary geometry.
    if (!widget->isMaximized() && !widget->isMinimized()) bridge->normalRect = widget->geometry();
    if (!show) {
      widget->hide();
    } else if (maximize) {
      widget->showMaximized();
    } else if (minimize) {
      widget->showMinimized();
    } else if (restore && (widget->isMaximized() || widget->isMinimized())) {
      widget->showNormal();
    } else {
      // The attribute is set or cleared on each plain show, so an earlier show without activation
      // does not carry over.
      widget->setAttribute(Qt::WA_ShowWithoutActivating,
                           nCmdShow == SW_SHOWNA || nCmdShow == SW_SHOWNOACTIVATE || nCmdShow == SW_SHOWMINNOACTIVE);
      widget->show();
    }
    if (show && widget->isWindow()) {
      // The windows a window owns stay above it, also when it is shown after them.
      for (QWidget* owned : widget->findChildren<QWidget*>())
        if (owned->isWindow() && owned->isVisible()) owned->raise();
    }
    if (IsWindow(hwnd)) bridge->ReportGeometry();
  }
  return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  // The walk goes up while windows are children and stops at the first top-level one, whose own
  // WS_VISIBLE counts but whose parent's does not: a visible child of a hidden dialog reads FALSE.
  for (HWND at = hwnd; at; at = GetParent(at)) {
    DWORD style = StyleOf(at);
    if (!(style & WS_VISIBLE)) return FALSE;
    if (!(style & WS_CHILD)) break;
  }
  return TRUE;
}

BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }

BOOL CWnd::EnableWindow(BOOL bEnable) {
  if (!IsWindow(m_hWnd)) return FALSE;
  BOOL wasDisabled = FALSE;
  RunOnWindowThread([&] {
    DWORD style = StyleOf(m_hWnd);
    wasDisabled = (style & WS_DISABLED) != 0;
    SetStyleOf(m_hWnd, bEnable ? (style & ~WS_DISABLED) : (style | WS_DISABLED));
    if (QWidget* widget = GetWidget()) widget->setEnabled(bEnable);
    // wasDisabled equal to bEnable means the state changes, and only then is WM_ENABLE sent: a
    // disabled window being enabled gets it, an enabled one being enabled does not.
    if (static_cast<bool>(wasDisabled) == static_cast<bool>(bEnable)) ::SendMessage(m_hWnd, WM_ENABLE, bEnable, 0);
  });
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return IsWindow(m_hWnd) && !(GetStyle() & WS_DISABLED); }

BOOL CWnd::IsIconic() const { return (GetStyle() & WS_MINIMIZE) != 0; }

BOOL CWnd::IsZoomed() const { return (GetStyle() & WS_MAXIMIZE) != 0; }

// ---------------------------------------------------------------------------
// Focus, capture and activation

CWnd* CWnd::SetFocus() {
  // This works only on the window's own thread; elsewhere, or for a dead handle, it returns null
  // without moving focus.
  if (!IsWindow(m_hWnd) || !IsOnWindowThread()) return nullptr;
  HWND previous = corvant::platform::GetThreadFocusWindow(GetCurrentThreadId());
  WindowBridge::MoveFocus(m_hWnd);
  if (QWidget* widget = GetWidget()) widget->setFocus(Qt::OtherFocusReason);
  return FromHandle(previous);
}

CWnd* CWnd::GetFocus() { return FromHandle(corvant::platform::GetThreadFocusWindow(GetCurrentThreadId())); }

CWnd* CWnd::SetCapture() {
  // Capture is per thread. The window that loses it gets WM_CAPTURECHANGED with the new holder in
  // lParam; setting it again on the same window sends nothing.
  HWND previous = std::exchange(t_capture, m_hWnd);
  if (previous && previous != m_hWnd) ::SendMessage(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(m_hWnd));
  return FromHandle(previous);
}

CWnd* CWnd::GetCapture() { return IsWindow(t_capture) ? FromHandle(t_capture) : nullptr; }

BOOL CWnd::ReleaseCapture() {
  HWND previous = std::exchange(t_capture, nullptr);
  // The capture is cleared in any case and TRUE returned; the former holder is told only while it
  // still exists.
  if (IsWindow(previous)) ::SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

BOOL CWnd::SetForegroundWindow() {
  QWidget* widget = GetWidget();
  // This needs a widget and the window's thread; it raises and activates the top-level widget that
  // contains this one.
  if (!widget || !IsOnWindowThread()) return FALSE;
  widget->window()->raise();
  widget->window()->activateWindow();
  return TRUE;
}

void CWnd::BringWindowToTop() {
  if (!IsWindow(m_hWnd)) return;
  RunOnWindowThread([&] {
    corvant::platform::SetChildZOrder(m_hWnd, HWND_TOP);
    if (QWidget* widget = GetWidget()) widget->raise();
  });
}

// ---------------------------------------------------------------------------
// Painting

void CWnd::Invalidate(BOOL bErase) { InvalidateRect(nullptr, bErase); }

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL) {
  // Windows without a widget are not repainted, and the erase flag is not read.
  if (!GetWidget()) return;
  RunOnWindowThread([&] {
    // The repaint covers the inversions drawn there outside painting.
    if (WindowBridge* bridge = Bridge()) bridge->ClearOverlay(lpRect);
    if (lpRect) {
      GetWidget()->update(ToQRect(*lpRect));
    } else {
      GetWidget()->update();
    }
  });
}

void CWnd::UpdateWindow() {
  WindowBridge* bridge = Bridge();
  if (!bridge || !bridge->Widget()) return;
  RunOnWindowThread([&] {
    // Painting is not re-entered from inside a paint.
    if (!bridge->paintRect && bridge->Widget()->isVisible()) bridge->Widget()->repaint();
  });
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, void*, UINT flags) {
  if (!IsWindow(m_hWnd)) return FALSE;
  // Only RDW_INVALIDATE and RDW_UPDATENOW are read; invalidation comes first so the immediate
  // update includes the new area.
  if (flags & RDW_INVALIDATE) InvalidateRect(lpRectUpdate, (flags & RDW_ERASE) != 0);
  if (flags & RDW_UPDATENOW) UpdateWindow();
  return TRUE;
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL) {
  WindowBridge* bridge = Bridge();
  RECT rect{};
  // paintRect is set only during a paint; otherwise the rect is empty and the result FALSE, as it
  // is for any zero-area rect.
  if (bridge && bridge->paintRect) rect = ToRect(*bridge->paintRect);
  if (lpRect) *lpRect = rect;
  return rect.right > rect.left && rect.bottom > rect.top;
}

void CWnd::SetRedraw(BOOL bRedraw) { SendMessage(WM_SETREDRAW, bRedraw, 0); }

// Each call allocates a new CClientDC, which ReleaseDC deletes, so every GetDC needs exactly one
// ReleaseDC.
CDC* CWnd::GetDC() { return new CClientDC(this); }

int CWnd::ReleaseDC(CDC* pDC) {
  delete pDC;
  return pDC ? 1 : 0;
}
