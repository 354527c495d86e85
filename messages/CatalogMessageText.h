#pragma once
// Catalog message texts with one to eight typed parameters (int, long,
// unsigned long, char, float, double, text pointer or CString), in the order
// the message's placeholders take them. The members without parameters are
// in CatalogMessage.h.

#include <string>

#include "messages/CatalogMessage.h"
#include "messages/CatalogRaise.h"

// The whole substituted text, header included, also appended to the message
// log: 0, or -1 with text unchanged when no message was raised.
template <typename... Args>
  requires corvant::messages::detail::CatalogParams<8, Args...>
int GetCatalogMessageText(std::string& text, const char* prefix, unsigned long number, Args... params) {
  return corvant::messages::detail::RaiseCatalogMessage(
      prefix, number, [&](YbStatus* status) { return FetchStatusText(text, status); }, params...);
}

// Only the text behind the header; nothing is logged.
template <typename... Args>
  requires corvant::messages::detail::CatalogParams<8, Args...>
int GetCatalogMessageBody(std::string& text, const char* prefix, unsigned long number, Args... params) {
  return corvant::messages::detail::RaiseCatalogMessage(
      prefix, number, [&](YbStatus* status) { return FetchStatusBody(text, status); }, params...);
}

inline int GetCatalogMessageTextInt(std::string& text, const char* prefix, unsigned long number, int value) {
  return GetCatalogMessageText(text, prefix, number, value);
}

inline int GetCatalogMessageTextStr(std::string& text, const char* prefix, unsigned long number, const char* value) {
  return GetCatalogMessageText(text, prefix, number, value);
}
