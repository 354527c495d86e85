/*
 * Tests the dialog-template text format and its use. ParseDialogTemplate reads the keywords
 * caption, size, font, style and control, and reports the first bad line by its 1-based number
 * without touching the result. The dialog-unit helpers turn template coordinates into pixels
 * through a font's base units. LoadDialogTemplate finds templates by numeric or string id in the
 * built-in resource bundle. The last test loads each shipped file under resources/dialog.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/mfc/DialogTemplate.h"
#include "platform/mfc/Geometry.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/CommCtrl.h"
#include "platform/win32/Window.h"

namespace {

using corvant::mfc::DialogTemplate;
using corvant::mfc::ParseDialogTemplate;

TEST(DialogTemplate, ReadsCaptionSizeFontStyleAndControls) {
  // Covers comment and blank lines, a CRLF ending, escaped quotes, newline and tab escapes, NOT
  // before a style, a raw hex style and a class name the parser does not know.
  const char* text =
      "# a comment\n"
      "\n"
      "caption \"Say \\\"hi\\\"\"\n"
      "size 200 100\r\n"
      "font 9 \"Tahoma\"\n"
      "style DS_MODALFRAME WS_POPUP WS_CAPTION\n"
      "control 1 BUTTON \"OK\" 10 80 50 14 BS_DEFPUSHBUTTON WS_TABSTOP\n"
      "control -1 STATIC \"Line\\none\\tcol\" 5 5 100 20\n"
      "control 1001 EDIT \"\" 5 30 100 12 ES_AUTOHSCROLL NOT WS_VISIBLE 0x4000\n"
      "control 1002 MyCustom \"x\" 0 0 1 1\n";
  DialogTemplate dialog;
  std::string error;
  ASSERT_TRUE(ParseDialogTemplate(text, dialog, &error)) << error;
  EXPECT_EQ(dialog.caption, "Say \"hi\"");
  EXPECT_EQ(dialog.width, 200);
  EXPECT_EQ(dialog.height, 100);
  EXPECT_EQ(dialog.pointSize, 9);
  EXPECT_EQ(dialog.faceName, "Tahoma");
  EXPECT_EQ(dialog.style, DS_MODALFRAME | WS_POPUP | WS_CAPTION);
  ASSERT_EQ(dialog.controls.size(), 4u);

  const auto& ok = dialog.controls[0];
  EXPECT_EQ(ok.id, 1);
  EXPECT_EQ(ok.className, "BUTTON");
  EXPECT_EQ(ok.text, "OK");
  // Controls are written as x, y, width, height and stored as edges: 10 + 50 = 60 and 80 + 14 =
  // 94.
  EXPECT_EQ(CRect(ok.rect), CRect(10, 80, 60, 94));
  // Every control gets WS_CHILD and WS_VISIBLE besides the styles listed on its line.
  EXPECT_EQ(ok.style, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP);
  EXPECT_EQ(dialog.controls[1].id, -1);
  EXPECT_EQ(dialog.controls[1].text, "Line\none\tcol");
  // NOT WS_VISIBLE removes the default visible bit, and the bare 0x4000 is ORed in as a number.
  EXPECT_EQ(dialog.controls[2].style, WS_CHILD | ES_AUTOHSCROLL | 0x4000u);
  EXPECT_EQ(dialog.controls[3].className, "MyCustom");
}

TEST(DialogTemplate, RejectsMalformedLinesNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"caption Hello", "line 1: caption needs one quoted text"},
      {"size 10", "line 1: size needs a width and a height"},
      {"size 10 -4", "line 1: size needs a width and a height"},
      {"font \"Tahoma\" 8", "line 1: font needs a point size and a quoted face"},
      {"# ok\nstyle WS_POPUP WS_NOSUCH", "line 2: unknown style WS_NOSUCH"},
      {"style WS_POPUP NOT", "line 1: NOT without a style"},
      {"control 1 BUTTON \"OK\" 1 2 3", "line 1: control needs an id, a class, a quoted text, x, y, width and height"},
      {"control x BUTTON \"OK\" 1 2 3 4",
       "line 1: control needs an id, a class, a quoted text, x, y, width and height"},
      {"control 1 BUTTON OK 1 2 3 4", "line 1: control needs an id, a class, a quoted text, x, y, width and height"},
      {"control 1 BUTTON \"OK 1 2 3 4", "line 1: text without closing quote"},
      {"caption \"a\\qb\"", "line 1: unknown escape in text"},
      {"dialog 5", "line 1: unknown keyword dialog"},
      {"\"caption\" \"x\"", "line 1: a line must start with a keyword"},
      // Numbers beyond an int would wrap into negative sizes and places.
      {"size 4294967295 10", "line 1: size needs a width and a height"},
      {"font 0x80000000 \"Tahoma\"", "line 1: font needs a point size and a quoted face"},
      {"control 1 BUTTON \"x\" 2147483647 0 2147483647 5",
       "line 1: control needs an id, a class, a quoted text, x, y, width and height"},
      {"control 1 BUTTON \"x\" 0 2147483640 5 10",
       "line 1: control needs an id, a class, a quoted text, x, y, width and height"},
  };
  for (const Case& c : cases) {
    DialogTemplate dialog;
    // The caption is preset so the check below can catch a parse that wrote part of its result
    // before failing.
    dialog.caption = "untouched";
    std::string error;
    EXPECT_FALSE(ParseDialogTemplate(c.text, dialog, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_EQ(dialog.caption, "untouched") << "a failed parse leaves the result alone";
  }
}

TEST(DialogTemplate, NumbersAreDecimalUnlessMarkedHex) {
  DialogTemplate dialog;
  // A leading zero does not mean octal, so 08 is 8 and 010 is 10, while 0x10 is 16. The rect 10, 0
  // with size 16 by 1 ends at 26, 1.
  ASSERT_TRUE(ParseDialogTemplate("control 08 EDIT \"\" 010 0 0x10 1", dialog));
  EXPECT_EQ(dialog.controls[0].id, 8);
  EXPECT_EQ(CRect(dialog.controls[0].rect), CRect(10, 0, 26, 1));
}

TEST(DialogTemplate, DialogUnitsBecomePixelsByTheBaseUnits) {
  // X is units × 6 / 4 and y is units × 13 / 8, rounded to the nearest value with halves away from
  // zero. For example, 15 gives 22.5, which becomes 23, and -4 gives -6.5, which becomes -7.
  const corvant::mfc::DialogBaseUnits base{6, 13};
  struct Case {
    int units, x, y;
  } cases[] = {{0, 0, 0}, {4, 6, 7}, {8, 12, 13}, {15, 23, 24}, {37, 56, 60}, {77, 116, 125}, {-4, -6, -7}};
  for (const Case& c : cases) {
    EXPECT_EQ(corvant::mfc::DialogUnitsToPixelsX(c.units, base), c.x) << c.units;
    EXPECT_EQ(corvant::mfc::DialogUnitsToPixelsY(c.units, base), c.y) << c.units;
  }
  // Each edge is converted on its own axis: right 52 × 6 / 4 = 78 and bottom 91 × 13 / 8 =
  // 147.875, which becomes 148.
  EXPECT_EQ(CRect(corvant::mfc::DialogUnitsToPixels(RECT{15, 77, 52, 91}, base)), CRect(23, 125, 78, 148));
}

TEST(DialogTemplate, TheMessageDialogsTemplateHasItsControls) {
  DialogTemplate dialog;
  std::string error;
  ASSERT_TRUE(corvant::mfc::LoadDialogTemplate(60020, dialog, &error)) << error;
  struct Expected {
    int id;
    const char* className;
    CRect rect;
    DWORD type;
  } expected[] = {
      {6, "BUTTON", {15, 77, 52, 91}, BS_DEFPUSHBUTTON},
      {7, "BUTTON", {69, 77, 106, 91}, BS_PUSHBUTTON},
      {3, "BUTTON", {123, 77, 160, 91}, BS_PUSHBUTTON},
      {60026, "STATIC", {2, 4, 22, 24}, SS_ICON},
      {60027, "STATIC", {2, 4, 22, 24}, SS_ICON},
      {60028, "STATIC", {2, 4, 22, 24}, SS_ICON},
      {60022, "BUTTON", {9, 102, 140, 112}, BS_AUTOCHECKBOX},
      {60021, "STATIC", {25, 8, 176, 63}, SS_LEFT},
  };
  ASSERT_EQ(dialog.controls.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(dialog.controls[i].id, expected[i].id);
    EXPECT_EQ(dialog.controls[i].className, expected[i].className);
    EXPECT_EQ(CRect(dialog.controls[i].rect), expected[i].rect) << expected[i].id;
    // Only the low five style bits, which hold the button or static kind, are compared.
    EXPECT_EQ(dialog.controls[i].style & 0x1F, expected[i].type) << expected[i].id;
  }
  EXPECT_EQ(dialog.faceName, "MS Sans Serif");
  // A missing id fails, and the error names that id.
  EXPECT_FALSE(corvant::mfc::LoadDialogTemplate(1, dialog, &error));
  EXPECT_EQ(error, "no dialog template 1");
}

// Every file of resources/dialog is a DIALOG resource of the built-in bundle,
// its id the file's name.
TEST(DialogTemplate, EveryShippedTemplateParses) {
  std::vector<std::string> ids;
  for (const auto& file : std::filesystem::directory_iterator(corvant::testing::SourceDir() / "resources" / "dialog")) {
    // The file name without its extension is the template's string id.
    if (file.is_regular_file()) ids.push_back(file.path().stem().string());
  }
  // Stops the loop below from passing on an empty or unread directory.
  ASSERT_FALSE(ids.empty());
  for (const std::string& id : ids) {
    DialogTemplate dialog;
    std::string error;
    // Loads by string id, the overload taking a name rather than a number.
    EXPECT_TRUE(corvant::mfc::LoadDialogTemplate(id.c_str(), dialog, &error)) << id << ": " << error;
  }
}

}  // namespace
