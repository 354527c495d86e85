#include "platform/mfc/LockKeyState.h"

#include <QGuiApplication>
#include <QThread>

#include "platform/win32/InputState.h"

// Xlib's macros (None, Bool, True...) clash with Qt's names: its headers
// come after every Qt header.
#include <X11/XKBlib.h>

namespace corvant::mfc {

namespace {

// The name of the key's keyboard indicator, as X servers call them.
const char* IndicatorName(int virtualKey) {
  switch (virtualKey) {
    case VK_CAPITAL:
      return "Caps Lock";
    case VK_NUMLOCK:
      return "Num Lock";
    case VK_SCROLL:
      return "Scroll Lock";
    default:
      return nullptr;
  }
}

Display* GuiDisplay() {
  if (!qGuiApp || QThread::currentThread() != qGuiApp->thread()) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->display() : nullptr;
}

}  // namespace

std::optional<bool> DisplayLockKeyState(int virtualKey) {
  const char* name = IndicatorName(virtualKey);
  Display* display = name ? GuiDisplay() : nullptr;
  if (!display) return std::nullopt;
  const Atom indicator = XInternAtom(display, name, True);
  Bool on = False;
  if (indicator == None || !XkbGetNamedIndicator(display, indicator, nullptr, &on, nullptr, nullptr)) {
    return std::nullopt;
  }
  return on != False;
}

}  // namespace corvant::mfc
