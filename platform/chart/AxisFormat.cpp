#include "platform/chart/AxisFormat.h"

#include <cctype>
#include <cstring>

namespace {

// Skips the characters of a set starting at pos.
std::size_t SkipAll(const std::string& text, std::size_t pos, const char* set) {
  while (pos < text.size() && std::strchr(set, text[pos])) ++pos;
  return pos;
}

// Skips a width or precision of at most two digits; npos for a longer one.
std::size_t SkipNumber(const std::string& text, std::size_t pos) {
  const std::size_t start = pos;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
  return pos - start > 2 ? std::string::npos : pos;
}

}  // namespace

bool SRGIsAxisFormat(const CString& format) {
  const std::string& text = format.str();
  int conversions = 0;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] != '%') continue;
    if (pos + 1 < text.size() && text[pos + 1] == '%') {
      ++pos;
      continue;
    }
    pos = SkipNumber(text, SkipAll(text, pos + 1, "-+ #0"));
    if (pos < text.size() && text[pos] == '.') pos = SkipNumber(text, pos + 1);
    if (pos >= text.size() || !std::strchr("eEfFgG", text[pos])) return false;
    ++conversions;
  }
  return conversions == 1;
}

CString SRGFormatAxisValue(const CString& format, double value) {
  const char* used = SRGIsAxisFormat(format) ? format.GetString() : "%g";
  return CString(FormatString(used, value));
}
