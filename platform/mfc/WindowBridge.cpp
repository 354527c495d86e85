#include "platform/mfc/WindowBridge.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <memory>
#include <vector>

#include "platform/mfc/GuiLoop.h"
#include "platform/mfc/PainterSurface.h"
#include "platform/mfc/QtInput.h"
#include "platform/mfc/WinThread.h"
#include "platform/mfc/WindowOverlay.h"
#include "platform/mfc/WindowStyle.h"
#include "platform/win32/InteractionService.h"
#include "platform/win32/Thread.h"
#include "platform/win32/Window.h"

namespace corvant::mfc {

namespace {

const char* const kWindowProperty = "corvantWindow";
const char* const kViewportInputProperty = "corvantViewportInput";

// A message being delivered from a widget event, and whether the window's
// handler asked for the default handling.
struct Delivery {
  HWND hwnd;
  UINT message;
  bool defaultRequested = false;
};
thread_local std::vector<Delivery> t_deliveries;

// Calls the window's procedure with a message made from a widget event;
// true when its handler asked for the default handling.
bool CallWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  t_deliveries.push_back(Delivery{hwnd, message});
  platform::CallWindowProcedure(hwnd, message, wParam, lParam);
  bool useDefault = t_deliveries.back().defaultRequested;
  t_deliveries.pop_back();
  return useDefault;
}

// A window keeps the input it gets; it does not pass it to its parent.
class PlainWidget : public QWidget {
 public:
  explicit PlainWidget(QWidget* parent) : QWidget(parent) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
  void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
  void keyPressEvent(QKeyEvent* event) override { event->accept(); }
  void keyReleaseEvent(QKeyEvent* event) override { event->accept(); }
};

LPARAM PackPoint(const QPoint& point) { return MAKELPARAM(point.x(), point.y()); }

UINT MouseMessage(QEvent::Type type, Qt::MouseButton button) {
  int column = type == QEvent::MouseButtonPress ? 0 : type == QEvent::MouseButtonRelease ? 1 : 2;
  static const UINT left[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
  static const UINT right[] = {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
  static const UINT middle[] = {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
  switch (button) {
    case Qt::LeftButton:
      return left[column];
    case Qt::RightButton:
      return right[column];
    case Qt::MiddleButton:
      return middle[column];
    default:
      return 0;
  }
}

}  // namespace

WindowBridge::WindowBridge(HWND hwnd, QWidget* widget) : hwnd_(hwnd), widget_(widget) {
  widget->setProperty(kWindowProperty, QVariant::fromValue(reinterpret_cast<quintptr>(hwnd)));
  widget->setMouseTracking(true);
  widget->installEventFilter(this);
  auto* area = qobject_cast<QAbstractScrollArea*>(widget);
  if (area && area->property(kViewportInputProperty).toBool()) {
    viewport_ = area->viewport();
    viewport_->setMouseTracking(true);
    viewport_->installEventFilter(this);
  }
}

WindowBridge::~WindowBridge() = default;

WindowOverlay& WindowBridge::Overlay() {
  if (!overlay_) overlay_ = std::make_unique<WindowOverlay>();
  return *overlay_;
}

void WindowBridge::ClearOverlay(const RECT* area) {
  if (overlay_) overlay_->Clear(area);
}

void WindowBridge::PaintOverlay(QWidget* target) {
  if (!overlay_ || overlay_->IsEmpty() || !widget_ || !target || released_) return;
  auto painter = std::make_shared<QPainter>(target);
  painter->translate(-target->mapTo(widget_.data(), QPoint(0, 0)));
  PainterSurface surface(painter);
  overlay_->PaintOn(surface);
}

WindowBridge* WindowBridge::Of(HWND hwnd) {
  return hwnd ? static_cast<WindowBridge*>(platform::GetWindowExtension(hwnd)) : nullptr;
}

HWND WindowBridge::WindowOf(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    QVariant value = widget->property(kWindowProperty);
    if (value.isValid()) {
      auto hwnd = reinterpret_cast<HWND>(value.value<quintptr>());
      if (IsWindow(hwnd)) return hwnd;
    }
  }
  return nullptr;
}

void WindowBridge::RouteViewportInput(QAbstractScrollArea* area) { area->setProperty(kViewportInputProperty, true); }

QWidget* WindowBridge::CreatePlainWidget(QWidget* parent) { return new PlainWidget(parent); }

void WindowBridge::Release() {
  if (released_) return;
  released_ = true;
  platform::SetWindowExtension(hwnd_, nullptr);
  if (viewport_) viewport_->removeEventFilter(this);
  if (widget_) {
    widget_->removeEventFilter(this);
    widget_->setProperty(kWindowProperty, QVariant());
    widget_->hide();
  }
  // Qt may be delivering an event to the widget or to one of its children
  // (a menu of the window's menu row whose item closed the window), from
  // anywhere up the stack: the widget and its bridge go once the event
  // loop has control again.
  if (widget_) widget_->deleteLater();
  deleteLater();
}

void WindowBridge::RequestDefault(HWND hwnd, UINT message) {
  if (t_deliveries.empty()) return;
  Delivery& delivery = t_deliveries.back();
  if (delivery.hwnd == hwnd && delivery.message == message) delivery.defaultRequested = true;
}

void WindowBridge::MoveFocus(HWND hwnd) {
  DWORD thread = GetCurrentThreadId();
  HWND previous = platform::GetThreadFocusWindow(thread);
  if (previous == hwnd) return;
  platform::SetThreadFocusWindow(thread, hwnd);
  if (IsWindow(previous)) ::SendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (IsWindow(hwnd) && platform::GetThreadFocusWindow(thread) == hwnd) {
    ::SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  }
}

void WindowBridge::ReportGeometry() {
  if (!widget_ || released_) return;
  HWND hwnd = hwnd_;
  QSize size = widget_->size();
  QPoint pos = widget_->geometry().topLeft();
  if (!widget_->isMaximized() && !widget_->isMinimized()) normalRect = widget_->geometry();
  if (reportedSize != size) {
    reportedSize = size;
    ::SendMessage(hwnd, WM_SIZE, SizeTypeOf(StyleOf(hwnd)), MAKELPARAM(size.width(), size.height()));
  }
  if (!released_ && reportedPos != pos) {
    reportedPos = pos;
    ::SendMessage(hwnd, WM_MOVE, 0, PackPoint(pos));
  }
}

WindowBridge::Outcome WindowBridge::Deliver(UINT message, WPARAM wParam, LPARAM lParam, const QPoint& screenPos) {
  NoteGuiActivity();
  MSG msg;
  msg.hwnd = hwnd_;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = static_cast<DWORD>(platform::Interaction().TickCount());
  msg.pt = POINT{screenPos.x(), screenPos.y()};
  platform::SetCurrentMessageInfo(msg.time, msg.pt);
  if (AfxPreTranslateMessage(&msg)) return Outcome::Taken;
  return CallWindow(msg.hwnd, msg.message, msg.wParam, msg.lParam) ? Outcome::Default : Outcome::Handled;
}

bool WindowBridge::OnMouse(QEvent* event, QWidget* receiver) {
  auto* mouse = static_cast<QMouseEvent*>(event);
  QPoint local = receiver->mapTo(widget_, mouse->position().toPoint());
  QPoint global = mouse->globalPosition().toPoint();
  GuiInputState().NoteButtons(mouse->buttons());
  GuiInputState().NoteModifiers(mouse->modifiers());
  GuiInputState().NoteCursor(global);
  UINT message = event->type() == QEvent::MouseMove ? WM_MOUSEMOVE : MouseMessage(event->type(), mouse->button());
  if (message == 0) return false;
  if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseMove) {
    // A click first asks the window whether it activates, and may be eaten.
    const HWND top = platform::TopLevelWindowOf(hwnd_);
    LRESULT activate =
        ::SendMessage(hwnd_, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top), MAKELPARAM(HTCLIENT, message));
    if (activate == MA_ACTIVATEANDEAT || activate == MA_NOACTIVATEANDEAT || released_) return true;
  }
  return Deliver(message, MouseKeyFlags(mouse->buttons(), mouse->modifiers()), PackPoint(local), global) !=
         Outcome::Default;
}

