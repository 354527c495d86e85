#pragma once
// The tie between a window and its widget. The bridge owns the widget and
// watches its events: mouse, keys, wheel, size, move, focus, activation,
// paint and close become the window's WM_* messages, offered first to the
// thread's PreTranslateMessage. When the window's handler asks for the
// default handling of such a message (DefWindowProc), the widget's own
// handling of the event runs after the handler returns; otherwise the event
// stops at the window. The window's overlay goes on top of all painting,
// the widget's own and its viewport's included.

#include <QAbstractScrollArea>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/win32/Message.h"

namespace corvant::mfc {

class WindowOverlay;

class WindowBridge : public QObject {
 public:
  WindowBridge(HWND hwnd, QWidget* widget);
  ~WindowBridge() override;

  // The bridge of a window, or null for a widget-less one.
  static WindowBridge* Of(HWND hwnd);
  // The window of a widget or of its nearest ancestor that has one.
  static HWND WindowOf(const QWidget* widget);

  QWidget* Widget() const { return widget_; }
  HWND Window() const { return hwnd_; }

  // Ends the tie when the window is destroyed: the widget is hidden at once
  // and, with the bridge, deleted once the event loop has control again
  // (Qt may still be inside an event of the widget or of a child).
  void Release();

  // Makes the mouse input of a scroll area's viewport (the part of the
  // window that gets the mouse events Qt delivers) reach the window as its
  // messages, in the window's coordinates. A control's widget asks for it
  // when it is made, before its bridge exists.
  static void RouteViewportInput(QAbstractScrollArea* area);

  // The plain widget of a window whose class brings none: it keeps the mouse
  // and key events it gets, as a window does, instead of passing them on to
  // its parent.
  static QWidget* CreatePlainWidget(QWidget* parent);
  // Moves the calling thread's focus to hwnd (null: none), sending
  // WM_KILLFOCUS to the window that loses it and WM_SETFOCUS to hwnd.
  static void MoveFocus(HWND hwnd);
  // Reports the widget's geometry with WM_SIZE and WM_MOVE when it changed.
  void ReportGeometry();

  // Called by DefWindowProc: lets the widget handle the event behind the
  // message being delivered, if the message came from one.
  static void RequestDefault(HWND hwnd, UINT message);

  // The last geometry the widget had while neither maximized nor minimized.
  std::optional<QRect> normalRect;
  // Geometry last reported with WM_SIZE and WM_MOVE.
  std::optional<QSize> reportedSize;
  std::optional<QPoint> reportedPos;
  // While WM_PAINT is being delivered: the rectangle being painted.
  std::optional<QRect> paintRect;

  // The inversions drawn on the window outside its painting, painted over
  // every paint (see WindowOverlay.h).
  WindowOverlay& Overlay();
  // Drops the overlay's inversions within the area (all for null).
  void ClearOverlay(const RECT* area);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Paints the overlay on the widget or on a part of it that covers it (a
  // scroll area's viewport), in the window's coordinates.
  void PaintOverlay(QWidget* target);
  enum class Outcome { Taken, Handled, Default };
  // Offers the message to PreTranslateMessage (Taken when it keeps it), then
  // to the window (Default when its handler asked for the default handling).
  Outcome Deliver(UINT message, WPARAM wParam, LPARAM lParam, const QPoint& screenPos);
  // A mouse event of the widget or of its watched viewport, in the widget's coordinates.
  bool OnMouse(QEvent* event, QWidget* receiver);
  bool OnKey(QEvent* event);
  bool OnFocus(QEvent* event);
  bool OnPaint(QEvent* event);
  bool OnViewportPaint(QEvent* event);
  // Lets the target handle the event as if the bridge did not watch it (its
  // other watchers included), so that the bridge can act after it.
  void RunOwnHandling(QWidget* target, QEvent* event);

  HWND hwnd_;
  QPointer<QWidget> widget_;
  QPointer<QWidget> viewport_;  // watched too, for RouteViewportInput
  bool released_ = false;
  const QEvent* ownEvent_ = nullptr;  // while RunOwnHandling runs it
  std::unique_ptr<WindowOverlay> overlay_;
};

}  // namespace corvant::mfc
