#pragma once
// Key and cursor state. GetKeyState and GetCursorPos read one installed
// source: the widget layer installs one that follows the real keyboard and
// mouse, tests install a FixedInputState they set by hand. Without any, no
// key is down and the cursor is at (0, 0).

#include <mutex>
#include <set>

#include "platform/win32/WinDef.h"

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
#define VK_APPS 0x5D
#define VK_NUMPAD0 0x60
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_F24 0x87
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF

// High bit set (negative) while the key is down; low bit set while a toggle
// key (Caps Lock, Num Lock) is on.
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);
BOOL GetCursorPos(LPPOINT point);

namespace corvant::platform {

class InputStateSource {
 public:
  virtual ~InputStateSource() = default;
  virtual bool IsKeyDown(int virtualKey) = 0;
  virtual bool IsKeyToggled(int virtualKey) = 0;
  virtual POINT CursorPos() = 0;
};

// Installs a source (null: none) and returns the one it replaced; the caller
// keeps ownership.
InputStateSource* SetInputStateSource(InputStateSource* source);

// A source set by hand. VK_SHIFT, VK_CONTROL and VK_MENU count as down when
// either of their left or right keys is down.
class FixedInputState : public InputStateSource {
 public:
  void SetKeyDown(int virtualKey, bool down);
  void SetKeyToggled(int virtualKey, bool toggled);
  void SetCursorPos(POINT point);

  bool IsKeyDown(int virtualKey) override;
  bool IsKeyToggled(int virtualKey) override;
  POINT CursorPos() override;

 private:
  std::mutex mutex_;
  std::set<int> down_;
  std::set<int> toggled_;
  POINT cursor_;
};

// Installs a FixedInputState for its lifetime and restores the previous source.
class ScopedFixedInputState : public FixedInputState {
 public:
  ScopedFixedInputState() { previous_ = SetInputStateSource(this); }
  ~ScopedFixedInputState() override { SetInputStateSource(previous_); }
  ScopedFixedInputState(const ScopedFixedInputState&) = delete;
  ScopedFixedInputState& operator=(const ScopedFixedInputState&) = delete;

 private:
  InputStateSource* previous_ = nullptr;
};

}  // namespace corvant::platform
