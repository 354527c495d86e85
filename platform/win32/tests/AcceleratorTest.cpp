/*
 * Covers accelerator keys from text to command. ParseAcceleratorKey reads text such as
 * "Ctrl+Shift+F5" into an ACCEL's flags and key, and AcceleratorKeyText writes it back in a single
 * spelling. Tables built from such entries give out copies and become unusable once destroyed.
 * TranslateAccelerator turns a matching key-down into a WM_COMMAND that TestWindow records, while
 * ScopedFixedInputState decides which modifiers read as held.
 */
#include <gtest/gtest.h>

#include "TestWindow.h"
#include "platform/win32/Accelerator.h"
#include "platform/win32/InputState.h"

namespace corvant::testing {
namespace {

// Entries come through the parser, so tables hold exactly what a parsed text gives; a refused text
// fails the test at that text but still returns.
ACCEL Key(const char* text, WORD command) {
  ACCEL entry;
  EXPECT_TRUE(platform::ParseAcceleratorKey(text, entry)) << text;
  entry.cmd = command;
  return entry;
}

// Only hwnd, message and wParam are set; passing another message kind lets the same helper build
// key-ups and characters.
MSG KeyDown(HWND hwnd, WPARAM key, UINT message = WM_KEYDOWN) {
  MSG msg;
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = key;
  return msg;
}

TEST(Accelerator, ReadsKeysAsMenusShowThemAndWritesThemBack) {
  const struct {
    const char* text;
    BYTE flags;
    WORD key;
    const char* written;
  } cases[] = {
      {"Ctrl+O", FVIRTKEY | FCONTROL, 'O', "Ctrl+O"},
      {"ctrl+shift+f5", FVIRTKEY | FCONTROL | FSHIFT, VK_F5, "Ctrl+Shift+F5"},
      {"Alt+Ctrl+1", FVIRTKEY | FCONTROL | FALT, '1', "Ctrl+Alt+1"},
      {"Delete", FVIRTKEY, VK_DELETE, "Del"},
      {"Shift+PageDown", FVIRTKEY | FSHIFT, VK_NEXT, "Shift+PgDn"},
      {"F24", FVIRTKEY, VK_F24, "F24"},
      {"Enter", FVIRTKEY, VK_RETURN, "Enter"},
  };
  for (const auto& c : cases) {
    ACCEL entry;
    entry.cmd = 77;
    ASSERT_TRUE(platform::ParseAcceleratorKey(c.text, entry)) << c.text;
    EXPECT_EQ(entry.fVirt, c.flags) << c.text;
    EXPECT_EQ(entry.key, c.key) << c.text;
    EXPECT_EQ(entry.cmd, 77) << "the command is the caller's";
    // Reading ignores case and modifier order, but writing fixes both: "Alt+Ctrl+1" comes back as
    // "Ctrl+Alt+1" and "Delete" as "Del".
    EXPECT_EQ(platform::AcceleratorKeyText(entry), c.written);
  }
  // Refused: nothing, a modifier without a key, a modifier twice, an unknown modifier, function
  // keys outside F1 to F24 or with a leading zero, two letters, a leading plus, and a key with no
  // name.
  for (const char* bad : {"", "Ctrl+", "Ctrl", "Ctrl+Ctrl+O", "Meta+O", "F0", "F25", "F01", "OO", "+O", "Ctrl+?"}) {
    ACCEL entry;
    EXPECT_FALSE(platform::ParseAcceleratorKey(bad, entry)) << bad;
  }
}

TEST(Accelerator, TablesCopyTheirEntriesAndRefuseCharacterEntries) {
  const ACCEL entries[] = {Key("Ctrl+O", 57601), Key("F1", 57670)};
  HACCEL table = CreateAcceleratorTable(entries, 2);
  ASSERT_NE(table, nullptr);
  // With no buffer the entry count comes back; a buffer of 1 gets one entry, and a buffer of 3
  // gets the 2 there are.
  EXPECT_EQ(CopyAcceleratorTable(table, nullptr, 0), 2);
  ACCEL copy[3];
  EXPECT_EQ(CopyAcceleratorTable(table, copy, 1), 1);
  EXPECT_EQ(copy[0].cmd, 57601);
  EXPECT_EQ(CopyAcceleratorTable(table, copy, 3), 2);
  EXPECT_EQ(copy[1].key, VK_F1);
  EXPECT_TRUE(DestroyAcceleratorTable(table));
  EXPECT_FALSE(DestroyAcceleratorTable(table));
  EXPECT_EQ(CopyAcceleratorTable(table, nullptr, 0), 0);

  ACCEL character;
  character.key = 'o';
  character.cmd = 1;
  // An entry for a character is refused rather than stored, and so is a table of zero entries.
  EXPECT_EQ(CreateAcceleratorTable(&character, 1), nullptr);
  EXPECT_EQ(CreateAcceleratorTable(entries, 0), nullptr);
  // A new table never gets the handle of one destroyed before.
  HACCEL next = CreateAcceleratorTable(entries, 1);
  EXPECT_NE(next, table);
  DestroyAcceleratorTable(next);
}

TEST(Accelerator, AKeyDownWithExactlyItsModifiersBecomesTheCommand) {
  const ACCEL entries[] = {Key("Ctrl+O", 57601), Key("Ctrl+Shift+O", 57602), Key("Alt+X", 57665), Key("F1", 57670)};
  HACCEL table = CreateAcceleratorTable(entries, 4);
  TestWindow window;
  platform::ScopedFixedInputState keys;
  const struct {
    std::initializer_list<int> down;
    MSG msg;
    WORD command;
  } cases[] = {
      {{VK_CONTROL}, KeyDown(window.hwnd, 'O'), 57601},
      {{VK_LCONTROL, VK_RSHIFT}, KeyDown(window.hwnd, 'O'), 57602},
      {{}, KeyDown(window.hwnd, 'O'), 0},
      {{VK_SHIFT}, KeyDown(window.hwnd, 'O'), 0},
      {{VK_MENU}, KeyDown(window.hwnd, 'X', WM_SYSKEYDOWN), 57665},
      {{}, KeyDown(window.hwnd, VK_F1), 57670},
      {{VK_CONTROL}, KeyDown(window.hwnd, VK_F1), 0},
      {{VK_CONTROL}, KeyDown(window.hwnd, 'O', WM_KEYUP), 0},
      {{VK_CONTROL}, KeyDown(window.hwnd, 'O', WM_CHAR), 0},
  };
  // Matching is exact. VK_LCONTROL with VK_RSHIFT still gives Ctrl+Shift+O, but a missing or extra
  // modifier (plain O, Shift+O, Ctrl+F1) gives nothing. Alt+X arrives as WM_SYSKEYDOWN, and
  // key-ups and characters are never translated.
  for (const auto& c : cases) {
    // The fixed input state keeps its keys from one case to the next, so every modifier any case
    // uses is released first.
    for (int key : {VK_CONTROL, VK_LCONTROL, VK_SHIFT, VK_RSHIFT, VK_MENU}) keys.SetKeyDown(key, false);
    for (int key : c.down) keys.SetKeyDown(key, true);
    window.received.clear();
    MSG msg = c.msg;
    EXPECT_EQ(TranslateAccelerator(window.hwnd, table, &msg) != 0, c.command != 0) << c.command;
    if (c.command == 0) {
      EXPECT_TRUE(window.received.empty());
      continue;
    }
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0].message, WM_COMMAND);
    // The command goes in the low word and 1 in the high word, which marks a WM_COMMAND as coming
    // from an accelerator rather than a menu.
    EXPECT_EQ(window.received[0].wParam, MAKEWPARAM(c.command, 1));
    EXPECT_EQ(window.received[0].lParam, 0);
  }
  DestroyAcceleratorTable(table);
}

