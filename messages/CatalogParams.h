#pragma once
// Turns the typed arguments of a catalog-message call into the message
// library's parameter list, in order. A CString argument is taken as a copy,
// so the caller's string is never changed and a later change of it does not
// reach the message.

#include <concepts>

#include "foundation/types/CheckedFormat.h"
#include "platform/mfc/String.h"
#include "platform/msglib/YbParamList.h"
#include "platform/msglib/YbStatus.h"

namespace corvant::messages::detail {

template <typename T>
concept CatalogParamKind = std::same_as<T, int> || std::same_as<T, long> || std::same_as<T, unsigned long> ||
                           std::same_as<T, double> || std::same_as<T, float> || std::same_as<T, char> ||
                           std::same_as<T, const char*> || std::same_as<T, char*> || std::same_as<T, CString>;

template <std::size_t Max, typename... Args>
concept CatalogParams = sizeof...(Args) >= 1 && sizeof...(Args) <= Max && (CatalogParamKind<Args> && ...);

}  // namespace corvant::messages::detail

// Appends p1 ... pn to the list in order.
template <typename... Args>
  requires corvant::messages::detail::CatalogParams<8, Args...>
void AddCatalogParams(YbParamList* list, Args... params) {
  (list->getParameterList()->add(corvant::core::ToFormatParam(params)), ...);
}

// Adds message number of the prefix with p1 ... pn to the status and returns
// the library's result.
template <typename... Args>
  requires corvant::messages::detail::CatalogParams<8, Args...>
xmr_error_code AddCatalogMessage(YbStatus* status, const char* prefix, unsigned long number, const void* data,
                                 Args... params) {
  YbParamList list;
  AddCatalogParams(&list, params...);
  return status->addMessage(prefix, number, data, list.getParameterList());
}
