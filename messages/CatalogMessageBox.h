#pragma once
// Catalog messages with one to four typed parameters (int, long, unsigned
// long, double, text pointer or CString) shown to the user: in the framework's
// message box, or in the do-not-show-again dialog. The members without
// parameters are in CatalogMessage.h and SuppressibleMessage.h.

#include "messages/CatalogMessage.h"
#include "messages/CatalogRaise.h"
#include "messages/SuppressibleMessage.h"

// Style 0 gives an OK box with the icon of the message's type. Returns the
// pressed button, or -1 (nothing shown) when no message was raised.
template <typename... Args>
  requires corvant::messages::detail::CatalogParams<4, Args...>
int ShowCatalogMessage(const char* prefix, unsigned long number, UINT style, UINT helpId, Args... params) {
  return corvant::messages::detail::RaiseCatalogMessage(
      prefix, number, [&](YbStatus* status) { return ShowStatusMessageBox(status, style, helpId); }, params...);
}

// The answer stored for the message when the user ticked "don't show again"
// (nothing is shown then), else the dialog's button (6, 7 or 3 by place); -1
// when no message was raised.
template <typename... Args>
  requires corvant::messages::detail::CatalogParams<4, Args...>
int ShowSuppressibleCatalogMessage(const char* prefix, unsigned long number, int buttons, int iconStyle,
                                   int reserved, int showCheckBox, Args... params) {
  return corvant::messages::detail::RaiseCatalogMessage(
      prefix, number,
      [&](YbStatus* status) {
        return ShowStatusSuppressible(status, prefix, number, buttons, iconStyle, reserved, showCheckBox);
      },
      params...);
}

template <typename... Args>
  requires corvant::messages::detail::CatalogParams<4, Args...>
int ShowSuppressibleCatalogMessageLabeled(const char* prefix, unsigned long number, int buttons, int iconStyle,
                                          int reserved, int showCheckBox, const DnsButtonLabels* labels,
                                          Args... params) {
  return corvant::messages::detail::RaiseCatalogMessage(
      prefix, number,
      [&](YbStatus* status) {
        return ShowStatusSuppressibleLabeled(status, prefix, number, buttons, iconStyle, reserved, showCheckBox,
                                             labels);
      },
      params...);
}

inline int ShowCatalogMessageInt(const char* prefix, unsigned long number, UINT style, UINT helpId, int value) {
  return ShowCatalogMessage(prefix, number, style, helpId, value);
}
inline int ShowCatalogMessageULong(const char* prefix, unsigned long number, UINT style, UINT helpId,
                                   unsigned long value) {
  return ShowCatalogMessage(prefix, number, style, helpId, value);
}
inline int ShowCatalogMessageStr(const char* prefix, unsigned long number, UINT style, UINT helpId,
                                 const char* value) {
  return ShowCatalogMessage(prefix, number, style, helpId, value);
}
inline int ShowCatalogMessageStrStr(const char* prefix, unsigned long number, UINT style, UINT helpId,
                                    const char* first, const char* second) {
  return ShowCatalogMessage(prefix, number, style, helpId, first, second);
}
inline int ShowCatalogMessageLongLong(const char* prefix, unsigned long number, UINT style, UINT helpId, long first,
                                      long second) {
  return ShowCatalogMessage(prefix, number, style, helpId, first, second);
}
inline int ShowCatalogMessageIntStr(const char* prefix, unsigned long number, UINT style, UINT helpId, int first,
                                    const char* second) {
  return ShowCatalogMessage(prefix, number, style, helpId, first, second);
}

// Opens the extended help of the message that the text quotes as
// "(PREFIX-NUMBER)": 0 when its page was opened; 1 when the text quotes no
// message or the message has no extended help (nothing is written then).
int ShowCatalogMessageHelpForText(const char* text);
