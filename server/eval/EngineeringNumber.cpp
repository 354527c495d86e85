#include "server/eval/EngineeringNumber.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace corvant::server::eval {

namespace {

bool IsDigit(std::string_view text, std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; }

bool IsLetter(std::string_view text, std::size_t i) {
  return i < text.size() && ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= 'A' && text[i] <= 'Z'));
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool HasWordAt(std::string_view text, std::size_t i, std::string_view word) {
  if (text.size() - i < word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k)
    if (Lower(text[i + k]) != word[k]) return false;
  return true;
}

// The decimal part, converted as strtod converts in the C locale (correctly
// rounded; out of range becomes infinite or zero), whatever locale the
// process has set.
double ConvertDecimal(std::string_view digits) {
  static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  const std::string text(digits);
  // Without a locale object (no memory at start-up) the process locale has
  // to do; it is "C" unless something changed it.
  return cLocale ? strtod_l(text.c_str(), nullptr, cLocale) : std::strtod(text.c_str(), nullptr);
}

// The scale of the suffix at i and how many letters it takes.
std::size_t ReadSuffix(std::string_view text, std::size_t i, double& scale) {
  scale = 1.0;
  if (!IsLetter(text, i)) return 0;
  if (HasWordAt(text, i, "mil")) {
    scale = 25.4e-6;
    return 3;
  }
  if (HasWordAt(text, i, "meg")) {
    scale = 1e6;
    return 3;
  }
  switch (Lower(text[i])) {
    case 'f': scale = 1e-15; return 1;
    case 'p': scale = 1e-12; return 1;
    case 'n': scale = 1e-9; return 1;
    case 'u': scale = 1e-6; return 1;
    case 'm': scale = 1e-3; return 1;
    case 'k': scale = 1e3; return 1;
    case 'g': scale = 1e9; return 1;
    case 't': scale = 1e12; return 1;
    default: return 0;
  }
}

}  // namespace

std::size_t ScanEngineeringNumber(std::string_view text, double& value) {
  std::size_t i = 0;
  while (IsDigit(text, i)) ++i;
  const std::size_t integerDigits = i;
  if (i < text.size() && text[i] == '.') {
    std::size_t k = i + 1;
    while (IsDigit(text, k)) ++k;
    if (integerDigits > 0 || k > i + 1) i = k;
  }
  if (i == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t k = i + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    if (IsDigit(text, k)) {
      while (IsDigit(text, k)) ++k;
      i = k;
    }
  }
  const double mantissa = ConvertDecimal(text.substr(0, i));
  double scale = 1.0;
  i += ReadSuffix(text, i, scale);
  while (IsLetter(text, i)) ++i;
  value = mantissa * scale;
  return i;
}

}  // namespace corvant::server::eval
