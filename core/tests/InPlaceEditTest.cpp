/*
 * Checks the in-place number edit: the separators it takes from the locale, how Delete rewrites a
 * number around them, how ShowAt places and focuses it, and what it tells its owner. Most tests
 * use a fixture whose owner records each message the edit sends and gives a settable answer. Keys
 * reach the edit through PreTranslateMessage, and its return value shows whether the edit took the
 * key itself. The answer decides whether the edit hides after Enter, Escape or a lost focus. Each
 * separator or Delete case sets its own locale and makes a new edit under it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/controls/InPlaceEdit.h"
#include "core/tests/FrameworkTestSupport.h"
#include "core/tests/ListTestSupport.h"
#include "platform/win32/Locale.h"

namespace corvant::core::testing {
namespace {

// The locale's two answers, and the characters the edit is expected to report for them.
struct SeparatorCase {
  const char* decimal;
  const char* thousands;
  char expectedDecimal;
  char expectedThousand;
};

TEST(InPlaceEditSeparators, ComeFromTheLocaleAndNeverCoincide) {
  const SeparatorCase cases[] = {
      {".", ",", '.', ','},
      {",", ".", ',', '.'},
      {",", " ", ',', ' '},
      {".", ".", '.', ','},   // the same character: the thousands separator stays ","
      {",", ",", ',', '\0'},  // ... unless that is the decimal one: then there is none
      {"", "", '.', ','},     // empty answers keep the defaults
  };
  // Each case builds its own edit while its locale is in force, so the separators come from that
  // case alone; no window is created for it.
  for (const SeparatorCase& c : cases) {
    platform::ScopedNumberSeparators locale(c.decimal, c.thousands);
    CInPlaceEdit edit;
    // Streaming both inputs names the failing case in the output.
    EXPECT_EQ(edit.GetDecimalSeparator(), c.expectedDecimal) << c.decimal << " " << c.thousands;
    EXPECT_EQ(edit.GetThousandSeparator(), c.expectedThousand) << c.decimal << " " << c.thousands;
  }
}

// An edit made and shown over a part of its owner, as a list shows it.
class InPlaceEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner_.CreateOwner(200, 100));
    // Created without WS_VISIBLE and with an empty rectangle, so the edit stays hidden until Show
    // or ShowAt places it.
    ASSERT_TRUE(edit_.Create(WS_CHILD | WS_BORDER, CRect(0, 0, 0, 0), &owner_, 1));
  }
  void TearDown() override {
    owner_.DestroyWindow();
    // Destroying the owner also destroys the edit; pending work is run so nothing queued is left
    // for the next test.
    ProcessPending();
  }

  void Show() {
    edit_.ShowAt(CRect(10, 10, 110, 30));
    ASSERT_TRUE(edit_.IsWindowVisible());
  }
  std::string Text() const {
    CString text;
    edit_.GetWindowText(text);
    return text.str();
  }
  // Reads the caret position and also expects the selection to be empty.
  int Caret() const {
    int start = 0;
    int end = 0;
    edit_.GetSel(start, end);
    EXPECT_EQ(start, end) << "an empty selection";
    return start;
  }
  // Builds a bare WM_KEYDOWN and passes it straight to PreTranslateMessage. The cursor goes into
  // msg.pt because the records sent to the owner carry it. TRUE means the edit took the key.
  BOOL Key(UINT key, POINT cursor = POINT{}) {
    MSG msg;
    msg.hwnd = edit_.m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    msg.pt = cursor;
    return edit_.PreTranslateMessage(&msg);
  }

  CRecordingOwner owner_;
  CInPlaceEdit edit_;
};

// One Delete keystroke at a caret: the locale, the text before it, and the text, caret and parsed
// value expected after it.
struct DeleteCase {
  const char* decimal;
  const char* thousands;
  const char* text;
  int caret;
  const char* expectedText;
  int expectedCaret;
  double expectedNumber;
};

// For example, in "1,234,567" with the caret at 2, after the comma, Delete removes the 2 and all
// separators, giving "134567". The caret lands at 1, the count of digits before it.
TEST_F(InPlaceEditTest, DeleteKeyArithmeticRespectsTheSeparators) {
  const DeleteCase cases[] = {
      {".", ",", "12.345", 2, "12.450", 3, 12.45},   // before the point: the digit after it goes
      {".", ",", "12.345", 4, "12.350", 4, 12.35},   // the fraction keeps its count of digits
      {".", ",", "12.345", 6, "12.345", 6, 12.345},  // at the end nothing changes
      {".", ",", "1,234", 1, "134", 1, 134},         // a separator goes with the digit after it
      {".", ",", "1234", 4, "1234", 4, 1234},
      {".", ",", "-1,234", 0, "1234", 0, 1234},
      {".", ",", "1,234,567", 2, "134567", 1, 134567},    // the caret stays after the 1 ...
      {".", ",", "12,345,678", 3, "1245678", 2, 1245678},  // ... though separators follow it
      {",", ".", "12,345", 2, "12,450", 3, 12.45},
      {",", ".", "1.234", 1, "134", 1, 134},
      {",", ".", "1.234,5", 5, "1.234,0", 6, 1234},
      {",", ",", "12,5", 2, "12,0", 3, 12},  // no thousands separator: the comma is the decimal one
      {",", ",", "1,234", 0, ",234", 0, 0.234},
  };
  for (const DeleteCase& c : cases) {
    platform::ScopedNumberSeparators locale(c.decimal, c.thousands);
    CInPlaceEdit edit;
    // Each case gets its own edit window, created after the locale and destroyed at the end of the
    // loop, so no case sees another's separators.
    ASSERT_TRUE(edit.Create(WS_CHILD, CRect(0, 0, 0, 0), &owner_, 2));
    edit.SetWindowText(c.text);
    edit.SetSel(c.caret, c.caret);
    edit.DeleteForward();
    CString text;
    edit.GetWindowText(text);
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(text, c.expectedText) << c.text << " at " << c.caret << " with " << c.decimal << c.thousands;
    EXPECT_EQ(start, c.expectedCaret) << c.text << " at " << c.caret;
    EXPECT_DOUBLE_EQ(edit.GetNumber().GetValue(), c.expectedNumber) << c.text << " at " << c.caret;
    edit.DestroyWindow();
  }
}

// With a selection, Delete parses what is left and rewrites the text as that number. The caret
// goes to where the selection started: 3, 1 and 0 in the three cases.
TEST_F(InPlaceEditTest, DeletingASelectionRewritesTheNumberItReads) {
  struct {
    const char* text;
    int start;
    int end;
    const char* expectedText;
    int expectedCaret;
  } const cases[] = {
      {"4.7k", 3, 4, "4.70000000000000", 3},
      {"10k", 1, 2, "1", 1},  // the number read is 1: the suffix is lost
      {"abc", 0, 1, "0", 0},  // no number reads as 0
  };
  for (const auto& c : cases) {
    edit_.SetWindowText(c.text);
    edit_.SetSel(c.start, c.end);
    // Delete with a selection is taken by the edit, so the call returns TRUE.
    EXPECT_TRUE(Key(VK_DELETE));
    EXPECT_EQ(Text(), c.expectedText) << c.text;
    EXPECT_EQ(Caret(), c.expectedCaret) << c.text;
  }
}

TEST_F(InPlaceEditTest, SetNumberShowsTheEngineeringTextWithTheCaretAtTheStart) {
  // 4700 is shown as mantissa and suffix, "4.70000000000000" and "k", with the caret at 0.
  edit_.SetNumber(4700);
  EXPECT_EQ(Text(), "4.70000000000000k");
  EXPECT_EQ(Caret(), 0);
  // A caret of 99 is clamped to the length of "1,234.5", 7, and the text still reads as 1234.5
  // with "," as the thousands separator.
  edit_.SetTextAndCaret("1,234.5", 99);
  EXPECT_EQ(Caret(), 7) << "the caret is kept inside the text";
  EXPECT_DOUBLE_EQ(edit_.GetNumber().GetValue(), 1234.5);
}

TEST_F(InPlaceEditTest, ShowAtSelectsTheTextAndTakesTheFocus) {
  // A zero-size rectangle leaves the edit hidden, so the rectangle of the first real ShowAt is the
  // one kept.
  edit_.ShowAt(CRect(0, 0, 0, 0));
  EXPECT_FALSE(edit_.IsWindowVisible()) << "an empty rectangle shows nothing";
  edit_.SetWindowText("2.2u");
  Show();
  CRect rect;
  edit_.GetWindowRect(&rect);
  owner_.ScreenToClient(&rect);
  EXPECT_EQ(rect, CRect(10, 10, 110, 30));
  // The left margin is 2 pixels, kept in the low word of GetMargins.
  EXPECT_EQ(LOWORD(edit_.GetMargins()), 2);
  int start = 0;
  int end = 0;
  edit_.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 4);
  EXPECT_EQ(CWnd::GetFocus(), &edit_);
  // A second ShowAt while the edit is visible leaves it where it is.
  edit_.ShowAt(CRect(50, 50, 60, 60));
  edit_.GetWindowRect(&rect);
  owner_.ScreenToClient(&rect);
  EXPECT_EQ(rect, CRect(10, 10, 110, 30)) << "a visible edit does not move";
}

TEST_F(InPlaceEditTest, EnterAndEscapeAskTheOwnerWhoDecidesWhetherTheEditHides) {
  Show();
  // With the owner answering 0, Escape is still taken and recorded. The record carries the edit's
  // handle, the key and the cursor point passed in msg.pt.
  owner_.answer = 0;
  EXPECT_TRUE(Key(VK_ESCAPE, POINT{300, 400}));
  ASSERT_EQ(owner_.records.size(), 1u);
  const IpcCtrlMsgInfo& escape = owner_.records[0];
  EXPECT_EQ(IpcWindow(escape.hwndFrom), edit_.m_hWnd);
  EXPECT_EQ(escape.code, kIpcKeyPressed);
  EXPECT_EQ(escape.value, static_cast<std::uint32_t>(VK_ESCAPE));
  EXPECT_EQ(escape.pt.x, 300);
  EXPECT_EQ(escape.pt.y, 400);
  EXPECT_TRUE(edit_.IsWindowVisible()) << "an owner that answers 0 keeps the edit";
  EXPECT_EQ(CWnd::GetFocus(), &edit_);

  // With the owner answering 1, the edit hides and hands the focus to its owner. That focus move
  // adds no focus-lost record.
  owner_.answer = 1;
  EXPECT_TRUE(Key(VK_RETURN)) << "Enter is taken even when the edit hides";
  ASSERT_EQ(owner_.records.size(), 2u) << "hiding moves the focus without a second record";
  EXPECT_EQ(owner_.records[1].value, static_cast<std::uint32_t>(VK_RETURN));
  EXPECT_FALSE(edit_.IsWindowVisible());
  EXPECT_EQ(CWnd::GetFocus(), &owner_);

  // Insert is taken without a record, a letter is left to the edit's normal handling, and neither
  // reaches the owner.
  EXPECT_TRUE(Key(VK_INSERT));
  EXPECT_FALSE(Key('A')) << "typing is the edit's own";
  EXPECT_EQ(owner_.records.size(), 2u);
}

TEST_F(InPlaceEditTest, LosingTheFocusIsReportedOnlyWhileVisible) {
  // A visible sibling that can take the focus away from the edit.
  CWnd other;
  ASSERT_TRUE(other.Create(nullptr, "other", WS_CHILD | WS_VISIBLE, CRect(150, 0, 190, 20), &owner_, 3));
  // The edit has not been shown yet, so losing the focus while hidden sends nothing.
  edit_.SetFocus();
  other.SetFocus();
  EXPECT_TRUE(owner_.records.empty()) << "a hidden edit reports nothing";

  Show();
  owner_.answer = 0;
  // When visible, the loss is recorded as kIpcFocusLost, and the record's value is the handle of
  // the window that got the focus.
  other.SetFocus();
  ASSERT_EQ(owner_.records.size(), 1u);
  EXPECT_EQ(owner_.records[0].code, kIpcFocusLost);
  EXPECT_EQ(IpcWindow(owner_.records[0].value), other.m_hWnd);
  EXPECT_TRUE(edit_.IsWindowVisible());

  owner_.answer = 1;
  edit_.SetFocus();
  other.SetFocus();
  ASSERT_EQ(owner_.records.size(), 2u);
  EXPECT_FALSE(edit_.IsWindowVisible());
  EXPECT_EQ(CWnd::GetFocus(), &owner_) << "the edit gives the focus back to its owner";
}

}  // namespace
}  // namespace corvant::core::testing