bool WindowBridge::OnKey(QEvent* event) {
  auto* key = static_cast<QKeyEvent*>(event);
  bool down = event->type() == QEvent::KeyPress;
  int virtualKey = VirtualKeyFromQt(key->key());
  GuiInputState().NoteModifiers(key->modifiers());
  if (virtualKey) GuiInputState().NoteKey(virtualKey, down);
  bool alt = (key->modifiers() & Qt::AltModifier) && !(key->modifiers() & Qt::ControlModifier);
  // Repeat count in the low word; bit 30 of the flags word: the key was down before.
  LPARAM flags = MAKELPARAM(1, (key->isAutoRepeat() ? 0x4000 : 0) | (down ? 0 : 0xC000));
  HWND hwnd = hwnd_;
  Outcome outcome = Outcome::Default;
  if (virtualKey) {
    UINT message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    outcome = Deliver(message, static_cast<WPARAM>(virtualKey), flags, QCursor::pos());
  }
  // A key that makes a character also arrives as WM_CHAR, whose handling
  // then decides whether the widget gets the key. The Delete key makes none,
  // though the X server hands it over with the DEL character: a grid would
  // take that for typing and start editing a cell with it.
  const QString text = key->key() == Qt::Key_Delete ? QString() : key->text();
  if (down && outcome != Outcome::Taken && !text.isEmpty() && !released_ && IsWindow(hwnd)) {
    outcome = Deliver(alt ? WM_SYSCHAR : WM_CHAR, text.at(0).unicode(), flags, QCursor::pos());
  }
  return outcome != Outcome::Default;
}

