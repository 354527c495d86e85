/*
 * Tests how doubleEx prints. A parsed number keeps its typed suffix and unit, with whole mantissas
 * printed without decimals and fractional ones with precision decimals. SetValue picks the scale
 * of the band the value falls in, while Reset, copying, precision and unit setters change the rest
 * of the state. Format and ToString are expected to give the same text.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <string>

#include "foundation/types/DoubleEx.h"

namespace {

struct FormatCase {
  const char* text;
  int precision;
  const char* expected;
};

// Lets gtest show a failing case by its text and precision instead of raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << '"' << c.text << "\" precision " << c.precision; }

class FormatOfParsed : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatOfParsed, KeepsTheTypedScale) {
  const FormatCase& c = GetParam();
  // Parsed with the mega flag off, so "1M" reads as milli and prints "1m".
  const doubleEx number(c.text, c.precision, false);
  EXPECT_EQ(number.Format(), c.expected);
  EXPECT_EQ(number.ToString(), c.expected);
}

// Whole mantissas print with no decimals whatever the precision. Suffixes print in lower case
// ("1MEG" gives "1meg") and the unit as typed. -0 prints as 0, and an out-of-range "1e999" prints
// "inf" before its suffix.
INSTANTIATE_TEST_SUITE_P(WholeMantissas, FormatOfParsed,
                         ::testing::Values(FormatCase{"10k", 14, "10k"}, FormatCase{"10kOhm", 3, "10kOhm"},
                                           FormatCase{"4700", 14, "4700"}, FormatCase{"1MEG", 14, "1meg"},
                                           FormatCase{"1M", 14, "1m"}, FormatCase{"5MIL", 14, "5mil"},
                                           FormatCase{"5mils", 14, "5mils"}, FormatCase{"3P", 14, "3p"},
                                           FormatCase{"2e-7", 14, "2e-07"}, FormatCase{"1e20", 14, "1e+20"},
                                           FormatCase{"1e100", 14, "1e+100"}, FormatCase{"-12u", 14, "-12u"},
                                           FormatCase{"1e999", 14, "inf"}, FormatCase{"-1e999k", 14, "-infk"},
                                           FormatCase{"0", 14, "0"}, FormatCase{"-0", 14, "0"},
                                           FormatCase{"-0.0k", 4, "0k"}, FormatCase{"-0e5", 14, "0"}));

// Fractional mantissas print with precision decimals, rounded: "4.4999k" at 2 gives "4.50k".
// Precision -1 acts as 14, and 0 rounds "4.7k" to "5k".
INSTANTIATE_TEST_SUITE_P(
    FractionalMantissas, FormatOfParsed,
    ::testing::Values(FormatCase{"4.7k", 14, "4.70000000000000k"}, FormatCase{"4.7k", 4, "4.7000k"},
                      FormatCase{"4.7k", 5, "4.70000k"}, FormatCase{"4.7k", -1, "4.70000000000000k"},
                      FormatCase{"4.7k", 0, "5k"}, FormatCase{"4.4999k", 2, "4.50k"}, FormatCase{"4.444k", 2, "4.44k"},
                      FormatCase{"2.5mil", 2, "2.50mil"}, FormatCase{"-2.2uF", 3, "-2.200uF"},
                      FormatCase{"0.1", 14, "0.10000000000000"}, FormatCase{"1.5e-3", 14, "0.00150000000000"},
                      FormatCase{"1.5e-3", 2, "0.00"},
                      // Beyond 14 significant digits "%.14g" turns to the exponent form,
                      // or rounds the fraction away and the mantissa prints whole.
                      FormatCase{"123456789012345.5", 14, "1.23456789012346e+14"},
                      FormatCase{"12345678901234.5", 3, "12345678901234"},
                      FormatCase{"1.5e-7", 14, "1.50000000000000e-07"}, FormatCase{"1.5e-7", 3, "1.500e-07"},
                      FormatCase{"1.5e20u", 2, "1.50e+20u"}, FormatCase{"-2.5e-300", 1, "-2.5e-300"}));

// Text that does not parse leaves the unset value, which prints at precision 14 in exponent form.
TEST(DoubleExFormat, UnsetValueFormatsInExponentForm) {
  EXPECT_EQ(doubleEx("abc", 14, false).Format(), "1.17549435082229e-38");
}

// Precision 3000 prints every decimal: "4.7k" gives "4.", 3000 digits and "k", 3003 characters in
// all. A tiny value prints as "%.3000e" would.
TEST(DoubleExFormat, HugePrecisionIsPrintedWhole) {
  doubleEx number("4.7k", 3000, false);
  char expected[4000];
  std::snprintf(expected, sizeof expected, "%.3000fk", 4.7);
  const std::string text = number.Format();
  EXPECT_EQ(text.size(), 3003u);
  EXPECT_EQ(text, expected);
  number.Parse("1.5e-300");
  std::snprintf(expected, sizeof expected, "%.3000e", 1.5e-300);
  EXPECT_EQ(number.Format(), expected);
}

struct SetValueCase {
  double value;
  double mantissa;
  double scale;
  const char* text;  // at precision 14
};

// Seventeen significant digits tell the Below values from the bounds themselves in failure output.
void PrintTo(const SetValueCase& c, std::ostream* os) { *os << "SetValue(" << std::setprecision(17) << c.value << ")"; }

class SetValueBands : public ::testing::TestWithParam<SetValueCase> {};

TEST_P(SetValueBands, ChoosesTheScaleOfTheDecade) {
  const SetValueCase& c = GetParam();
  // Starts from a parsed "1", so SetValue alone decides mantissa and scale.
  doubleEx number("1", 14, false);
  number.SetValue(c.value);
  EXPECT_EQ(number.GetScale(), c.scale);
  EXPECT_EQ(number.GetMantissa(), c.mantissa);
  // A null text skips the Format check; the cases just below a bound use it.
  if (c.text != nullptr) {
    EXPECT_EQ(number.Format(), c.text);
  }
}

// The largest double below a positive bound, by stepping one double toward zero.
double Below(double bound) { return std::nextafter(bound, 0.0); }

// Scale is 1 from 1 up to 1000 and outside the banded range: at or above 1e15, at or below 1e-18,
// zero and infinities. A negative value takes the band of its magnitude, and -0 becomes 0. Only
// values just above 1e-18 reach f, as the last Bounds case shows. 999.9999 at 14 decimals prints
// its binary error, "999.99990000000003".
INSTANTIATE_TEST_SUITE_P(
    Examples, SetValueBands,
    ::testing::Values(SetValueCase{999.9999, 999.9999, 1, "999.99990000000003"}, SetValueCase{1000, 1, 1e3, "1k"},
                      SetValueCase{4700, 4.7, 1e3, "4.70000000000000k"},
                      SetValueCase{-0.0047, -4.7, 1e-3, "-4.70000000000000m"}, SetValueCase{1e-13, 100, 1e-15, "100f"},
                      SetValueCase{-1e-13, -100, 1e-15, "-100f"}, SetValueCase{1e-18, 1e-18, 1, "1e-18"},
                      SetValueCase{5e-19, 5e-19, 1, "5e-19"}, SetValueCase{2e15, 2e15, 1, "2e+15"},
                      SetValueCase{0, 0, 1, "0"}, SetValueCase{-0.0, 0, 1, "0"}, SetValueCase{1e6, 1, 1e6, "1meg"},
                      SetValueCase{2.2e-6, 2.2, 1e-6, "2.20000000000000u"}, SetValueCase{HUGE_VAL, HUGE_VAL, 1, "inf"},
                      SetValueCase{-HUGE_VAL, -HUGE_VAL, 1, "-inf"}));

// Every bound belongs to the band above it.
INSTANTIATE_TEST_SUITE_P(
    Bounds, SetValueBands,
    ::testing::Values(SetValueCase{1e15, 1e15, 1, "1e+15"},
                      SetValueCase{Below(1e15), Below(1e15) / 1e12, 1e12, nullptr}, SetValueCase{1e12, 1, 1e12, "1t"},
                      SetValueCase{Below(1e12), Below(1e12) / 1e9, 1e9, nullptr}, SetValueCase{1e9, 1, 1e9, "1g"},
                      SetValueCase{Below(1e9), Below(1e9) / 1e6, 1e6, nullptr}, SetValueCase{1e6, 1, 1e6, "1meg"},
                      SetValueCase{Below(1e6), Below(1e6) / 1e3, 1e3, nullptr}, SetValueCase{1e3, 1, 1e3, "1k"},
                      SetValueCase{Below(1e3), Below(1e3), 1, nullptr}, SetValueCase{1, 1, 1, "1"},
                      SetValueCase{Below(1), Below(1) / 1e-3, 1e-3, nullptr}, SetValueCase{1e-3, 1, 1e-3, "1m"},
                      SetValueCase{Below(1e-3), Below(1e-3) / 1e-6, 1e-6, nullptr}, SetValueCase{1e-6, 1, 1e-6, "1u"},
                      SetValueCase{Below(1e-6), Below(1e-6) / 1e-9, 1e-9, nullptr}, SetValueCase{1e-9, 1, 1e-9, "1n"},
                      SetValueCase{Below(1e-9), Below(1e-9) / 1e-12, 1e-12, nullptr},
                      SetValueCase{1e-12, 1, 1e-12, "1p"},
                      SetValueCase{Below(1e-12), Below(1e-12) / 1e-15, 1e-15, nullptr},
                      SetValueCase{std::nextafter(1e-18, 1.0), std::nextafter(1e-18, 1.0) / 1e-15, 1e-15, nullptr}));

// NaN falls in no band, so it gets scale 1 and its value stays NaN.
TEST(DoubleExSetValue, NotANumberGetsScaleOne) {
  doubleEx number("1k", 14, false);
  number.SetValue(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(number.GetScale(), 1.0);
  EXPECT_TRUE(std::isnan(number.GetValue()));
}

// 5 mil is 1.27e-4, which lies between 1e-6 and 1e-3 and so gets micro; mil is read by Parse but
// SetValue does not pick it.
TEST(DoubleExSetValue, MilIsNeverChosen) {
  doubleEx number(5 * 2.54e-5, 14, false);
  EXPECT_EQ(number.GetScale(), 1e-6);
}

// SetValue and Normalize change mantissa and scale but keep the unit. Normalize rescales the
// parsed value, so 4700 at scale 1 becomes 4.7 at k, and 10000000kV (1e10) becomes 10gV.
TEST(DoubleExSetValue, SetValueAndNormalizeKeepTheUnit) {
  doubleEx number("10kOhm", 14, false);
  number.SetValue(0.5);
  EXPECT_EQ(number.Format(), "500mOhm");
  number.Parse("4700Ohm");
  EXPECT_EQ(number.Format(), "4700Ohm");
  number.Normalize();
  EXPECT_EQ(number.GetScale(), 1e3);
  EXPECT_EQ(number.Format(), "4.70000000000000kOhm");
  number.Parse("10000000kV");
  number.Normalize();
  EXPECT_EQ(number.Format(), "10gV");
}

TEST(DoubleExValue, ConstructorFromValueChoosesTheScale) {
  // A value constructor leaves the unit empty and picks the scale as SetValue does: 4700 becomes
  // 4.7 at k, printed with 5 decimals.
  const doubleEx number(4700.0, 5, false);
  EXPECT_EQ(number.Format(), "4.70000k");
  EXPECT_EQ(number.GetUnit(), "");
}

// Any negative precision, given to the constructor or to SetPrecision, is stored as 14.
TEST(DoubleExValue, NegativePrecisionMeansFourteen) {
  doubleEx number(2.5, -7, false);
  EXPECT_EQ(number.GetPrecision(), 14);
  number.SetPrecision(4);
  EXPECT_EQ(number.Format(), "2.5000");
  number.SetPrecision(-1);
  EXPECT_EQ(number.GetPrecision(), 14);
}

// Reset clears precision back to 14 and the mega flag as well as the value and unit.
TEST(DoubleExValue, ResetClearsEverything) {
  doubleEx number("4.7kOhm", 5, true);
  number.Reset();
  EXPECT_EQ(number.GetMantissa(), 0.0);
  EXPECT_EQ(number.GetScale(), 1.0);
  EXPECT_EQ(number.GetUnit(), "");
  EXPECT_EQ(number.GetPrecision(), 14);
  EXPECT_FALSE(number.GetMegaFlag());
  EXPECT_EQ(number.Format(), "0");
}

// Copy construction and assignment take over unit, precision and mega flag. Changing the original
// afterwards leaves both copies as they were.
TEST(DoubleExValue, CopiesAreIndependentValues) {
  doubleEx original("4.7kOhm", 4, true);
  doubleEx copy(original);
  doubleEx assigned("1", 14, false);
  assigned = original;
  original.SetUnit("V");
  original.SetPrecision(2);
  original.SetMegaFlag(false);
  for (const doubleEx* number : {&copy, &assigned}) {
    EXPECT_EQ(number->Format(), "4.7000kOhm");
    EXPECT_TRUE(number->GetMegaFlag());
  }
  EXPECT_EQ(original.Format(), "4.70kV");
}

// A null unit clears the unit.
TEST(DoubleExValue, SetUnit) {
  doubleEx number("4.7kOhm", 1, false);
  number.SetUnit("V");
  EXPECT_EQ(number.Format(), "4.7kV");
  number.SetUnit(nullptr);
  EXPECT_EQ(number.Format(), "4.7k");
}

}  // namespace
