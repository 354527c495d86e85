/*
 * Checks the general, fixed and scientific appenders against snprintf with "%.*g", "%.*f" and
 * "%.*e". The values cover zero, signed zero, subnormals, the largest double, infinities and NaN,
 * at precisions from 0 to 400. A negative precision must act as printf's default of 6, and each
 * appender adds to the end of the string it is given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/types/NumberText.h"

namespace {

// Measures the length first with a null buffer, then prints into a string one byte longer for the
// terminator and cuts that byte off.
std::string Printf(const char* conversion, int precision, double value) {
  const std::string format = std::string("%.*") + conversion;
  const int length = std::snprintf(nullptr, 0, format.c_str(), precision, value);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), format.c_str(), precision, value);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

template <void (*Append)(std::string&, double, int)>
std::string Text(double value, int precision) {
  // Starts the string with "<" and strips it afterwards, so an appender that overwrote the string
  // instead of appending to it would fail.
  std::string text = "<";
  Append(text, value, precision);
  return text.substr(1);
}

// What printf prints in the C locale is the reference: every form, precision
// and magnitude the engineering numbers print must match it byte for byte.
TEST(NumberText, MatchesPrintf) {
  const std::vector<double> values = {0.0,
                                      -0.0,
                                      0.1,
                                      4.7,
                                      -4.7,
                                      1.0 / 3.0,
                                      2.5,
                                      0.5,
                                      999.9999,
                                      99999.99999,
                                      1e15,
                                      2e15,
                                      1e21,
                                      1.5e-7,
                                      1e-5,
                                      -1.23e-4,
                                      123456789012345.5,
                                      5e-324,
                                      2.2250738585072014e-308,
                                      1.7976931348623157e308,
                                      1.1754943508222875e-38,
                                      0.000049999,
                                      9.9999999999999995,
                                      HUGE_VAL,
                                      -HUGE_VAL,
                                      NAN};
  for (double value : values) {
    for (int precision : {0, 1, 2, 4, 5, 6, 14, 17, 30, 400}) {
      // The trace shows the value in "%a" form, so doubles that print alike in decimal can be told
      // apart.
      SCOPED_TRACE(Printf("a", 13, value) + " precision " + std::to_string(precision));
      EXPECT_EQ(Text<corvant::core::AppendGeneral>(value, precision), Printf("g", precision, value));
      EXPECT_EQ(Text<corvant::core::AppendFixed>(value, precision), Printf("f", precision, value));
      EXPECT_EQ(Text<corvant::core::AppendScientific>(value, precision), Printf("e", precision, value));
    }
  }
}

TEST(NumberText, NegativePrecisionIsPrintfDefault) {
  EXPECT_EQ(Text<corvant::core::AppendGeneral>(1.0 / 3.0, -1), "0.333333");
  // Fixed and scientific forms fall back to six decimals, as printf does when no precision is
  // given.
  EXPECT_EQ(Text<corvant::core::AppendFixed>(2.5, -3), "2.500000");
  EXPECT_EQ(Text<corvant::core::AppendScientific>(2.5, -3), "2.500000e+00");
}

TEST(NumberText, AppendsToWhatIsThere) {
  // The text already there must stay in front of the number.
  std::string text = "between ";
  corvant::core::AppendGeneral(text, 100, 5);
  EXPECT_EQ(text, "between 100");
}

}  // namespace
