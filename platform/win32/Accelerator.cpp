/*
 * Accelerator tables live in one process-wide map from serial-number handles to copies of their
 * ACCEL entries, guarded by one mutex. TranslateAccelerator matches a key-down message's virtual
 * key and the live modifier state against a table. On a match it sends the entry's command as
 * WM_COMMAND, after releasing the lock. ParseAcceleratorKey and AcceleratorKeyText convert between
 * entries and text such as "Ctrl+Shift+F5", sharing one table of key names.
 */
#include "platform/win32/Accelerator.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <vector>

#include "platform/win32/InputState.h"
#include "platform/win32/Message.h"
#include "platform/win32/Window.h"

namespace {

// Tables may be made on any thread; the handle is a serial number, never a
// freed address, so a stale handle can never name a newer table.
std::mutex tableMutex;
// Only incremented under tableMutex; starting from 0, the first handle is 1, so no table handle is
// ever null.
std::uintptr_t lastHandle = 0;
// A function-local static, so the map exists before the first use from any thread; every access
// below holds tableMutex.
std::map<HACCEL, std::vector<ACCEL>>& Tables() {
  static std::map<HACCEL, std::vector<ACCEL>> tables;
  return tables;
}

// Matching compares only these bits, so FVIRTKEY and FNOINVERT never affect which entry fires.
constexpr BYTE kModifierFlags = FSHIFT | FCONTROL | FALT;

struct KeyName {
  const char* name;
  int virtualKey;
};

// The first spelling of a key is the one AcceleratorKeyText writes.
constexpr KeyName kKeyNames[] = {
    {"Del", VK_DELETE},    {"Delete", VK_DELETE}, {"Ins", VK_INSERT},    {"Insert", VK_INSERT}, {"Home", VK_HOME},
    {"End", VK_END},       {"PgUp", VK_PRIOR},    {"PageUp", VK_PRIOR},  {"PgDn", VK_NEXT},     {"PageDown", VK_NEXT},
    {"Up", VK_UP},         {"Down", VK_DOWN},     {"Left", VK_LEFT},     {"Right", VK_RIGHT},   {"Esc", VK_ESCAPE},
    {"Escape", VK_ESCAPE}, {"Enter", VK_RETURN},  {"Return", VK_RETURN}, {"Tab", VK_TAB},       {"Backspace", VK_BACK},
    {"Space", VK_SPACE},
};
// Function keys F1 to F24 are accepted and written.
constexpr int kFunctionKeys = 24;

// Compares without regard to case. Each char goes through unsigned char before tolower, so bytes
// above 127 are not passed as negative values.
bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The virtual key of a key's name; 0 for none.
int VirtualKeyOf(std::string_view name) {
  // A single character must be a letter or a digit; it is upper-cased, so "o" gives 'O'. Any other
  // single character, such as "+", gives 0.
  if (name.size() == 1) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    return 0;
  }
  for (const KeyName& key : kKeyNames)
    if (SameWord(name, key.name)) return key.virtualKey;
  // Reads "F" or "f" followed by digits.
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    int number = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
      // Stops once the number passes 24, before multiplying, so long digit strings cannot
      // overflow. "F250" fails at the third digit because 25 > 24.
      if (!std::isdigit(static_cast<unsigned char>(name[i])) || number > kFunctionKeys) return 0;
      number = number * 10 + (name[i] - '0');
    }
    // name[1] != '0' refuses a leading zero, as in "F05" or "F0". For "F9", the result is VK_F1 +
    // 8.
    if (name[1] != '0' && number >= 1 && number <= kFunctionKeys) return VK_F1 + number - 1;
  }
  return 0;
}

// The inverse of VirtualKeyOf for the keys it knows.
std::string NameOf(int virtualKey) {
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
    return std::string(1, static_cast<char>(virtualKey));
  if (virtualKey >= VK_F1 && virtualKey < VK_F1 + kFunctionKeys) return "F" + std::to_string(virtualKey - VK_F1 + 1);
  // The loop returns on the first match, so VK_DELETE is written "Del", the first spelling in the
  // table.
  for (const KeyName& key : kKeyNames)
    if (key.virtualKey == virtualKey) return key.name;
  // Unknown keys become "#" plus the number, a form VirtualKeyOf does not read back.
  return "#" + std::to_string(virtualKey);
}

