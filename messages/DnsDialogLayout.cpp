/*
 * Computes the do-not-show-again dialog's geometry from measured sizes. The text is wrapped and
 * measured first, and the window width follows from it. A centred row of one to three buttons then
 * follows, with captions from the string table or the caller's labels, and an optional check box
 * below. The window is placed at a quarter of the main client width. Also picks the text's draw
 * format and the icon control.
 */
#include "messages/DnsDialogLayout.h"

#include <algorithm>
#include <cstring>

#include "messages/SuppressibleMessage.h"
#include "platform/mfc/String.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

namespace corvant::messages {

namespace {

// Text measured no taller than this counts as one line and is drawn centred by DnsTextFormat.
constexpr int kSingleLineHeight = 16;
constexpr int kButtonGap = 8;
constexpr int kTextToButtons = 18;
constexpr int kButtonsToCheckBox = 4;
constexpr int kBottomMargin = 8;

// String-table ids of the captions.
enum CaptionId : UINT {
  kOk = 60030,
  kCancel = 60031,
  kAbort = 60032,
  kRetry = 60033,
  kIgnore = 60034,
  kYes = 60035,
  kNo = 60036,
  kTry = 60037,
  kContinue = 60038,
};

// Unused caption slots hold 0 and are never loaded, because the loop stops at count.
struct ButtonSet {
  int count;
  std::array<UINT, 3> captions;
};

// Any value not listed, MB_OK among them, gives a single OK button.
ButtonSet ButtonSetOf(int buttons) {
  switch (buttons) {
    case MB_OKCANCEL:
      return {2, {kOk, kCancel, 0}};
    case MB_ABORTRETRYIGNORE:
      return {3, {kAbort, kRetry, kIgnore}};
    case MB_YESNOCANCEL:
      return {3, {kYes, kNo, kCancel}};
    case MB_YESNO:
      return {2, {kYes, kNo, 0}};
    case MB_RETRYCANCEL:
      return {2, {kRetry, kCancel, 0}};
    case MB_CANCELTRYCONTINUE:
      return {3, {kCancel, kTry, kContinue}};
    default:
      return {1, {kOk, 0, 0}};
  }
}

std::string LoadCaption(UINT id) {
  CString text;
  text.LoadString(id);
  return text.str();
}

// index is 0 to 2. A null label keeps the caption loaded from the string table.
const char* CustomCaption(const DnsButtonLabels* labels, int index) {
  if (!labels) return nullptr;
  const char* captions[] = {labels->first, labels->second, labels->third};
  return captions[index];
}

}  // namespace

DnsLayout LayOutDnsDialog(const DnsLayoutInput& input, const MeasureText& measure) {
  DnsLayout layout{};

  // Without a main window the message keeps the width of its control.
  int wrapWidth = input.mainClientWidth > 0 ? input.mainClientWidth / 2 + 16 : input.message.Width();
  CSize textSize = measure(wrapWidth);
  layout.text = CRect(CPoint(input.icon.right, input.message.top + 2), textSize);
  layout.singleLine = textSize.cy <= kSingleLineHeight;

  // With a client width of 300 and text ending at 350, the window is max(300, 368) + 30 = 398
  // wide, and the client width is that minus the frame width.
  int windowWidth = std::max<int>(input.client.Width(), layout.text.right + 18) + 30;
  layout.clientWidth = windowWidth - input.frame.cx;

  ButtonSet set = ButtonSetOf(input.buttons);
  std::size_t longestCustom = 0;
  for (int i = 0; i < 3; ++i) {
    layout.buttonShown[i] = i < set.count;
    if (!layout.buttonShown[i]) continue;
    layout.captions[i] = LoadCaption(set.captions[i]);
    if (const char* custom = CustomCaption(input.labels, i)) {
      layout.captions[i] = custom;
      longestCustom = std::max(longestCustom, std::strlen(custom));
    }
  }
  // When labels are given, every button widens by twice the longest custom caption's length plus
  // 12. For a 10-character caption that is 32 more.
  int buttonWidth = input.button.cx + (input.labels ? 2 * static_cast<int>(longestCustom) + 12 : 0);
  int rowWidth = set.count * buttonWidth + (set.count - 1) * kButtonGap;
  // For three 75-wide buttons with 8 gaps the row is 241 wide. In a 380-wide client it starts at
  // 69.
  int left = (layout.clientWidth - rowWidth) / 2;
  int top = layout.text.bottom + kTextToButtons;
  for (int i = 0; i < set.count; ++i) {
    layout.buttons[i] = CRect(CPoint(left + i * (buttonWidth + kButtonGap), top), CSize(buttonWidth, input.button.cy));
  }

  int bottom = top + input.button.cy;
  layout.checkBoxShown = input.showCheckBox;
  layout.checkBox = input.checkBox;
  if (input.showCheckBox) {
    // The check box keeps its left edge and size and moves to 4 below the buttons.
    layout.checkBox = CRect(CPoint(input.checkBox.left, bottom + kButtonsToCheckBox), input.checkBox.Size());
    bottom = layout.checkBox.bottom;
  }
  layout.clientHeight = bottom + kBottomMargin;

  // Without a main window the corner is 0, so the window sits at the origin.
  int corner = input.mainClientWidth / 4;
  layout.window = CRect(CPoint(corner, corner), CSize(windowWidth, layout.clientHeight + input.frame.cy));
  return layout;
}

UINT DnsTextFormat(bool singleLine) { return singleLine ? DT_CENTER | DT_SINGLELINE : DT_LEFT | DT_WORDBREAK; }

int DnsIconControlFor(int iconStyle) {
  // Any style other than these two gets the warning icon.
  if (iconStyle == static_cast<int>(MB_ICONHAND)) return kDnsErrorIconId;
  if (iconStyle == static_cast<int>(MB_ICONQUESTION)) return kDnsQuestionIconId;
  return kDnsWarningIconId;
}

}  // namespace corvant::messages
