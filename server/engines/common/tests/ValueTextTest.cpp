/*
 * Tests how value fields are read and written as text. ReadValueText is checked against a table of
 * accepted and rejected texts, and WriteValueText against texts of 14 significant digits with a
 * decade suffix and an optional unit. Written texts must also read back within a relative 1e-13.
 */
#include "server/engines/common/ValueText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace corvant::server {
namespace {

struct ReadCase {
  const char* text;
  std::optional<double> value;
};

// "1M" is milli and "MEG" mega, in any case, and "25mil" is 25 × 25.4e-6. Letters after a suffix
// are dropped ("4.7uF", "10 kOhm"), and "1e" reads as 1. Refused: blanks, a lone suffix or sign,
// braces, a second number, values out of range or not finite, doubled suffixes or percent signs,
// and a comma.
const ReadCase kReadCases[] = {
    {"10k", 10e3},          {"4.7uF", 4.7e-6},    {"2.2 meg", 2.2e6}, {"1M", 1e-3},     {"1MEG", 1e6},
    {"5%", 5},              {"5 %", 5},           {" -3.3V ", -3.3},  {"+1e3", 1e3},    {"1e-3k", 1},
    {"1e", 1},              {"25mil", 25.4e-6 * 25}, {".5", 0.5},     {"0", 0},         {"10 kOhm", 10e3},
    {"", std::nullopt},     {"  ", std::nullopt}, {"k", std::nullopt}, {"-", std::nullopt}, {"{rval}", std::nullopt},
    {"10k 5", std::nullopt}, {"1e999", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
    {"10kk%%", std::nullopt}, {"10k%%", std::nullopt}, {"10 k%%", std::nullopt}, {"10k#", std::nullopt},
    {"1,5k", std::nullopt},
};

TEST(ValueText, ReadsTextsAsTheProgramReadsThem) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.text);
    std::optional<double> value = ReadValueText(c.text);
    ASSERT_EQ(value.has_value(), c.value.has_value());
    if (value) {
      // DOUBLE_EQ allows 4 units in the last place, so "25mil" may differ from 25.4e-6 * 25 by
      // rounding alone.
      EXPECT_DOUBLE_EQ(*value, *c.value);
    }
  }
}

struct WriteCase {
  double value;
  const char* unit;
  const char* text;
};

// A suffix is chosen so the mantissa lies in [1, 1000): 1.5e-8 gives "15n". Past the suffixes an
// exponent is written instead: 1e15 gives "1e+15" and 1e-16 gives "1e-16". A unit follows the
// suffix: 1125.4 with "Hz" gives "1.1254kHz".
const WriteCase kWriteCases[] = {
    {4700, "", "4.7k"},        {1.5e-8, "", "15n"},      {5, "%", "5%"},          {0, "", "0"},
    {-2.2e6, "", "-2.2meg"},   {1e-3, "", "1m"},         {999.5, "", "999.5"},    {1125.4, "Hz", "1.1254kHz"},
    {1e15, "", "1e+15"},       {1e-16, "", "1e-16"},     {3.3e12, "", "3.3t"},
    // 14 significant digits: the program keeps no more.
    {1.0 / 3.0, "", "333.33333333333m"},
    // The texts results were saved with: what rounds up to the next digit,
    // what has no suffix, the smallest and largest numbers, zero's sign.
    {9.99999999999995, "", "10"},      {0.1 + 0.2, "", "300m"},
    {5e-324, "", "4.9406564584125e-324"}, {1.7976931348623157e308, "", "1.7976931348623e+308"},
    {-0.0, "", "-0"},                  {123456789012345.0, "", "123.45678901234t"},
    {2.5e-5, "", "25u"},               {0.00012345678901234567, "", "123.45678901235u"},
    {-860.28295598339e-15, "", "-860.28295598339f"}, {4.9999899933435, "", "4.9999899933435"},
};

TEST(ValueText, WritesFourteenDigitsWithTheDecadesSuffix) {
  for (const WriteCase& c : kWriteCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WriteValueText(c.value, c.unit), c.text);
  }
  // A value that is not finite writes as empty text.
  EXPECT_EQ(WriteValueText(std::numeric_limits<double>::quiet_NaN()), "");
  EXPECT_EQ(WriteValueText(std::numeric_limits<double>::infinity()), "");
}

TEST(ValueText, WrittenTextsReadBackWithinFourteenDigits) {
  for (double value : {1.0, 12345.678901234567, -9.87654321e-11, 6.02214076e23, 999999.99999999999, 1e-15}) {
    SCOPED_TRACE(value);
    std::optional<double> read = ReadValueText(WriteValueText(value));
    ASSERT_TRUE(read.has_value());
    // The bound is relative: 1e-13 of the value's magnitude, the loss 14 written digits allow.
    EXPECT_NEAR(*read, value, std::fabs(value) * 1e-13);
  }
}

}  // namespace
}  // namespace corvant::server
