#include "foundation/types/DoubleEx.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <utility>

#include "foundation/types/DecimalScan.h"
#include "foundation/types/NumberText.h"

namespace {

constexpr int kDefaultPrecision = 14;
// Significant digits of the first look at a mantissa, which decides between
// the whole form and the fixed or exponent form.
constexpr int kGeneralDigits = 14;
constexpr double kUnset = FLT_MIN;

constexpr double kFemto = 1e-15;
constexpr double kPico = 1e-12;
constexpr double kNano = 1e-9;
constexpr double kMil = 2.54e-5;
constexpr double kMicro = 1e-6;
constexpr double kMilli = 1e-3;
constexpr double kKilo = 1e3;
constexpr double kMega = 1e6;
constexpr double kGiga = 1e9;
constexpr double kTera = 1e12;

// At and above this magnitude SetValue gives up on a suffix; at and below
// kFemtoFloor the value is too small for one.
constexpr double kSuffixCeiling = 1e15;
constexpr double kFemtoFloor = 1e-18;

struct SuffixText {
  double scale;
  const char* text;
};
constexpr SuffixText kSuffixTexts[] = {
    {kFemto, "f"}, {kPico, "p"}, {kNano, "n"},   {kMil, "mil"}, {kMicro, "u"},
    {kMilli, "m"}, {kKilo, "k"}, {kMega, "meg"}, {kGiga, "g"},  {kTera, "t"},
};

int EffectivePrecision(int precision) { return precision < 0 ? kDefaultPrecision : precision; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

struct SuffixLetter {
  double scale;
  std::size_t length;
};

// The one-letter suffixes by their letter in either case, as a table rather
// than a chain of tests: mixed texts leave a branch predictor guessing.
constexpr std::array<SuffixLetter, 256> kSuffixLetters = [] {
  std::array<SuffixLetter, 256> letters{};
  letters.fill({1.0, 0});
  for (const auto& [letter, scale] :
       {std::pair{'f', kFemto}, std::pair{'p', kPico}, std::pair{'n', kNano}, std::pair{'u', kMicro},
        std::pair{'m', kMilli}, std::pair{'k', kKilo}, std::pair{'g', kGiga}, std::pair{'t', kTera}}) {
    letters[static_cast<unsigned char>(letter)] = {scale, 1};
    letters[static_cast<unsigned char>(letter - 'a' + 'A')] = {scale, 1};
  }
  return letters;
}();

// Chooses the scale from the first letters of the token and returns how many
// of them belong to the suffix.
std::size_t ReadSuffix(const char* token, bool megaFlag, double& scale) {
  if (Lower(token[0]) == 'm') {
    // The token ends at a blank or the terminator, neither of which is a
    // letter, so looking one letter further never leaves the text.
    if (Lower(token[1]) == 'i' && Lower(token[2]) == 'l') {
      scale = kMil;
      return 3;
    }
    if (Lower(token[1]) == 'e' && Lower(token[2]) == 'g') {
      scale = kMega;
      return 3;
    }
    if (token[0] == 'M' && megaFlag) {
      scale = kMega;
      return 1;
    }
  }
  const SuffixLetter& letter = kSuffixLetters[static_cast<unsigned char>(token[0])];
  scale = letter.scale;
  return letter.length;
}

const char* SuffixFor(double scale) {
  for (const SuffixText& suffix : kSuffixTexts) {
    if (suffix.scale == scale) return suffix.text;
  }
  return "";
}

// Each decade bound is also the scale of its band.
double ScaleFor(double magnitude) {
  if (magnitude >= kSuffixCeiling) return 1.0;
  for (double bound : {kTera, kGiga, kMega, kKilo, 1.0, kMilli, kMicro, kNano, kPico}) {
    if (magnitude >= bound) return bound;
  }
  return magnitude > kFemtoFloor ? kFemto : 1.0;
}

// A zero shows without a sign, however it came about: a negative zero
// (read from "-0" or computed) would print as "-0".
double ShownMantissa(double mantissa) { return mantissa == 0.0 ? 0.0 : mantissa; }

}  // namespace

doubleEx::doubleEx(const char* text, int precision, bool megaFlag)
    : precision_(EffectivePrecision(precision)), megaFlag_(megaFlag) {
  Parse(text);
}

doubleEx::doubleEx(double value, int precision, bool megaFlag)
    : precision_(EffectivePrecision(precision)), megaFlag_(megaFlag) {
  SetValue(value);
}

void doubleEx::Reset() {
  mantissa_ = 0.0;
  scale_ = 1.0;
  precision_ = kDefaultPrecision;
  unit_.clear();
  megaFlag_ = false;
}

std::string doubleEx::Format() const {
  const double mantissa = ShownMantissa(mantissa_);
  std::string text;
  corvant::core::AppendGeneral(text, mantissa, kGeneralDigits);
  if (text.find('.') != std::string::npos) {
    const bool exponentForm = text.find('e') != std::string::npos;
    text.clear();
    if (exponentForm) {
      corvant::core::AppendScientific(text, mantissa, precision_);
    } else {
      corvant::core::AppendFixed(text, mantissa, precision_);
    }
  }
  text += SuffixFor(scale_);
  text += unit_;
  return text;
}

std::string doubleEx::FormatShort(int digits) const {
  const double value = GetValue();
  const double scale = ScaleFor(std::fabs(value));
  std::string text;
  corvant::core::AppendGeneral(text, value / scale, digits);
  text += SuffixFor(scale);
  text += unit_;
  return text;
}

std::string doubleEx::FormatSignificant(int digits) const {
  std::string text;
  corvant::core::AppendGeneral(text, ShownMantissa(mantissa_), digits);
  text += SuffixFor(scale_);
  text += unit_;
  return text;
}

void doubleEx::SetValue(double value) {
  const double magnitude = std::fabs(value);
  scale_ = ScaleFor(magnitude);
  mantissa_ = magnitude / scale_;
  if (value < 0) mantissa_ = -mantissa_;
}

bool doubleEx::Parse(const char* text) {
  mantissa_ = kUnset;
  scale_ = 1.0;
  unit_.clear();
  if (text == nullptr) return false;
  if (*text == '+') ++text;
  double number = 0.0;
  const char* p = corvant::core::ScanDecimal(text, number);
  if (p == nullptr) return false;
  mantissa_ = number;
  if (mantissa_ == kUnset) return false;
  const char* token = corvant::core::SkipBlanks(p);
  const char* tokenEnd = token;
  while (*tokenEnd != '\0' && !corvant::core::IsBlank(*tokenEnd)) ++tokenEnd;
  if (token == tokenEnd) return true;
  const char* unit = token + ReadSuffix(token, megaFlag_, scale_);
  if (unit != tokenEnd) unit_.assign(unit, tokenEnd);
  return true;
}

void doubleEx::Normalize() { SetValue(GetValue()); }

void doubleEx::SetPrecision(int precision) { precision_ = EffectivePrecision(precision); }

void doubleEx::SetUnit(const char* unit) {
  if (unit == nullptr) {
    unit_.clear();
  } else {
    unit_ = unit;
  }
}
