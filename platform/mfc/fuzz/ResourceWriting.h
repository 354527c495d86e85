#pragma once
// Resource texts written back in the form the resource reader reads, for the
// round trips of the resource fuzz targets, and the check of the reader's
// error texts.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/testing/FuzzRequire.h"

namespace corvant::mfc::fuzz {

// The text in double quotes with the reader's escapes.
inline std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out + '"';
}

// A refusal names a line of the text: "line <n>: <reason>".
inline void RequireLineError(std::string_view text, const std::string& error) {
  CORVANT_FUZZ_REQUIRE(error.rfind("line ", 0) == 0);
  const long line = std::strtol(error.c_str() + 5, nullptr, 10);
  const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
  CORVANT_FUZZ_REQUIRE(line >= 1 && line <= lines);
}

}  // namespace corvant::mfc::fuzz
