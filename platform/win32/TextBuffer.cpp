/*
 * Implements the text helpers byte by byte with fixed ASCII rules, so results never depend on the
 * process locale: case folding touches only a to z, and the blank and white-space tests use fixed
 * character sets. The copy functions only write into the caller's buffer; the rest return views or
 * new strings.
 */
#include "platform/win32/TextBuffer.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace corvant::platform {

namespace {
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// The white space of the C locale, whatever the process's locale.
bool IsWhiteSpace(char c) { return IsBlank(c) || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
}  // namespace

DWORD CopyOrNeeded(std::string_view text, LPSTR buffer, DWORD size) {
  // With size equal to the text's length there is no room for the terminator, so "abc" with size 3
  // returns 4 and writes nothing.
  if (!buffer || size <= text.size()) return static_cast<DWORD>(text.size() + 1);
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  return static_cast<DWORD>(text.size());
}

std::size_t CopyTruncated(std::string_view text, char* buffer, std::size_t size) {
  if (!buffer || size == 0) return 0;
  // One byte is kept for the terminator: "abcdef" into size 4 copies "abc" and returns 3.
  std::size_t count = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return count;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

std::string ToUpperAscii(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), UpperAscii);
  return upper;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

int LeadingInt(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  // The sign is noted and then skipped, so a second sign, as in "+-5", stops the digit loop at
  // once and gives 0.
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    // Held at INT_MAX + 1, the sum cannot overflow and the clamp still sees it is too large.
    value = std::min(value * 10 + (c - '0'), static_cast<long long>(INT_MAX) + 1);
  }
  // Negating the held INT_MAX + 1 gives exactly INT_MIN, so "-2147483648" and anything more
  // negative both come out as INT_MIN.
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace corvant::platform
