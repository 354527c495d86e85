/*
 * Reads a simulator number in steps: trim the text, drop one leading '+', let from_chars read the
 * mantissa and any exponent, then scale by the letters that follow. FormatSpiceNumber writes the
 * shortest text that from_chars would read back as the same double.
 */
#include "server/design/SpiceNumber.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "server/design/SpiceText.h"

namespace corvant::server {

namespace {

double ScaleOf(std::string_view suffix) {
  // The multi-letter suffixes are tested first, so "1meg" gives 1e6 instead of milli, and "10mil"
  // gives 254e-6.
  if (StartsWithNoCase(suffix, "meg")) return 1e6;
  if (StartsWithNoCase(suffix, "mil")) return 25.4e-6;
  if (suffix.empty()) return 1.0;
  switch (std::tolower(static_cast<unsigned char>(suffix.front()))) {
    case 't': return 1e12;
    case 'g': return 1e9;
    case 'k': return 1e3;
    case 'm': return 1e-3;
    case 'u': return 1e-6;
    case 'n': return 1e-9;
    case 'p': return 1e-12;
    case 'f': return 1e-15;
    // Unknown letters are unit text with scale 1: "10V" gives 10.
    default: return 1.0;
  }
}

}  // namespace

std::optional<double> ParseSpiceNumber(std::string_view text) {
  text = Trim(text);
  // from_chars takes no leading '+'; a '-' it reads itself.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // A second sign is refused, so "++5" fails.
  if (text.empty() || text.front() == '+') return std::nullopt;
  double mantissa = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), mantissa);
  if (error != std::errc()) return std::nullopt;
  std::string_view suffix = text.substr(static_cast<std::size_t>(end - text.data()));
  for (char c : suffix) {
    // Everything after the mantissa must be letters: "5k2" fails, while "1e3k" gives 1e6.
    if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
  }
  double value = mantissa * ScaleOf(suffix);
  // Refuses results that overflow, such as "1e300t", and any inf or nan that from_chars read.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::string FormatSpiceNumber(double value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // If to_chars fails, the result is an empty string.
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace corvant::server
