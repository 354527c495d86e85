#include "foundation/types/DecimalScan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace corvant::core {

namespace {

// Digits that always fit a 64-bit integer.
constexpr long long kMaxExactDigits = 19;
constexpr long long kExponentCap = 1'000'000'000;
// Integers up to 2^53 and powers of ten up to 10^22 are exact doubles, so one
// multiplication or division of the two rounds correctly.
constexpr std::uint64_t kExactIntegerLimit = std::uint64_t{1} << 53;
constexpr int kExactPowerLimit = 22;
constexpr double kExactPowersOfTen[kExactPowerLimit + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the exponent part at `p`, when digits follow its letter, and returns
// where the number ends.
const char* ScanExponent(const char* p, long long& exponent) {
  if (*p != 'e' && *p != 'E') return p;
  const char* q = p + 1;
  const bool negative = *q == '-';
  if (*q == '+' || *q == '-') ++q;
  if (!IsDigit(*q)) return p;
  long long magnitude = 0;
  for (; IsDigit(*q); ++q) magnitude = std::min(magnitude * 10 + (*q - '0'), kExponentCap);
  exponent = negative ? -magnitude : magnitude;
  return q;
}

// Decimal exponent of the first non-zero digit, before the written exponent.
long long LeadingDigitExponent(const char* integer, const char* integerEnd, const char* fraction,
                               const char* fractionEnd) {
  for (const char* d = integer; d != integerEnd; ++d) {
    if (*d != '0') return integerEnd - d - 1;
  }
  for (const char* d = fraction; d != fractionEnd; ++d) {
    if (*d != '0') return -(d - fraction) - 1;
  }
  return 0;
}

}  // namespace

const char* ScanDecimal(const char* text, double& value) {
  const char* p = SkipBlanks(text);
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  const bool startsNumber = IsDigit(*p) || (*p == '.' && IsDigit(p[1]));
  const bool hexadecimal = p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
  if (!startsNumber || hexadecimal) return nullptr;

  // The digits wrap around once there are too many of them for 64 bits; the
  // count tells, and such numbers take the long way.
  std::uint64_t digits = 0;
  const char* integerEnd = p;
  for (; IsDigit(*integerEnd); ++integerEnd) digits = digits * 10 + static_cast<std::uint64_t>(*integerEnd - '0');
  const char* fraction = integerEnd;
  const char* fractionEnd = integerEnd;
  if (*integerEnd == '.') {
    fraction = fractionEnd = integerEnd + 1;
    for (; IsDigit(*fractionEnd); ++fractionEnd) digits = digits * 10 + static_cast<std::uint64_t>(*fractionEnd - '0');
  }
  long long written = 0;
  const char* end = ScanExponent(fractionEnd, written);
  const long long exponent = written - (fractionEnd - fraction);
  const bool exact = (integerEnd - p) + (fractionEnd - fraction) <= kMaxExactDigits && digits <= kExactIntegerLimit &&
                     exponent >= -kExactPowerLimit && exponent <= kExactPowerLimit;

  double magnitude = 0.0;
  if (exact) {
    const double integer = static_cast<double>(digits);
    magnitude = exponent < 0 ? integer / kExactPowersOfTen[-exponent] : integer * kExactPowersOfTen[exponent];
  } else {
    // from_chars leaves the value alone when the number is out of range,
    // where strtod gives HUGE_VAL on overflow and 0 on underflow.
    const auto [last, ec] = std::from_chars(p, end, magnitude);
    if (ec == std::errc::result_out_of_range) {
      const long long leading = LeadingDigitExponent(p, integerEnd, fraction, fractionEnd) + written;
      magnitude = leading >= 0 ? HUGE_VAL : 0.0;
    }
  }
  value = negative ? -magnitude : magnitude;
  return end;
}

}  // namespace corvant::core
