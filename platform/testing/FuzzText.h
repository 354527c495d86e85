#pragma once
// Texts the fuzz targets write back in a reader's own form.

#include <string>
#include <string_view>

namespace corvant::testing {

// The text with each of the characters in escaped (of line feed, tab,
// carriage return, double quote and backslash) written as its C escape.
inline std::string CEscaped(const std::string& text, std::string_view escaped) {
  std::string out;
  for (char c : text) {
    if (escaped.find(c) == std::string_view::npos) {
      out += c;
      continue;
    }
    out += '\\';
    out += c == '\n' ? 'n' : c == '\t' ? 't' : c == '\r' ? 'r' : c;
  }
  return out;
}

}  // namespace corvant::testing