TEST(Accelerator, NothingIsTranslatedForAMissingTableOrAGoneOrDisabledWindow) {
  const ACCEL entry = Key("F2", 5);
  HACCEL table = CreateAcceleratorTable(&entry, 1);
  TestWindow window;
  MSG msg = KeyDown(window.hwnd, VK_F2);
  EXPECT_EQ(TranslateAccelerator(window.hwnd, nullptr, &msg), 0);
  EXPECT_EQ(TranslateAccelerator(window.hwnd, table, nullptr), 0);
  // A disabled style blocks translation, and clearing the style brings it back for the same table
  // and message.
  SetWindowLong(window.hwnd, GWL_STYLE, static_cast<LONG>(WS_DISABLED));
  EXPECT_EQ(TranslateAccelerator(window.hwnd, table, &msg), 0);
  SetWindowLong(window.hwnd, GWL_STYLE, 0);
  EXPECT_NE(TranslateAccelerator(window.hwnd, table, &msg), 0);
  ASSERT_EQ(window.received.size(), 1u);
  EXPECT_EQ(window.received[0].message, WM_COMMAND);
  platform::DestroyWindowRecord(window.hwnd);
  EXPECT_EQ(TranslateAccelerator(window.hwnd, table, &msg), 0);
  DestroyAcceleratorTable(table);
}

}  // namespace
}  // namespace corvant::testing
