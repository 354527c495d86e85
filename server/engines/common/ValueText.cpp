#include "server/engines/common/ValueText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

#include "server/eval/EngineeringNumber.h"

namespace corvant::server {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::size_t SkipBlanks(std::string_view text, std::size_t i) {
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i;
}

std::size_t WordEnd(std::string_view text, std::size_t i) {
  while (i < text.size() && !IsBlank(text[i])) ++i;
  return i;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What may follow the number and its suffix in its word: unit letters that
// carry no meaning, and one "%" at the end ("10kOhm", "5%"); "10kk%%" is no
// value.
bool IsUnitTail(std::string_view tail) {
  if (!tail.empty() && tail.back() == '%') tail.remove_suffix(1);
  for (char c : tail) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

struct Decade {
  double scale;
  const char* suffix;
};

// From the largest down; the first the magnitude reaches is its decade.
constexpr Decade kDecades[] = {{1e12, "t"}, {1e9, "g"},  {1e6, "meg"}, {1e3, "k"},   {1.0, ""},
                               {1e-3, "m"}, {1e-6, "u"}, {1e-9, "n"},  {1e-12, "p"}, {1e-15, "f"}};
constexpr double kSuffixCeiling = 1e15;
constexpr int kSignificantDigits = 14;

// "%.14g", as the standard's conversion writes it, which is printf's own
// text without printf's work: an analysis writes a hundred thousand of them.
std::string General(double value) {
  char buffer[40];
  const std::to_chars_result written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kSignificantDigits);
  return written.ec == std::errc() ? std::string(buffer, written.ptr) : std::string();
}

}  // namespace

std::optional<double> ReadValueText(std::string_view text) {
  std::size_t i = SkipBlanks(text, 0);
  double sign = 1.0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') sign = -1.0;
    ++i;
  }
  // The engineering scanner reads the number with a suffix and unit letters
  // written right after it; a suffix after a blank is read the same way by
  // scanning the number again with that word joined on.
  std::string_view rest = text.substr(i);
  double value = 0;
  std::size_t used = eval::ScanEngineeringNumber(rest, value);
  if (used == 0) return std::nullopt;
  std::size_t end = WordEnd(rest, used);
  if (!IsUnitTail(rest.substr(used, end - used))) return std::nullopt;
  const bool bareNumber = used == end && (IsDigit(rest[used - 1]) || rest[used - 1] == '.');
  std::size_t next = SkipBlanks(rest, end);
  if (bareNumber && next < rest.size()) {
    std::size_t wordEnd = WordEnd(rest, next);
    std::string joined = std::string(rest.substr(0, used)) + std::string(rest.substr(next, wordEnd - next));
    const std::size_t joinedUsed = eval::ScanEngineeringNumber(joined, value);
    if (!IsUnitTail(std::string_view(joined).substr(joinedUsed))) return std::nullopt;
    next = SkipBlanks(rest, wordEnd);
  }
  if (next != rest.size()) return std::nullopt;
  value *= sign;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::string WriteValueText(double value, std::string_view unit) {
  if (!std::isfinite(value)) return {};
  const double magnitude = std::fabs(value);
  const Decade* decade = nullptr;
  if (magnitude == 0) {
    decade = &kDecades[4];
  } else if (magnitude < kSuffixCeiling) {
    for (const Decade& candidate : kDecades) {
      if (magnitude >= candidate.scale) {
        decade = &candidate;
        break;
      }
    }
  }
  std::string text = decade == nullptr ? General(value) : General(value / decade->scale) + decade->suffix;
  text += unit;
  return text;
}

}  // namespace corvant::server
