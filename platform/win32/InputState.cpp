/*
 * Answers the Win32 key-state and cursor queries from one InputStateSource held in an atomic
 * pointer, which each query function loads once per call. FixedInputState is a source set by hand:
 * its sets of down and toggled keys and its cursor point share one mutex. With no source
 * installed, every key reads as up and off and the cursor reads as (0, 0).
 */
#include "platform/win32/InputState.h"

#include <atomic>

namespace corvant::platform {

namespace {

std::atomic<InputStateSource*> g_source{nullptr};

// The generic Shift, Control and Alt keys stand for either of their pair.
bool Either(const std::set<int>& keys, int generic) {
  // Only these three generic keys map to a left/right pair; for any other key, the sided keys
  // included, this gives false.
  switch (generic) {
    case VK_SHIFT:
      return keys.count(VK_LSHIFT) || keys.count(VK_RSHIFT);
    case VK_CONTROL:
      return keys.count(VK_LCONTROL) || keys.count(VK_RCONTROL);
    case VK_MENU:
      return keys.count(VK_LMENU) || keys.count(VK_RMENU);
    default:
      return false;
  }
}

// Packs the answers the way GetKeyState reports them: Caps Lock held down while it is on gives
// 0x8000 | 0x0001 = 0x8001, whose high bit makes the SHORT negative.
SHORT KeyState(int virtualKey) {
  InputStateSource* source = g_source.load();
  if (!source) return 0;
  int state = 0;
  if (source->IsKeyDown(virtualKey)) state |= 0x8000;
  if (source->IsKeyToggled(virtualKey)) state |= 0x0001;
  return static_cast<SHORT>(state);
}

}  // namespace

InputStateSource* SetInputStateSource(InputStateSource* source) { return g_source.exchange(source); }

void FixedInputState::SetKeyDown(int virtualKey, bool down) {
  std::lock_guard lock(mutex_);
  if (down) {
    down_.insert(virtualKey);
  } else {
    down_.erase(virtualKey);
  }
}

void FixedInputState::SetKeyToggled(int virtualKey, bool toggled) {
  std::lock_guard lock(mutex_);
  if (toggled) {
    toggled_.insert(virtualKey);
  } else {
    toggled_.erase(virtualKey);
  }
}

void FixedInputState::SetCursorPos(POINT point) {
  std::lock_guard lock(mutex_);
  cursor_ = point;
}

bool FixedInputState::IsKeyDown(int virtualKey) {
  std::lock_guard lock(mutex_);
  return down_.count(virtualKey) > 0 || Either(down_, virtualKey);
}

bool FixedInputState::IsKeyToggled(int virtualKey) {
  std::lock_guard lock(mutex_);
  return toggled_.count(virtualKey) > 0;
}

POINT FixedInputState::CursorPos() {
  std::lock_guard lock(mutex_);
  return cursor_;
}

}  // namespace corvant::platform

SHORT GetKeyState(int virtualKey) { return corvant::platform::KeyState(virtualKey); }

SHORT GetAsyncKeyState(int virtualKey) { return corvant::platform::KeyState(virtualKey); }

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  corvant::platform::InputStateSource* source = corvant::platform::g_source.load();
  *point = source ? source->CursorPos() : POINT{};
  return TRUE;
}
