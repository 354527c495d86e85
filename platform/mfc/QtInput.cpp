/*
 * Translates Qt key codes, buttons and modifiers into Win32 virtual keys and MK_ flags, and keeps
 * a mutex-guarded record of key, button, modifier and cursor state. The Note* calls fill that
 * record from widget events, and IsKeyDown, IsKeyToggled and CursorPos read it from any thread.
 * Shift, Control, Alt and the three mouse buttons are answered from the last modifier and button
 * sets; every other key comes from the set of keys noted down. GuiInputState hands out the one
 * shared instance.
 */
#include "platform/mfc/QtInput.h"

#include <unordered_map>

#include "platform/mfc/LockKeyState.h"
#include "platform/win32/Message.h"

namespace corvant::mfc {

// Letters, digits and F1 to F24 run in the same contiguous order in Qt and in virtual keys, so
// they map by offset: Qt::Key_C gives 'A' + 2, which is 'C'.
int VirtualKeyFromQt(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + (qtKey - Qt::Key_F1);
  // Built once, on the first call. Some Qt keys share one virtual key (Tab and Backtab, Return and
  // Enter, Plus and Equal); keys not listed give 0.
  static const std::unordered_map<int, int> keys = {
      {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},          {Qt::Key_Backtab, VK_TAB},
      {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},     {Qt::Key_Shift, VK_SHIFT},
      {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},         {Qt::Key_Pause, VK_PAUSE},
      {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE},    {Qt::Key_Space, VK_SPACE},
      {Qt::Key_PageUp, VK_PRIOR},     {Qt::Key_PageDown, VK_NEXT},    {Qt::Key_End, VK_END},
      {Qt::Key_Home, VK_HOME},        {Qt::Key_Left, VK_LEFT},        {Qt::Key_Up, VK_UP},
      {Qt::Key_Right, VK_RIGHT},      {Qt::Key_Down, VK_DOWN},        {Qt::Key_Print, VK_SNAPSHOT},
      {Qt::Key_Insert, VK_INSERT},    {Qt::Key_Delete, VK_DELETE},    {Qt::Key_Help, VK_HELP},
      {Qt::Key_Menu, VK_APPS},        {Qt::Key_NumLock, VK_NUMLOCK},  {Qt::Key_ScrollLock, VK_SCROLL},
      {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_OEM_PLUS},   {Qt::Key_Comma, VK_OEM_COMMA},
      {Qt::Key_Minus, VK_OEM_MINUS},  {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Slash, VK_OEM_2},
      {Qt::Key_Semicolon, VK_OEM_1},  {Qt::Key_Equal, VK_OEM_PLUS},
  };
  auto found = keys.find(qtKey);
  return found == keys.end() ? 0 : found->second;
}

// Alt has no MK_ flag, so only Shift and Control are carried over.
UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  UINT flags = 0;
  if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
  if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
  return flags;
}

void QtInputState::NoteKey(int virtualKey, bool down) {
  std::lock_guard lock(mutex_);
  if (down) {
    // A lock key switches its lock when it goes down, not while it repeats.
    const bool lockKey = virtualKey == VK_CAPITAL || virtualKey == VK_NUMLOCK || virtualKey == VK_SCROLL;
    // insert(...).second is true only when the key was not already held, so auto-repeat downs
    // change nothing. For a lock key, erase returning 0 means the lock was off, so the key is
    // inserted; returning 1 has already turned it off.
    if (keys_.insert(virtualKey).second && lockKey && !toggled_.erase(virtualKey)) toggled_.insert(virtualKey);
  } else {
    // Releasing a key that was never noted down leaves the set unchanged.
    keys_.erase(virtualKey);
  }
}

void QtInputState::NoteModifiers(Qt::KeyboardModifiers modifiers) {
  std::lock_guard lock(mutex_);
  modifiers_ = modifiers;
}

void QtInputState::NoteButtons(Qt::MouseButtons buttons) {
  std::lock_guard lock(mutex_);
  buttons_ = buttons;
}

void QtInputState::NoteCursor(const QPoint& screenPos) {
  std::lock_guard lock(mutex_);
  cursor_ = screenPos;
}

// The left and right variants are answered from the combined modifier, so VK_LSHIFT reads as down
// while either Shift is held.
bool QtInputState::IsKeyDown(int virtualKey) {
  std::lock_guard lock(mutex_);
  switch (virtualKey) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
      return modifiers_ & Qt::ShiftModifier;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
      return modifiers_ & Qt::ControlModifier;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
      return modifiers_ & Qt::AltModifier;
    case VK_LBUTTON:
      return buttons_ & Qt::LeftButton;
    case VK_RBUTTON:
      return buttons_ & Qt::RightButton;
    case VK_MBUTTON:
      return buttons_ & Qt::MiddleButton;
    default:
      return keys_.count(virtualKey) > 0;
  }
}

bool QtInputState::IsKeyToggled(int virtualKey) {
  // The display's own state when it tells it; what the keys the program saw
  // did to the locks otherwise.
  const std::optional<bool> shown = DisplayLockKeyState(virtualKey);
  std::lock_guard lock(mutex_);
  if (shown) {
    if (*shown) {
      toggled_.insert(virtualKey);
    } else {
      toggled_.erase(virtualKey);
    }
  }
  return toggled_.count(virtualKey) > 0;
}

POINT QtInputState::CursorPos() {
  std::lock_guard lock(mutex_);
  return POINT{cursor_.x(), cursor_.y()};
}

QtInputState& GuiInputState() {
  // Created on the first call and never destroyed, so the reference stays valid even for calls
  // made during static destruction.
  static auto* state = new QtInputState;
  return *state;
}

}  // namespace corvant::mfc