// A negative GetKeyState value marks the key as held down.
BYTE PressedModifiers() {
  BYTE flags = 0;
  if (GetKeyState(VK_CONTROL) < 0) flags |= FCONTROL;
  if (GetKeyState(VK_SHIFT) < 0) flags |= FSHIFT;
  if (GetKeyState(VK_MENU) < 0) flags |= FALT;
  return flags;
}

}  // namespace

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
  // A null array or a count of 0 or less yields no table.
  if (!entries || count <= 0) return nullptr;
  std::vector<ACCEL> table(entries, entries + count);
  // One entry without FVIRTKEY refuses the whole table; this check runs before the lock is taken.
  if (std::any_of(table.begin(), table.end(), [](const ACCEL& entry) { return !(entry.fVirt & FVIRTKEY); }))
    return nullptr;
  std::lock_guard lock(tableMutex);
  // The handle is the serial number cast to a pointer, never the address of the vector.
  auto handle = reinterpret_cast<HACCEL>(++lastHandle);
  Tables().emplace(handle, std::move(table));
  return handle;
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  std::lock_guard lock(tableMutex);
  // Only an existing table is erased, so a second destroy of the same handle returns FALSE.
  return Tables().erase(table) > 0;
}

int CopyAcceleratorTable(HACCEL table, LPACCEL entries, int count) {
  std::lock_guard lock(tableMutex);
  auto found = Tables().find(table);
  if (found == Tables().end()) return 0;
  const std::vector<ACCEL>& source = found->second;
  // A null buffer asks for the size, and count is ignored.
  if (!entries) return static_cast<int>(source.size());
  // A negative count copies nothing. For count 10 and a table of 3 entries, 3 are copied and 3 is
  // returned.
  const int copied = std::min(std::max(count, 0), static_cast<int>(source.size()));
  std::copy_n(source.begin(), copied, entries);
  return copied;
}

int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg) {
  // Only key-down messages can match; key-up and character messages pass through.
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return 0;
  // A disabled window (the main window under a modal dialog) takes no
  // commands; the key then stays with the window that has the focus.
  if (!IsWindow(hwnd) || (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & WS_DISABLED)) return 0;
  // The modifiers are read once, before the lock, and compared exactly. A Ctrl+O entry does not
  // fire while Shift is also down.
  const BYTE modifiers = PressedModifiers();
  WORD command = 0;
  {
    std::lock_guard lock(tableMutex);
    auto found = Tables().find(table);
    if (found == Tables().end()) return 0;
    for (const ACCEL& entry : found->second) {
      // The first entry whose key and modifiers both match wins; any later duplicates are never
      // reached.
      if (entry.key == msg->wParam && (entry.fVirt & kModifierFlags) == modifiers) {
        command = entry.cmd;
        break;
      }
    }
  }
  // An entry whose command is 0 counts as no match, and nothing is sent.
  if (command == 0) return 0;
  // Sent without the lock: the command may well change the tables.
  ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(command, 1), 0);
  return 1;
}

namespace corvant::platform {

// Splits off each prefix before a "+" as a modifier until no "+" is left; the rest must be the key
// name.
bool ParseAcceleratorKey(std::string_view text, ACCEL& entry) {
  BYTE flags = FVIRTKEY;
  for (;;) {
    const std::size_t plus = text.find('+');
    if (plus == std::string_view::npos) break;
    const std::string_view modifier = text.substr(0, plus);
    BYTE flag = 0;
    if (SameWord(modifier, "Ctrl")) flag = FCONTROL;
    if (SameWord(modifier, "Shift")) flag = FSHIFT;
    if (SameWord(modifier, "Alt")) flag = FALT;
    // An unknown word or a repeated modifier fails. "Ctrl+Q+W" fails because "Q" is no modifier,
    // and "Ctrl+Ctrl+O" fails as a repeat.
    if (flag == 0 || (flags & flag)) return false;
    flags |= flag;
    text.remove_prefix(plus + 1);
  }
  // A trailing "+", as in "Ctrl+", leaves an empty name, which maps to 0 and fails.
  const int virtualKey = VirtualKeyOf(text);
  if (virtualKey == 0) return false;
  // The entry is written only on success, and its cmd field is never touched.
  entry.fVirt = flags;
  entry.key = static_cast<WORD>(virtualKey);
  return true;
}

// The order is fixed as Ctrl, Shift, Alt whatever order the text was parsed in, so "Shift+Ctrl+A"
// comes back as "Ctrl+Shift+A".
std::string AcceleratorKeyText(const ACCEL& entry) {
  std::string text;
  if (entry.fVirt & FCONTROL) text += "Ctrl+";
  if (entry.fVirt & FSHIFT) text += "Shift+";
  if (entry.fVirt & FALT) text += "Alt+";
  return text + NameOf(entry.key);
}

}  // namespace corvant::platform
