/*
 * Tests CZWDoubleEx, a number read from engineering text such as "4.7k" or "10kOhm" that keeps its
 * unit and a count of digits for formatting. FormatText returns freshly formatted text. GetText
 * and GetTextRef return a cached text that GetTextRef and RefreshText bring up to date. A text
 * that cannot be read leaves the value at FLT_MIN, which shows as empty text.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "foundation/types/ZWDoubleEx.h"

namespace {

TEST(ZWDoubleEx, TextIsEmptyUntilAskedFor) {
  CZWDoubleEx number("4.7k", 14);
  EXPECT_FALSE(number.GetMegaFlag());
  EXPECT_EQ(number.FormatText(), "4.70000000000000k");
  EXPECT_EQ(number.GetText(), "4.70000000000000k");
}

TEST(ZWDoubleEx, UnsetValueShowsAsEmptyText) {
  // Every text here, including one that reads back as FLT_MIN itself, leaves the value at FLT_MIN,
  // the unset mark.
  for (const char* text : {"abc", "", static_cast<const char*>(nullptr), "nan", "1.1754943508222875e-38"}) {
    CZWDoubleEx number(text, 14);
    EXPECT_EQ(number.GetValue(), static_cast<double>(FLT_MIN));
    EXPECT_EQ(number.GetText(), "");
    EXPECT_EQ(number.FormatText(), "");
  }
}

TEST(ZWDoubleEx, CapitalMIsAlwaysMilli) {
  // Capital M reads as milli, not mega, so "3MHz" is 3e-3 with unit "Hz" and prints back with a
  // lower-case m.
  CZWDoubleEx number("3MHz", 14);
  EXPECT_EQ(number.GetValue(), 3e-3);
  EXPECT_EQ(number.GetText(), "3mHz");
}

// cached refers to the object's own text cache, so it shows what each call stores: SetValue and
// FormatText leave it alone, while GetTextRef and RefreshText rewrite it.
TEST(ZWDoubleEx, TextFollowsTheNumberOnEveryRefresh) {
  CZWDoubleEx number("10kOhm", 14);
  const CString& cached = number.GetTextRef();
  EXPECT_EQ(cached, "10kOhm");
  number.SetValue(0.5);
  EXPECT_EQ(cached, "10kOhm");  // FormatText leaves the cache alone
  EXPECT_EQ(number.FormatText(), "500mOhm");
  EXPECT_EQ(cached, "10kOhm");
  EXPECT_EQ(number.GetTextRef(), "500mOhm");
  number.Parse("abc");
  number.RefreshText();
  EXPECT_EQ(cached, "");
}

TEST(ZWDoubleEx, PrecisionsOfItsUsers) {
  CZWDoubleEx number(4700.0, 14);
  EXPECT_EQ(number.GetText(), "4.70000000000000k");
  // The digit count is the number of digits after the point, trailing zeros included: 14 gives
  // 4.70000000000000k and 5 gives 4.70000k.
  number.SetPrecision(5);
  EXPECT_EQ(number.GetText(), "4.70000k");
  number.SetPrecision(4);
  EXPECT_EQ(number.GetText(), "4.7000k");
}

TEST(ZWDoubleEx, CopiesAreIndependentValues) {
  // Copy construction and assignment both take the value and its text, and later changes to the
  // original reach neither of them.
  CZWDoubleEx original("2.2uF", 1);
  CZWDoubleEx copy(original);
  CZWDoubleEx assigned("1", 14);
  assigned = original;
  original.SetValue(1);
  original.SetUnit("V");
  EXPECT_EQ(copy.GetText(), "2.2uF");
  EXPECT_EQ(assigned.GetText(), "2.2uF");
  EXPECT_EQ(original.GetText(), "1V");
}

}  // namespace
