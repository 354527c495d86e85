/*
 * Fills printf-style placeholders in a catalog text with YbParam values.
 * SubstituteMessageParameters scans for "%", turns "%%" into "%", and gives each other placeholder
 * to ParsePlaceholder. A parsed placeholder takes the next parameter and goes to Render. Render
 * builds a new format with Spec: the flags are filtered by FlagsFor, width and precision are
 * capped at kMaxWidth, and the length modifier comes from Render, not from the text. The
 * parameter's type and the conversion decide what C type snprintf gets, so the argument matches
 * its format. Placeholders that fail to parse, and those beyond the last parameter, are copied as
 * written.
 */
#include "platform/msglib/MessageFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <type_traits>
#include <variant>

namespace {

// Widths and precisions beyond this are cut, so a catalog text cannot ask for
// an unbounded amount of padding.
constexpr int kMaxWidth = 1024;

struct Placeholder {
  std::string flags;
  // -1 means the placeholder gave no width or precision.
  int width = -1;
  int precision = -1;
  char conversion = 0;
  std::size_t length = 0;  // characters of the placeholder in the text, "%" included
};

int ReadNumber(const std::string& text, std::size_t& pos) {
  int value = 0;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
    // The cap is applied at every digit, so the value cannot overflow. For example, "99999" climbs
    // 9, 99, 999, then stays at 1024.
    value = std::min(value * 10 + (text[pos] - '0'), kMaxWidth);
    ++pos;
  }
  return value;
}

// Reads the placeholder that starts with the "%" at start; false when the
// characters there do not form one.
bool ParsePlaceholder(const std::string& text, std::size_t start, Placeholder& out) {
  // The '\0' tests are needed because strchr also matches a string's terminator, so an embedded
  // NUL would otherwise pass as a flag.
  std::size_t pos = start + 1;
  while (pos < text.size() && text[pos] != '\0' && std::strchr("-+ #0", text[pos])) out.flags += text[pos++];
  if (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) out.width = ReadNumber(text, pos);
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    out.precision = ReadNumber(text, pos);
  }
  while (pos < text.size() && text[pos] != '\0' && std::strchr("hlLqjzt", text[pos])) ++pos;
  // On failure, out.length stays 0, which the caller reads as "copy only the %".
  if (pos >= text.size() || text[pos] == '\0' || !std::strchr("diouxXeEfFgGaAcsp", text[pos])) return false;
  out.conversion = text[pos];
  // For "%5.2f" at start 0, pos stops at the 'f' (index 4), giving a length of 5.
  out.length = pos + 1 - start;
  return true;
}

// The flags that the conversion defines; the others are dropped, so no
// combination that C leaves undefined reaches the C library.
std::string FlagsFor(const std::string& flags, char conversion) {
  const char* allowed = "-+ #0";
  // For example, "%+05s" keeps only its width and becomes "%5s", and "#" is dropped from %d.
  if (conversion == 's' || conversion == 'c') allowed = "-";
  else if (conversion == 'd' || conversion == 'i') allowed = "-+ 0";
  std::string kept;
  for (char flag : flags)
    if (std::strchr(allowed, flag)) kept += flag;
  return kept;
}

std::string Spec(const Placeholder& p, const char* lengthModifier, char conversion) {
  std::string spec = "%" + FlagsFor(p.flags, conversion);
  if (p.width >= 0) spec += std::to_string(p.width);
  if (p.precision >= 0 && conversion != 'c') spec += "." + std::to_string(p.precision);
  return spec + lengthModifier + conversion;
}

