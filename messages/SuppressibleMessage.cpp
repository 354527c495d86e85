/*
 * Shows a catalog message in the do-not-show-again dialog unless the profile already holds an
 * answer for its prefix and number. The unlabeled entry points pass null labels to the labeled
 * ones. The catalog variants raise the message first and hand its status to the status variant,
 * which reads the profile before it builds the dialog.
 */
#include "messages/SuppressibleMessage.h"

#include "messages/CatalogMessage.h"
#include "messages/CatalogRaise.h"
#include "messages/DoNotShowStore.h"
#include "messages/XMRDnsDialog.h"
#include "platform/msglib/YbStatus.h"
#include "platform/win32/TextBuffer.h"

int ShowStatusSuppressible(YbStatus* status, const char* prefix, unsigned long number, int buttons, int iconStyle,
                           int reserved, int showCheckBox) {
  return ShowStatusSuppressibleLabeled(status, prefix, number, buttons, iconStyle, reserved, showCheckBox, nullptr);
}

int ShowStatusSuppressibleLabeled(YbStatus* status, const char* prefix, unsigned long number, int buttons,
                                  int iconStyle, int reserved, int showCheckBox, const DnsButtonLabels* labels) {
  using namespace corvant::messages;
  std::optional<TakenMessage> message = TakeFirstMessage(status);
  if (!message) return -1;
  const std::string& text = message->fullText;
  // Only a zero style is replaced; any other value reaches the dialog as given.
  if (iconStyle == 0) iconStyle = static_cast<int>(IconStyleForMessageType(message->type));
  // Logging comes before the profile check, so a silenced message still leaves a log line.
  LogShownMessage(text);
  std::string stored = ReadDoNotShowValue(DoNotShowKey(prefix, number));
  // Both an empty value and "0" mean there is no answer, and "0" is what the dialog writes when
  // its box is left unticked. A stored "7" returns 7 without a dialog.
  if (!stored.empty() && stored != "0") return corvant::platform::LeadingInt(stored);
  CXMRDnsDialog dialog(text.c_str(), prefix, number, buttons, iconStyle, reserved, showCheckBox, labels);
  return static_cast<int>(dialog.DoModal());
}

int ShowSuppressibleCatalogMessage(const char* prefix, unsigned long number, int buttons, int iconStyle,
                                   int reserved, int showCheckBox) {
  return ShowSuppressibleCatalogMessageLabeled(prefix, number, buttons, iconStyle, reserved, showCheckBox, nullptr);
}

int ShowSuppressibleCatalogMessageLabeled(const char* prefix, unsigned long number, int buttons, int iconStyle,
                                          int reserved, int showCheckBox, const DnsButtonLabels* labels) {
  // The lambda captures the arguments by reference, so it has to run before this function returns.
  return corvant::messages::detail::RaiseCatalogMessage(prefix, number, [&](YbStatus* status) {
    return ShowStatusSuppressibleLabeled(status, prefix, number, buttons, iconStyle, reserved, showCheckBox, labels);
  });
}

int GetDoNotShowAnswer(const char* prefix, unsigned long number) {
  using namespace corvant::messages;
  return corvant::platform::LeadingInt(ReadDoNotShowValue(DoNotShowKey(prefix, number)));
}

namespace corvant::messages {

// A null prefix counts as empty: prefix "AB" with number 42 gives "AB-42", and null with 42 gives
// "-42".
std::string DoNotShowKey(const char* prefix, unsigned long number) {
  return std::string(prefix ? prefix : "") + "-" + std::to_string(number);
}

}  // namespace corvant::messages