bool WindowBridge::OnFocus(QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    MoveFocus(hwnd_);
  } else if (platform::GetThreadFocusWindow(GetCurrentThreadId()) == hwnd_) {
    // Focus left this window: to another window, whose own FocusIn may come
    // later, or out of every window.
    MoveFocus(WindowOf(QApplication::focusWidget()));
  }
  return false;
}

bool WindowBridge::OnPaint(QEvent* event) {
  paintRect = static_cast<QPaintEvent*>(event)->rect();
  bool useDefault = CallWindow(hwnd_, WM_PAINT, 0, 0);
  paintRect.reset();
  if (useDefault && widget_) RunOwnHandling(widget_, event);
  PaintOverlay(widget_);
  return true;
}

bool WindowBridge::OnViewportPaint(QEvent* event) {
  RunOwnHandling(viewport_, event);
  PaintOverlay(viewport_);
  return true;
}

void WindowBridge::RunOwnHandling(QWidget* target, QEvent* event) {
  ownEvent_ = event;
  QCoreApplication::sendEvent(target, event);
  ownEvent_ = nullptr;
}

bool WindowBridge::eventFilter(QObject* watched, QEvent* event) {
  if (released_ || event == ownEvent_) return false;
  if (watched == viewport_ && viewport_) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        return OnMouse(event, viewport_);
      case QEvent::ContextMenu:
        // The window asks for its menu when the right button comes up.
        return static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse;
      case QEvent::Paint:
        return OnViewportPaint(event);
      default:
        return false;
    }
  }
  if (watched != widget_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      return OnMouse(event, widget_);
    case QEvent::Wheel: {
      auto* wheel = static_cast<QWheelEvent*>(event);
      QPoint global = wheel->globalPosition().toPoint();
      WPARAM wParam = MAKEWPARAM(MouseKeyFlags(wheel->buttons(), wheel->modifiers()), wheel->angleDelta().y());
      return Deliver(WM_MOUSEWHEEL, wParam, PackPoint(global), global) != Outcome::Default;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return OnKey(event);
    case QEvent::ContextMenu: {
      // A right click asks for its menu when the button comes up (WM_RBUTTONUP).
      auto* menu = static_cast<QContextMenuEvent*>(event);
      if (menu->reason() == QContextMenuEvent::Mouse) return true;
      ::SendMessage(hwnd_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd_), -1);
      return true;
    }
    case QEvent::Resize:
    case QEvent::Move:
      ReportGeometry();
      return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      return OnFocus(event);
    case QEvent::WindowStateChange: {
      // The user may maximize or restore a window; its style follows.
      DWORD style = StyleOf(hwnd_) & ~(WS_MAXIMIZE | WS_MINIMIZE);
      if (widget_->isMaximized()) style |= WS_MAXIMIZE;
      if (widget_->isMinimized()) style |= WS_MINIMIZE;
      SetStyleOf(hwnd_, style);
      return false;
    }
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      if (widget_->isWindow()) {
        NoteGuiActivity();
        ::SendMessage(hwnd_, WM_ACTIVATE, event->type() == QEvent::WindowActivate ? WA_ACTIVE : WA_INACTIVE, 0);
      }
      return false;
    case QEvent::Paint:
      return OnPaint(event);
    case QEvent::Close: {
      // The window decides: WM_CLOSE's default handling destroys it.
      event->ignore();
      ::SendMessage(hwnd_, WM_CLOSE, 0, 0);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace corvant::mfc
