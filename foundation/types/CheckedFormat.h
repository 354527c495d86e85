#pragma once
// printf-style formatting whose conversions are checked against the
// arguments actually passed: the arguments travel with their types, so a
// format from outside the code (a string table, a message catalog) can never
// make a conversion read an argument that is not there or reinterpret one as
// another type. "%%" gives "%"; a conversion without an argument left stays
// as written; a number meets a text conversion as its decimal text, a text a
// number conversion as itself; numbers convert by value between integer and
// floating conversions; "%n" is never honoured.

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/mfc/String.h"
#include "platform/msglib/YbParamList.h"

namespace corvant::core {

template <typename T>
concept FormatArgument = std::is_arithmetic_v<T> || std::same_as<T, CString> || std::same_as<T, std::string> ||
    std::same_as<T, std::string_view> || std::is_convertible_v<const T&, const char*>;

template <FormatArgument T>
YbParam ToFormatParam(const T& value) {
  if constexpr (std::same_as<T, CString>) {
    return value.str();
  } else if constexpr (std::same_as<T, std::string> || std::same_as<T, std::string_view>) {
    return std::string(value);
  } else if constexpr (std::same_as<T, char>) {
    return value;
  } else if constexpr (std::same_as<T, bool>) {
    return static_cast<int>(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<double>(value);
  } else if constexpr (std::is_signed_v<T> && sizeof(T) <= sizeof(int)) {
    return static_cast<int>(value);
  } else if constexpr (std::is_signed_v<T> && std::is_integral_v<T>) {
    return static_cast<long>(value);
  } else if constexpr (std::is_integral_v<T>) {
    return static_cast<unsigned long>(value);
  } else {
    const char* text = value;
    return std::string(text ? text : "");
  }
}

// The format filled with the parameters, in order, by the rules above.
std::string FormatCheckedParams(std::string_view format, const std::vector<YbParam>& params);

template <FormatArgument... Args>
std::string FormatChecked(std::string_view format, const Args&... args) {
  return FormatCheckedParams(format, std::vector<YbParam>{ToFormatParam(args)...});
}

}  // namespace corvant::core