template <typename T>
std::string Print(const std::string& spec, T value) {
  // The first call only measures. The buffer gets room for the terminator, which is cut off after
  // printing. A format error yields an empty string.
  int size = std::snprintf(nullptr, 0, spec.c_str(), value);
  if (size < 0) return {};
  std::string out(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(out.data(), out.size(), spec.c_str(), value);
  out.resize(static_cast<std::size_t>(size));
  return out;
}

long long ToSigned(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLow = static_cast<double>(std::numeric_limits<long long>::min());
  constexpr double kHigh = static_cast<double>(std::numeric_limits<long long>::max());
  // NaN gives 0, values beyond the range clamp to its limits, and others truncate toward zero: 3.9
  // gives 3, -2.5 gives -2, 1e30 gives the maximum. The >= catches kHigh itself, which rounds to
  // 2^63 and could not be cast.
  if (value <= kLow) return std::numeric_limits<long long>::min();
  if (value >= kHigh) return std::numeric_limits<long long>::max();
  return static_cast<long long>(value);
}

std::string AsText(const YbParam& param) {
  struct {
    std::string operator()(char v) const { return std::string(1, v); }
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(long v) const { return std::to_string(v); }
    std::string operator()(unsigned long v) const { return std::to_string(v); }
    // %g gives, for example, "0.5" for 0.5 and "1e+20" for 1e20.
    std::string operator()(double v) const { return Print("%g", v); }
    std::string operator()(const std::string& v) const { return v; }
  } visitor;
  return std::visit(visitor, param);
}

template <typename Target>
Target ConvertNumber(const YbParam& param) {
  return std::visit(
      [](auto v) -> Target {
        using T = decltype(v);
        if constexpr (std::is_same_v<T, std::string>) {
          return Target{};
        } else if constexpr (std::is_same_v<T, double> && !std::is_same_v<Target, double>) {
          // A double first goes through ToSigned, so -1.0 under %u becomes -1 and then
          // 18446744073709551615.
          return static_cast<Target>(ToSigned(v));
        } else if constexpr (std::is_unsigned_v<Target> && (std::is_same_v<T, char> || std::is_same_v<T, int>)) {
          // As printf shows a negative int under %u: in the int's own width.
          return static_cast<unsigned int>(v);
        } else {
          return static_cast<Target>(v);
        }
      },
      param);
}

std::string Render(const Placeholder& p, const YbParam& param) {
  if (const auto* text = std::get_if<std::string>(&param)) {
    // A text under %s is padded by width and cut by precision; under any other conversion it is
    // returned raw, ignoring width.
    return p.conversion == 's' ? Print(Spec(p, "", 's'), text->c_str()) : *text;
  }
  switch (p.conversion) {
    case 'd':
    case 'i':
      return Print(Spec(p, "ll", p.conversion), ConvertNumber<long long>(param));
    case 'o':
    case 'u':
    case 'x':
    case 'X':
      return Print(Spec(p, "ll", p.conversion), ConvertNumber<unsigned long long>(param));
    case 'c':
      if (const auto* ch = std::get_if<char>(&param)) return Print(Spec(p, "", 'c'), static_cast<int>(*ch));
      // Under %c, only a char prints as a character; an int 65 yields "65".
      return AsText(param);
    case 's':
    case 'p':
      // %p is printed as %s of the parameter's text, never as a pointer.
      return Print(Spec(p, "", 's'), AsText(param).c_str());
    default:
      // The remaining conversions are the floating ones, e E f F g G a A.
      return Print(Spec(p, "", p.conversion), ConvertNumber<double>(param));
  }
}

}  // namespace

std::string SubstituteMessageParameters(const std::string& text, const std::vector<YbParam>& params) {
  // Without parameters even "%%" stays as written.
  if (params.empty()) return text;
  std::string out;
  out.reserve(text.size());
  std::size_t next = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t percent = text.find('%', pos);
    if (percent == std::string::npos) {
      out.append(text, pos, std::string::npos);
      break;
    }
    out.append(text, pos, percent - pos);
    if (percent + 1 < text.size() && text[percent + 1] == '%') {
      out += '%';
      pos = percent + 2;
      continue;
    }
    Placeholder placeholder;
    if (!ParsePlaceholder(text, percent, placeholder) || next >= params.size()) {
      // A parsed placeholder beyond the last parameter is copied whole, such as "%5d". A failed
      // parse copies only the "%", and the scan resumes after it. For example, "%d%%" with the
      // parameter 7 gives "7%".
      std::size_t length = placeholder.length ? placeholder.length : 1;
      out.append(text, percent, length);
      pos = percent + length;
      continue;
    }
    out += Render(placeholder, params[next++]);
    pos = percent + placeholder.length;
  }
  return out;
}
