/*
 * Formats with std::to_chars in general notation at six significant digits; 1234567 becomes
 * 1.23457e+06.
 */
#include "server/eval/NumberText.h"

#include <charconv>

namespace corvant::server::eval {

std::string NumberText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  return std::string(buffer, result.ptr);
}

}  // namespace corvant::server::eval
