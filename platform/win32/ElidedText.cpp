#include "platform/win32/ElidedText.h"

#include <algorithm>

namespace corvant::platform {

namespace {

constexpr std::string_view kEllipsis = "...";

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The characters of a UTF-8 text: every byte that starts one.
std::size_t CountCharacters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

// The bytes of the first `count` characters.
std::size_t PrefixBytes(std::string_view text, std::size_t count) {
  std::size_t bytes = 0;
  for (std::size_t seen = 0; bytes < text.size(); ++bytes) {
    if (!IsContinuation(text[bytes]) && seen++ == count) break;
  }
  return bytes;
}

// The bytes of the last `count` characters.
std::size_t SuffixBytes(std::string_view text, std::size_t count) {
  std::size_t start = text.size();
  for (std::size_t seen = 0; start > 0 && seen < count;) {
    --start;
    if (!IsContinuation(text[start])) ++seen;
  }
  return text.size() - start;
}

}  // namespace

std::string ElideMiddle(std::string_view text, std::size_t maxLength) {
  const std::size_t characters = CountCharacters(text);
  if (characters <= maxLength) return std::string(text);
  const std::size_t kept = std::max(maxLength, kEllipsis.size() + 2) - kEllipsis.size();
  const std::size_t head = kept - kept / 2;
  std::string elided(text.substr(0, PrefixBytes(text, head)));
  elided += kEllipsis;
  elided += text.substr(text.size() - SuffixBytes(text, kept / 2));
  return elided;
}

}  // namespace corvant::platform
