/*
 * Checks ScanDecimal against strtod in the C locale with fixed hard rounding cases, twenty
 * thousand seeded random numbers, an exponent without digits and texts that hold no decimal
 * number. A scan must end where strtod ends and give the same double bit for bit. A refused text
 * gives null and leaves the value as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/types/DecimalScan.h"

namespace {

using corvant::core::ScanDecimal;

// strtod in the C locale is the reference for every decimal number: the same
// end and the same double, bit for bit.
void ExpectLikeStrtod(const std::string& text) {
  SCOPED_TRACE(text);
  char* strtodEnd = nullptr;
  const double expected = std::strtod(text.c_str(), &strtodEnd);
  // Set before the scan, so a value the scan never stores shows up as a mismatch unless strtod
  // also gives 12345.
  double value = 12345.0;
  const char* end = ScanDecimal(text.c_str(), value);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end - text.c_str(), strtodEnd - text.c_str());
  // Compared as bit patterns so that -0.0 against 0.0 fails, which a comparison of doubles would
  // let pass.
  std::uint64_t expectedBits = 0;
  std::uint64_t valueBits = 0;
  std::memcpy(&expectedBits, &expected, sizeof expected);
  std::memcpy(&valueBits, &value, sizeof value);
  EXPECT_EQ(valueBits, expectedBits) << value << " against " << expected;
}

TEST(DecimalScan, HardRoundingCases) {
  // Cases around 2^53, where ties round to even, powers of ten past the exact range, the largest
  // double and the overflow edge, the normal and subnormal edges, long digit runs, leading zeros,
  // and exponents too long for an int.
  for (const char* text : {"9007199254740992",
                           "9007199254740993",
                           "9007199254740993.0000000001",
                           "9007199254740995",
                           "1e22",
                           "1e23",
                           "8.98846567431158e307",
                           "1.7976931348623157e308",
                           "1.7976931348623158e308",
                           "1.7976931348623159e308",
                           "2.2250738585072011e-308",
                           "2.2250738585072014e-308",
                           "4.9406564584124654e-324",
                           "2.4703282292062327e-324",
                           "2.4703282292062328e-324",
                           "0.1",
                           "0.3",
                           "4.35",
                           "123456789012345678901234567890",
                           "1234567890123456789",
                           "12345678901234567890",
                           "0.000000000000000000000000000000000000000000001",
                           "1e-22",
                           "1e-23",
                           "7e22",
                           "9e22",
                           "4503599627370497.5",
                           "  -0.0",
                           "-0",
                           "00000000000000000000000000000000001.5",
                           "1.0e+0000000000000000000003",
                           "1e2147483648",
                           "1e-2147483649",
                           "1e999999999999999999999",
                           "-1e-999999999999999999999",
                           "5e-324"}) {
    ExpectLikeStrtod(text);
  }
}

TEST(DecimalScan, RandomNumbersMatchStrtod) {
  std::uint64_t state = 42;
  // A seeded linear congruential step, so every run scans the same texts; the high bits of the
  // state give a number below n.
  auto random = [&state](std::uint64_t n) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return (state >> 33) % n;
  };
  auto digits = [&](std::uint64_t count) {
    std::string run;
    for (std::uint64_t i = 0; i < count; ++i) run += static_cast<char>('0' + random(10));
    return run;
  };
  for (int i = 0; i < 20000; ++i) {
    std::string text = random(4) == 0 ? "-" : "";
    // Mostly the short numbers people type, now and then long or extreme ones.
    const bool longForm = random(8) == 0;
    text += digits(1 + random(longForm ? 30 : 6));
    if (random(2) == 0) text += "." + digits(random(longForm ? 30 : 5));
    // Exponents run from -25 to 24, or in the long form from -350 to 349, which goes past the
    // range of double both ways.
    if (random(3) == 0)
      text += (random(2) ? "e" : "E") +
              std::to_string(static_cast<int>(random(longForm ? 700 : 50)) - (longForm ? 350 : 25));
    // A trailing letter checks that the scan stops right before it.
    if (random(5) == 0) text += "k";
    ExpectLikeStrtod(text);
  }
}

TEST(DecimalScan, ExponentNeedsDigits) {
  double value = 0;
  const std::string text = "2e+k";
  EXPECT_EQ(ScanDecimal(text.c_str(), value), text.c_str() + 1);
  EXPECT_EQ(value, 2.0);
}

// Each text has no digits where a number needs them, or is a NaN, infinity or hexadecimal form. In
// every case value stays 7.
TEST(DecimalScan, RefusesWhatIsNoDecimalNumber) {
  for (const char* text : {"", " ", "nan", "-inf", "infinity", "0x1p3", "0X1", ".", "-.", "+", ".e1", "e5", "- 1"}) {
    double value = 7.0;
    EXPECT_EQ(ScanDecimal(text, value), nullptr) << text;
    EXPECT_EQ(value, 7.0);
  }
}

}  // namespace
