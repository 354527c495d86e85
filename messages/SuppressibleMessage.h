#pragma once
// Catalog messages the user may silence: shown in the do-not-show-again
// dialog, whose ticked check box stores the pressed button in the application
// profile (section "Donot Show Dialog", key "<prefix>-<number>"). A message
// with a stored answer is not shown again; the answer comes back at once.

#include <string>

class YbStatus;

// Captions of the dialog's first, second and third button.
struct DnsButtonLabels {
  const char* first;
  const char* second;
  const char* third;
};

// The stored answer when there is one (nothing is shown then), else the
// dialog's button: 6, 7 or 3 by its place, whatever its caption. -1 when the
// status holds no message. The text is logged either way. buttons is a
// message-box button set (0 to 6); iconStyle 0 takes the icon of the
// message's type; reserved is kept by the dialog and not used.
int ShowStatusSuppressible(YbStatus* status, const char* prefix, unsigned long number, int buttons, int iconStyle,
                           int reserved, int showCheckBox);
int ShowStatusSuppressibleLabeled(YbStatus* status, const char* prefix, unsigned long number, int buttons,
                                  int iconStyle, int reserved, int showCheckBox, const DnsButtonLabels* labels);

// Raise a message without parameters and show it as above. The members with
// typed parameters are in CatalogMessageBox.h.
int ShowSuppressibleCatalogMessage(const char* prefix, unsigned long number, int buttons, int iconStyle,
                                   int reserved, int showCheckBox);
int ShowSuppressibleCatalogMessageLabeled(const char* prefix, unsigned long number, int buttons, int iconStyle,
                                          int reserved, int showCheckBox, const DnsButtonLabels* labels);

// The stored answer as a number (read like atoi), 0 when none is stored.
int GetDoNotShowAnswer(const char* prefix, unsigned long number);

namespace corvant::messages {

// The profile section and the key of a message's answer.
inline constexpr const char* kDoNotShowSection = "Donot Show Dialog";
std::string DoNotShowKey(const char* prefix, unsigned long number);

}  // namespace corvant::messages
