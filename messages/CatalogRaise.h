#pragma once
// The one way every catalog-message function raises its message: the error
// manager loads the prefix's catalogs (once), a status receives the message
// with its parameters, and the caller's delivery takes it from there.

#include "messages/CatalogParams.h"
#include "platform/msglib/YbStatus.h"

namespace corvant::messages::detail {

// Lets the error manager load the prefix's catalogs; a null prefix is empty.
void LoadCatalogsOf(const char* prefix);
// Adds the message with a parameter list that says "no parameters".
void AddMessageWithoutParameters(YbStatus* status, const char* prefix, unsigned long number);

template <typename Deliver, typename... Args>
int RaiseCatalogMessage(const char* prefix, unsigned long number, Deliver&& deliver, Args... params) {
  LoadCatalogsOf(prefix);
  YbStatus status(false);
  if constexpr (sizeof...(Args) == 0) {
    AddMessageWithoutParameters(&status, prefix, number);
  } else {
    AddCatalogMessage(&status, prefix, number, nullptr, params...);
  }
  return deliver(&status);
}

}  // namespace corvant::messages::detail
