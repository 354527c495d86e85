/*
 * Emulates the common-controls drag list with two window properties on the list box: one marks it
 * as a drag list, the other flags a drag in progress. The list box's default handling passes input
 * to HandleDragListInput, which sends the parent DL_BEGINDRAG on a left click, DL_DRAGGING on each
 * move (the answer chooses the cursor), DL_DROPPED on release and DL_CANCELDRAG on Escape, a right
 * click or loss of the capture. LBItemFromPt maps screen points to items and scrolls at a
 * throttled rate.
 */
#include "platform/mfc/DragList.h"

#include <QCursor>
#include <QWidget>

#include "platform/mfc/MessageMap.h"
#include "platform/mfc/Wnd.h"
#include "platform/win32/InputState.h"
#include "platform/win32/InteractionService.h"
#include "platform/win32/Window.h"

namespace {

// Only a property's presence counts; it is set with the dummy handle value 1.
constexpr const char* kDragList = "CorvantDragList";
constexpr const char* kDragging = "CorvantDragging";
// Auto-scrolling steps at most this often, so that a held mouse does not race.
constexpr std::uint64_t kScrollPeriodMs = 200;

// This value is shared by every list on the thread, so two lists scrolling together share one
// throttle.
thread_local std::uint64_t t_lastScroll = 0;

bool IsDragging(HWND list) { return GetProp(list, kDragging) != nullptr; }

void SetDragging(HWND list, bool dragging) {
  if (dragging) {
    SetProp(list, kDragging, reinterpret_cast<HANDLE>(1));
  } else {
    RemoveProp(list, kDragging);
  }
}

// Without a parent the answer is 0, which refuses DL_BEGINDRAG. The info lives on the stack and is
// valid only during SendMessage.
LRESULT Notify(HWND list, UINT notification, POINT screen) {
  HWND parent = GetParent(list);
  if (!parent) return 0;
  DRAGLISTINFO info;
  info.uNotification = notification;
  info.hWnd = list;
  info.ptCursor = screen;
  return ::SendMessage(parent, corvant::mfc::DragListMessage(), static_cast<WPARAM>(GetDlgCtrlID(list)),
                       reinterpret_cast<LPARAM>(&info));
}

POINT ScreenPoint(HWND list, LPARAM lParam) {
  CPoint point = corvant::mfc::msgmap::PointFromLParam(lParam);
  ::ClientToScreen(list, &point);
  return point;
}

POINT CursorPoint() {
  const DWORD pos = GetMessagePos();
  // The SHORT casts keep negative screen coordinates, such as those of a monitor left of the
  // primary, negative.
  return POINT{static_cast<SHORT>(LOWORD(pos)), static_cast<SHORT>(HIWORD(pos))};
}

// DL_CURSORSET, or any other unknown answer, restores the widget's default cursor.
void ShowCursor(HWND list, LRESULT cursor) {
  CWnd* wnd = CWnd::FromHandlePermanent(list);
  QWidget* widget = wnd ? wnd->GetWidget() : nullptr;
  if (!widget) return;
  switch (cursor) {
    case DL_STOPCURSOR:
      widget->setCursor(Qt::ForbiddenCursor);
      break;
    case DL_COPYCURSOR:
      widget->setCursor(Qt::DragCopyCursor);
      break;
    case DL_MOVECURSOR:
      widget->setCursor(Qt::DragMoveCursor);
      break;
    default:
      widget->unsetCursor();
      break;
  }
}

// Ends the drag before the capture goes, so that losing it reads as no cancel.
void EndDrag(HWND list, UINT notification, POINT screen) {
  SetDragging(list, false);
  // The capture is released only when this list holds it, so a capture that another window has
  // taken is left alone.
  if (CWnd::GetCapture() && CWnd::GetCapture()->m_hWnd == list) CWnd::ReleaseCapture();
  ShowCursor(list, DL_CURSORSET);
  Notify(list, notification, screen);
}

}  // namespace

BOOL MakeDragList(HWND hLB) {
  if (!IsWindow(hLB)) return FALSE;
  return SetProp(hLB, kDragList, reinterpret_cast<HANDLE>(1));
}

int LBItemFromPt(HWND hLB, POINT pt, BOOL bAutoScroll) {
  if (!IsWindow(hLB)) return -1;
  ::ScreenToClient(hLB, &pt);
  RECT client;
  ::GetClientRect(hLB, &client);
  auto top = static_cast<int>(::SendMessage(hLB, LB_GETTOPINDEX, 0, 0));
  const bool inside = pt.x >= client.left && pt.x < client.right && pt.y >= client.top && pt.y < client.bottom;
  if (inside) {
    RECT item;
    // Items are walked from the top one until LB_GETITEMRECT fails past the last item. A point
    // inside the client but below the last item therefore gives -1 without scrolling.
    for (int index = top;; ++index) {
      if (::SendMessage(hLB, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) == LB_ERR) {
        return -1;
      }
      if (pt.x >= item.left && pt.x < item.right && pt.y >= item.top && pt.y < item.bottom) return index;
    }
  }
  if (!bAutoScroll || pt.x < client.left || pt.x >= client.right) return -1;
  const std::uint64_t now = corvant::platform::Interaction().TickCount();
  // The unsigned subtraction works because the tick count only grows.
  if (now - t_lastScroll < kScrollPeriodMs) return -1;
  t_lastScroll = now;
  top += pt.y < client.top ? -1 : 1;
  // At top index 0 a point above the list gives -1, and nothing scrolls.
  if (top >= 0) ::SendMessage(hLB, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
  return -1;
}

namespace corvant::mfc {

UINT DragListMessage() {
  // The message is registered once, on the first call.
  static const UINT message = RegisterWindowMessage(DRAGLISTMSGSTRING);
  return message;
}

bool HandleDragListInput(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!GetProp(list, kDragList)) return false;
  const bool dragging = IsDragging(list);
  switch (message) {
    case WM_LBUTTONDOWN:
      // The capture keeps mouse moves arriving while the pointer is outside the list. The return
      // of false lets the list box still handle the click.
      if (Notify(list, DL_BEGINDRAG, ScreenPoint(list, lParam))) {
        SetDragging(list, true);
        if (CWnd* wnd = CWnd::FromHandlePermanent(list)) wnd->SetCapture();
      }
      return false;
    case WM_MOUSEMOVE:
      if (!dragging) return false;
      ShowCursor(list, Notify(list, DL_DRAGGING, ScreenPoint(list, lParam)));
      return true;
    case WM_LBUTTONUP:
      // Returning false lets the list box finish its own button-up handling.
      if (dragging) EndDrag(list, DL_DROPPED, ScreenPoint(list, lParam));
      return false;
    case WM_RBUTTONDOWN:
      if (!dragging) return false;
      EndDrag(list, DL_CANCELDRAG, ScreenPoint(list, lParam));
      return true;
    case WM_KEYDOWN:
      if (!dragging || wParam != VK_ESCAPE) return false;
      EndDrag(list, DL_CANCELDRAG, CursorPoint());
      return true;
    case WM_CAPTURECHANGED:
      // Another window taking the capture mid-drag cancels it. EndDrag clears the flag first, so
      // its own release does not land here.
      if (dragging) EndDrag(list, DL_CANCELDRAG, CursorPoint());
      return false;
    default:
      return false;
  }
}

}  // namespace corvant::mfc
