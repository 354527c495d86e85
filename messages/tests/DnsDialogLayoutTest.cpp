/*
 * Checks LayOutDnsDialog, which computes every rectangle of the dialog from the template geometry
 * in DnsLayoutInput and a callback that measures the text at a given wrap width. The fixture fills
 * in fixed template sizes and records each width passed to the callback, so the arithmetic can be
 * traced exactly. DnsTextFormat and DnsIconControlFor are tested on their own.
 */
#include "messages/DnsDialogLayout.h"

#include <gtest/gtest.h>

#include "messages/SuppressibleMessage.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

namespace corvant::messages {
namespace {

class DnsDialogLayoutTest : public ::testing::Test {
 protected:
  // Template geometry: a 270x192 client area, a 6x28 frame (window size minus client size),
  // message and icon controls, 56x23 buttons and a check box. A main-window client width of 1000
  // drives the wrap width and the position.
  DnsDialogLayoutTest() {
    input_.client = CRect(0, 0, 270, 192);
    input_.frame = CSize(6, 28);
    input_.message = CRect(38, 13, 264, 102);
    input_.icon = CRect(3, 7, 33, 39);
    input_.button = CSize(56, 23);
    input_.checkBox = CRect(14, 166, 211, 182);
    input_.mainClientWidth = 1000;
    input_.buttons = MB_OK;
    input_.showCheckBox = true;
    input_.labels = nullptr;
  }

  // The callback ignores the width it is given, returns textSize and logs the width, so tests can
  // check which width the layout asked for.
  DnsLayout LayOut(CSize textSize = CSize(200, 13)) {
    return LayOutDnsDialog(input_, [&](int width) {
      wrapWidths_.push_back(width);
      return textSize;
    });
  }

