#include "server/design/TextEncoding.h"

namespace corvant::server {

namespace {

bool IsZero(std::string_view text, std::size_t at) { return text[at] == '\0'; }

}  // namespace

std::string WideEncodingOf(std::string_view text) {
  // A UTF-32 mark begins with the UTF-16 one: it is looked for first.
  if (text.starts_with(std::string_view("\xff\xfe\0\0", 4)) || text.starts_with(std::string_view("\0\0\xfe\xff", 4)))
    return "UTF-32";
  if (text.starts_with("\xff\xfe") || text.starts_with("\xfe\xff")) return "UTF-16";
  // Without a mark, a first character of the Latin range has its zero bytes
  // after it (little-endian) or before it (big-endian).
  if (text.size() >= 4 && !IsZero(text, 0) && IsZero(text, 1) && IsZero(text, 2) && IsZero(text, 3)) return "UTF-32";
  if (text.size() >= 4 && IsZero(text, 0) && IsZero(text, 1) && IsZero(text, 2) && !IsZero(text, 3)) return "UTF-32";
  if (text.size() >= 2 && IsZero(text, 0) != IsZero(text, 1)) return "UTF-16";
  return {};
}

std::string WideEncodingFault(std::string_view text) {
  const std::string encoding = WideEncodingOf(text);
  return encoding.empty() ? std::string() : "the file is " + encoding + ", not UTF-8: save it as UTF-8";
}

}  // namespace corvant::server
