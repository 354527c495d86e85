#pragma once
// The arithmetic of the do-not-show-again dialog's layout: where the message
// text, the buttons and the check box go and how large the dialog becomes,
// from the template's places and the text's measured size. In pixels.

#include <array>
#include <functional>
#include <string>

#include "platform/mfc/Geometry.h"

struct DnsButtonLabels;

namespace corvant::messages {

// The dialog's controls.
inline constexpr UINT kDnsDialogId = 60020;
inline constexpr int kDnsMessageId = 60021;
inline constexpr int kDnsCheckBoxId = 60022;
inline constexpr int kDnsWarningIconId = 60026;
inline constexpr int kDnsErrorIconId = 60027;
inline constexpr int kDnsQuestionIconId = 60028;
// The three buttons, left to right; each returns its own id.
inline constexpr std::array<int, 3> kDnsButtonIds = {6, 7, 3};

struct DnsLayoutInput {
  CRect client;         // the dialog's client area as its template makes it
  CSize frame;          // the window's size less its client size
  CRect message;        // the message text control
  CRect icon;           // the icon controls
  CSize button;         // one button
  CRect checkBox;       // the check box
  int mainClientWidth;  // the main window's client width; 0 without a main window
  int buttons;          // the message-box button set, 0 to 6
  bool showCheckBox;
  const DnsButtonLabels* labels;  // custom captions, or null
};

struct DnsLayout {
  CRect text;       // where the message is drawn
  bool singleLine;  // drawn centred when it is one line (at most 16 pixels high)
  CRect window;     // the dialog's window rectangle on the screen
  int clientWidth;
  int clientHeight;
  std::array<bool, 3> buttonShown;
  std::array<CRect, 3> buttons;
  std::array<std::string, 3> captions;
  bool checkBoxShown;
  CRect checkBox;
};

// The size of the text when word-wrapped at the width.
using MeasureText = std::function<CSize(int wrapWidth)>;

DnsLayout LayOutDnsDialog(const DnsLayoutInput& input, const MeasureText& measure);

// How the message is drawn: centred when it is one line, else left-aligned
// and word-wrapped.
UINT DnsTextFormat(bool singleLine);

// The icon control that shows for an icon style: the error icon for
// MB_ICONHAND, the question icon for MB_ICONQUESTION, else the warning icon.
int DnsIconControlFor(int iconStyle);

}  // namespace corvant::messages