  DnsLayoutInput input_{};
  std::vector<int> wrapWidths_;
};

TEST_F(DnsDialogLayoutTest, PlacesTheTextBesideTheIconAndSizesTheDialogAroundIt) {
  DnsLayout layout = LayOut(CSize(480, 13));
  EXPECT_EQ(wrapWidths_, std::vector<int>{516}) << "half the main window's client width plus 16";
  // The text starts at the icon's right edge, x 33. It is 480 wide and 13 high, so it ends at 513
  // and 28.
  EXPECT_EQ(layout.text, CRect(33, 15, 513, 28));
  EXPECT_TRUE(layout.singleLine);
  EXPECT_EQ(layout.window.TopLeft(), CPoint(250, 250)) << "a quarter of the main window's client width";
  // The window width is the text's right edge 513, plus 18 and 30, which gives 561; the client is
  // 6 narrower, at 555.
  EXPECT_EQ(layout.window.Width(), 513 + 18 + 30);
  EXPECT_EQ(layout.clientWidth, 513 + 18 + 30 - 6);

  DnsLayout narrow = LayOut(CSize(100, 17));
  EXPECT_FALSE(narrow.singleLine) << "more than 16 pixels high";
  // The 100-wide text would give a smaller window, so the template's 270-wide client sets the
  // width instead.
  EXPECT_EQ(narrow.window.Width(), 270 + 30) << "never narrower than the template";
}

TEST_F(DnsDialogLayoutTest, WithoutAMainWindowTheTextKeepsItsControlsWidth) {
  input_.mainClientWidth = 0;
  DnsLayout layout = LayOut();
  // The wrap width is the message control's own width: 264 - 38 = 226.
  EXPECT_EQ(wrapWidths_, std::vector<int>{226});
  EXPECT_EQ(layout.window.TopLeft(), CPoint(0, 0));
}

TEST_F(DnsDialogLayoutTest, TheButtonsStandCentredBelowTheTextAndTheCheckBoxBelowThem) {
  DnsLayout layout = LayOut(CSize(200, 60));
  EXPECT_EQ(layout.buttonShown, (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(layout.captions[0], "OK");
  // The button stands 18 below the text and is centred: with a client width of w, its left edge is
  // (w - 56) / 2.
  EXPECT_EQ(layout.buttons[0].top, layout.text.bottom + 18);
  EXPECT_EQ(layout.buttons[0].left, (layout.clientWidth - 56) / 2);
  EXPECT_EQ(layout.buttons[0].Size(), CSize(56, 23));
  EXPECT_TRUE(layout.checkBoxShown);
  // The check box keeps the template's 14 to 211 horizontally, starts 4 below the buttons and is
  // 16 high; the client area ends 8 below it.
  EXPECT_EQ(layout.checkBox, CRect(14, layout.buttons[0].bottom + 4, 211, layout.buttons[0].bottom + 20));
  EXPECT_EQ(layout.clientHeight, layout.checkBox.bottom + 8);
  // The window is the client height plus the frame's 28.
  EXPECT_EQ(layout.window.Height(), layout.clientHeight + 28);

  input_.showCheckBox = false;
  DnsLayout without = LayOut(CSize(200, 60));
  EXPECT_FALSE(without.checkBoxShown);
  EXPECT_EQ(without.clientHeight, without.buttons[0].bottom + 8);
}

struct ButtonSetCase {
  int buttons;
  // Expected captions for the three button slots, in order.
  std::array<const char*, 3> captions;  // null: hidden
};

class DnsButtonSetTest : public DnsDialogLayoutTest, public ::testing::WithParamInterface<ButtonSetCase> {};

TEST_P(DnsButtonSetTest, ShowsTheSetsButtonsWithTheirCaptionsAsOneCentredRow) {
  const ButtonSetCase& c = GetParam();
  input_.buttons = c.buttons;
  DnsLayout layout = LayOut();
  int shown = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(layout.buttonShown[i], c.captions[i] != nullptr) << i;
    if (!c.captions[i]) continue;
    ++shown;
    EXPECT_EQ(layout.captions[i], c.captions[i]);
    if (i > 0) {
      // Shown buttons sit side by side with an 8-pixel gap.
      EXPECT_EQ(layout.buttons[i].left, layout.buttons[i - 1].right + 8);
    }
  }
  // Both margins must match within one pixel, which allows for the rounding of integer division.
  EXPECT_LE(std::abs(layout.buttons[0].left - (layout.clientWidth - layout.buttons[shown - 1].right)), 1)
      << "centred";
}

// An unknown button set such as 9 falls back to a single OK button.
INSTANTIATE_TEST_SUITE_P(
    Sets, DnsButtonSetTest,
    ::testing::Values(ButtonSetCase{MB_OK, {"OK", nullptr, nullptr}},
                      ButtonSetCase{MB_OKCANCEL, {"OK", "Cancel", nullptr}},
                      ButtonSetCase{MB_ABORTRETRYIGNORE, {"Abort", "Retry", "Ignore"}},
                      ButtonSetCase{MB_YESNOCANCEL, {"Yes", "No", "Cancel"}},
                      ButtonSetCase{MB_YESNO, {"Yes", "No", nullptr}},
                      ButtonSetCase{MB_RETRYCANCEL, {"Retry", "Cancel", nullptr}},
                      ButtonSetCase{MB_CANCELTRYCONTINUE, {"Cancel", "Try", "Continue"}},
                      ButtonSetCase{9, {"OK", nullptr, nullptr}}));

TEST_F(DnsDialogLayoutTest, CustomCaptionsWidenTheShownButtonsByTheLongestCaption) {
  // MB_YESNO shows two buttons, so the third label is never used.
  DnsButtonLabels labels{"Keep all", "Discard", "Ignored third"};
  input_.labels = &labels;
  input_.buttons = MB_YESNO;
  DnsLayout layout = LayOut();
  EXPECT_EQ(layout.captions[0], "Keep all");
  EXPECT_EQ(layout.captions[1], "Discard");
  EXPECT_FALSE(layout.buttonShown[2]);
  // Both shown buttons get the same widened width, 84. It depends only on the shown captions.
  EXPECT_EQ(layout.buttons[0].Width(), 56 + 2 * 8 + 12) << "the hidden third caption does not count";
  EXPECT_EQ(layout.buttons[1].Width(), layout.buttons[0].Width());
  EXPECT_LE(std::abs(layout.buttons[0].left - (layout.clientWidth - layout.buttons[1].right)), 1);
}

TEST(DnsTextFormatTest, OneLineIsCentredMoreLinesAreWrappedFromTheLeft) {
  EXPECT_EQ(DnsTextFormat(true), DT_CENTER | DT_SINGLELINE);
  EXPECT_EQ(DnsTextFormat(false), DT_LEFT | DT_WORDBREAK);
}

TEST(DnsIconTest, ErrorAndQuestionStylesHaveTheirIconsEverythingElseTheWarning) {
  EXPECT_EQ(DnsIconControlFor(MB_ICONHAND), kDnsErrorIconId);
  EXPECT_EQ(DnsIconControlFor(MB_ICONQUESTION), kDnsQuestionIconId);
  // 0, exclamation, information and the mixed value 48 | 16 all give the warning icon.
  for (int style : {0, static_cast<int>(MB_ICONEXCLAMATION), static_cast<int>(MB_ICONINFORMATION), 48 | 16}) {
    EXPECT_EQ(DnsIconControlFor(style), kDnsWarningIconId) << style;
  }
}

}  // namespace
}  // namespace corvant::messages
