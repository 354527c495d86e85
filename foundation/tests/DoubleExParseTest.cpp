/*
 * Tests doubleEx::Parse, which reads a number as strtod would, then an optional scale suffix and
 * the unit behind it. The mega flag decides whether a lone M means mega or milli. Texts without a
 * decimal number, NaN, infinity, hexadecimal forms and the unset value's own text are refused,
 * leaving the unset value at scale 1 with no unit. Out-of-range numbers give infinity or a signed
 * zero, and long digit runs round correctly.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/types/DoubleEx.h"

namespace {

// The value a doubleEx holds after a refused or null parse.
constexpr double kUnset = FLT_MIN;

struct ParseCase {
  const char* text;
  bool megaFlag;
  double mantissa;
  double scale;
  const char* unit;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << "\" mega=" << c.megaFlag; }

class ParseReads : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseReads, MantissaScaleAndUnit) {
  const ParseCase& c = GetParam();
  // Built from a value, so only the case's mega flag and Parse set the state.
  doubleEx number(0.0, 14, c.megaFlag);
  EXPECT_TRUE(number.Parse(c.text));
  EXPECT_EQ(number.GetMantissa(), c.mantissa);
  EXPECT_EQ(number.GetScale(), c.scale);
  EXPECT_EQ(number.GetUnit(), c.unit);
  // The value must be exactly scale times mantissa, with no rounding of its own.
  EXPECT_EQ(number.GetValue(), c.scale * c.mantissa);
}

// Each of f, p, n, u, k, g and t is read in either case; without a suffix the scale is 1.
INSTANTIATE_TEST_SUITE_P(Suffixes, ParseReads,
                         ::testing::Values(ParseCase{"4.7k", false, 4.7, 1e3, ""},
                                           ParseCase{"4.7K", false, 4.7, 1e3, ""}, ParseCase{"2f", false, 2, 1e-15, ""},
                                           ParseCase{"2F", false, 2, 1e-15, ""}, ParseCase{"3p", false, 3, 1e-12, ""},
                                           ParseCase{"3P", false, 3, 1e-12, ""}, ParseCase{"4n", false, 4, 1e-9, ""},
                                           ParseCase{"4N", false, 4, 1e-9, ""}, ParseCase{"2.2u", false, 2.2, 1e-6, ""},
                                           ParseCase{"2.2U", false, 2.2, 1e-6, ""}, ParseCase{"6g", false, 6, 1e9, ""},
                                           ParseCase{"6G", false, 6, 1e9, ""}, ParseCase{"7t", false, 7, 1e12, ""},
                                           ParseCase{"7T", false, 7, 1e12, ""}, ParseCase{"3.3", false, 3.3, 1, ""},
                                           ParseCase{"4700", false, 4700, 1, ""}));

// MEG in any case is mega. A lone M or m is milli unless the mega flag is set, and then only
// upper-case M is mega. mil is 2.54e-5, so "5mils" reads mil with unit "s", while "5min" reads
// milli with unit "in".
INSTANTIATE_TEST_SUITE_P(
    MegaMilliAndMil, ParseReads,
    ::testing::Values(ParseCase{"1MEG", false, 1, 1e6, ""}, ParseCase{"1Meg", false, 1, 1e6, ""},
                      ParseCase{"1meg", false, 1, 1e6, ""}, ParseCase{"1mEg", true, 1, 1e6, ""},
                      ParseCase{"1M", false, 1, 1e-3, ""}, ParseCase{"1m", false, 1, 1e-3, ""},
                      ParseCase{"1M", true, 1, 1e6, ""}, ParseCase{"1m", true, 1, 1e-3, ""},
                      ParseCase{"3MHz", false, 3, 1e-3, "Hz"}, ParseCase{"3MHz", true, 3, 1e6, "Hz"},
                      ParseCase{"1MEGOhm", false, 1, 1e6, "Ohm"}, ParseCase{"5mil", false, 5, 2.54e-5, ""},
                      ParseCase{"5MIL", true, 5, 2.54e-5, ""}, ParseCase{"5mils", false, 5, 2.54e-5, "s"},
                      ParseCase{"5min", false, 5, 1e-3, "in"}, ParseCase{"5me", false, 5, 1e-3, "e"},
                      ParseCase{"5mi", false, 5, 1e-3, "i"}));

// Blanks may stand between the number and its suffix. The unit token ends at a blank and the rest
// is dropped, so "10 k Ohm" has no unit. A comma ends the number, leaving ",5k" as the unit, and
// "1F" is femto.
INSTANTIATE_TEST_SUITE_P(
    UnitsAndTokens, ParseReads,
    ::testing::Values(ParseCase{"10kOhm", false, 10, 1e3, "Ohm"}, ParseCase{"10Ohm", false, 10, 1, "Ohm"},
                      ParseCase{"10 k", false, 10, 1e3, ""}, ParseCase{"10 k Ohm", false, 10, 1e3, ""},
                      ParseCase{"10\tkV\n", false, 10, 1e3, "V"}, ParseCase{"1,5k", false, 1, 1, ",5k"},
                      ParseCase{"22uF", false, 22, 1e-6, "F"}, ParseCase{"1F", false, 1, 1e-15, ""}));

// Blanks after a sign and an extra plus are skipped, and "+-5" gives -5; "--5" and "+ - 5" are
// refused, as the NotNumbers cases show.
INSTANTIATE_TEST_SUITE_P(
    SignsAndNumberForms, ParseReads,
    ::testing::Values(ParseCase{"+5", false, 5, 1, ""}, ParseCase{"  +5k", false, 5, 1e3, ""},
                      ParseCase{"+ 5", false, 5, 1, ""}, ParseCase{"++5", false, 5, 1, ""},
                      ParseCase{"+-5", false, -5, 1, ""}, ParseCase{"-2.2u", false, -2.2, 1e-6, ""},
                      ParseCase{" \t7u", false, 7, 1e-6, ""}, ParseCase{".5k", false, 0.5, 1e3, ""},
                      ParseCase{"5.", false, 5, 1, ""}, ParseCase{"1.5e-3", false, 1.5e-3, 1, ""},
                      ParseCase{"1.5E3k", false, 1500, 1e3, ""}, ParseCase{"2e+2n", false, 200, 1e-9, ""},
                      // An exponent letter without digits is not part of the number.
                      ParseCase{"2e", false, 2, 1, "e"}, ParseCase{"10eV", false, 10, 1, "eV"},
                      ParseCase{"1e+", false, 1, 1, "e+"}, ParseCase{"+ +5", false, 5, 1, ""},
                      ParseCase{"0.1", false, 0.1, 1, ""},
                      ParseCase{"3.14159265358979323846264338327950288", false, 3.14159265358979323846, 1, ""}));

// Out of range numbers read as strtod reads them: infinite or zero.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, ParseReads,
    ::testing::Values(ParseCase{"1e999", false, HUGE_VAL, 1, ""}, ParseCase{"-1e999k", false, -HUGE_VAL, 1e3, ""},
                      ParseCase{"1000e306", false, HUGE_VAL, 1, ""},
                      ParseCase{"0.00000000000000000001e330", false, HUGE_VAL, 1, ""},
                      ParseCase{"1e99999999999999999999999", false, HUGE_VAL, 1, ""},
                      ParseCase{"1e-400", false, 0, 1, ""}, ParseCase{"100000000000000000000e-350", false, 0, 1, ""},
                      ParseCase{"0.001e-322u", false, 0, 1e-6, ""}, ParseCase{"4.9e-324", false, 4.9e-324, 1, ""},
                      ParseCase{"0.0001e312", false, 1e308, 1, ""}));

// -1e-400 underflows to -0.0; signbit tells it from 0.0, which EXPECT_EQ alone would not.
TEST(DoubleExParse, UnderflowKeepsTheSign) {
  doubleEx number("-1e-400", 14, false);
  EXPECT_EQ(number.GetMantissa(), 0.0);
  EXPECT_TRUE(std::signbit(number.GetMantissa()));
}

class ParseRefuses : public ::testing::TestWithParam<const char*> {};

// Parsed once first, so the test shows that a refusal resets value, scale and unit instead of
// keeping "4.7kOhm".
TEST_P(ParseRefuses, LeavesTheUnsetValue) {
  doubleEx number("4.7kOhm", 14, false);
  EXPECT_FALSE(number.Parse(GetParam()));
  EXPECT_EQ(number.GetValue(), kUnset);
  EXPECT_EQ(number.GetScale(), 1.0);
  EXPECT_EQ(number.GetUnit(), "");
}

// A suffix before the number is refused. So is the exact text of FLT_MIN, the unset value, with or
// without a unit.
INSTANTIATE_TEST_SUITE_P(NotNumbers, ParseRefuses,
                         ::testing::Values("abc", "", "   ", ".", "-", "+", "k5", "--5", "+ - 5", "- 5", ".e5",
                                           "1.1754943508222875e-38", "1.1754943508222875e-38kOhm"));

// None of these is an engineering value; a NaN would pass every range check.
INSTANTIATE_TEST_SUITE_P(NanInfinityAndHexadecimal, ParseRefuses,
                         ::testing::Values("nan", "NaN", "-nan", "nan(123)", " nan", "inf", "-inf", "+inf", "INF",
                                           "infinity", "0x1p3", "0X10", "0x.8p1", "-0x1A", "0x", "0xyz"));

// A null text, given to Parse or to the constructor, gives the unset value.
TEST(DoubleExParse, NullTextGivesTheUnsetValue) {
  doubleEx number("1k", 14, false);
  EXPECT_FALSE(number.Parse(nullptr));
  EXPECT_EQ(number.GetValue(), kUnset);
  EXPECT_EQ(doubleEx(static_cast<const char*>(nullptr), 14, false).GetValue(), kUnset);
}

// A constructor whose parse fails still keeps the given precision and mega flag.
TEST(DoubleExParse, ConstructorsIgnoreAFailedParse) {
  doubleEx number("abc", 5, true);
  EXPECT_EQ(number.GetValue(), kUnset);
  EXPECT_EQ(number.GetPrecision(), 5);
  EXPECT_TRUE(number.GetMegaFlag());
}

// A 5000-letter unit is kept whole; the token stops at the blank, so " ignored" is dropped.
TEST(DoubleExParse, SuffixTokenLongerThanAnyBufferIsKeptWhole) {
  const std::string unit(5000, 'x');
  doubleEx number(("2.5k" + unit + " ignored").c_str(), 14, false);
  EXPECT_EQ(number.GetValue(), 2500.0);
  EXPECT_EQ(number.GetUnit(), unit);
}

TEST(DoubleExParse, DigitsAreCorrectlyRounded) {
  // Exactly halfway between 1 and the next double: ties to even gives 1; a
  // single further digit far behind tips it over.
  const std::string halfway = "1.00000000000000011102230246251565404236316680908203125";
  EXPECT_EQ(doubleEx(halfway.c_str(), 14, false).GetMantissa(), 1.0);
  // The k suffix leaves the mantissa alone; the one trailing digit far behind rounds it up to the
  // next double.
  EXPECT_EQ(doubleEx((halfway + "000000000001k").c_str(), 14, false).GetMantissa(), std::nextafter(1.0, 2.0));
  // The smallest double written out in full, over 750 significant digits.
  char smallest[1200];
  // 1100 decimals hold the exact value of the smallest subnormal, whose digits end at the 1074th
  // decimal, followed by zeros.
  std::snprintf(smallest, sizeof smallest, "%.1100f", std::nextafter(0.0, 1.0));
  EXPECT_EQ(doubleEx(smallest, 14, false).GetMantissa(), std::nextafter(0.0, 1.0));
}

// SetMegaFlag does not re-read the text: "1M" stays 1e-3 until Parse runs again with the flag set
// and gives 1e6.
TEST(DoubleExParse, MegaFlagIsReadAtParseTime) {
  doubleEx number("1M", 14, false);
  EXPECT_EQ(number.GetValue(), 1e-3);
  number.SetMegaFlag(true);
  EXPECT_EQ(number.GetValue(), 1e-3);
  number.Parse("1M");
  EXPECT_EQ(number.GetValue(), 1e6);
}

}  // namespace
