#pragma once
// Keyboard and mouse state as the widget layer sees it: Qt keys as virtual
// keys, mouse-message flags, and the input state source that GetKeyState
// and GetCursorPos read while the Qt application serves the GUI thread.

#include <Qt>
#include <QPoint>
#include <mutex>
#include <set>

#include "platform/win32/InputState.h"

namespace corvant::mfc {

// The virtual key of a Qt key; 0 for keys without one.
int VirtualKeyFromQt(int qtKey);
// MK_* flags for mouse messages.
UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// Follows the key, button and cursor state of the events the widgets get;
// readable from any thread. The locks (Caps Lock, Num Lock, Scroll Lock)
// follow the display server where it tells them, and the lock keys the
// widgets got otherwise.
class QtInputState : public platform::InputStateSource {
 public:
  void NoteKey(int virtualKey, bool down);
  void NoteModifiers(Qt::KeyboardModifiers modifiers);
  void NoteButtons(Qt::MouseButtons buttons);
  void NoteCursor(const QPoint& screenPos);

  bool IsKeyDown(int virtualKey) override;
  bool IsKeyToggled(int virtualKey) override;
  POINT CursorPos() override;

 private:
  std::mutex mutex_;
  std::set<int> keys_;
  std::set<int> toggled_;  // the lock keys whose lock is on
  Qt::KeyboardModifiers modifiers_;
  Qt::MouseButtons buttons_;
  QPoint cursor_;
};

QtInputState& GuiInputState();

}  // namespace corvant::mfc
