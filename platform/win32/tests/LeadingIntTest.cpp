/*
 * LeadingInt reads a string_view the way atoi does: it skips leading whitespace, takes an optional
 * sign, then decimal digits, and stops at the first non-digit. Values past the int range are
 * clamped to INT_MAX or INT_MIN.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string_view>

#include "platform/win32/TextBuffer.h"

namespace corvant::platform {
namespace {

struct LeadingIntCase {
  std::string_view text;
  int expected;
};

TEST(LeadingInt, ReadsLikeAtoiAndHoldsLargeValuesAtTheIntLimits) {
  // The last case is split into two literals so that "\0" is followed by the digit '5' rather than
  // forming an octal escape; parsing stops at the NUL and gives 17.
  const LeadingIntCase cases[] = {
      {"42", 42},
      {"-7", -7},
      {"+3", 3},
      {" \t\n\r\v\f12", 12},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"- 5", 0},
      {"0x10", 0},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"2147483648", INT_MAX},
      {"-2147483649", INT_MIN},
      {"99999999999999999999999999", INT_MAX},
      {"-99999999999999999999999999", INT_MIN},
      {std::string_view("17\0" "5", 4), 17},
  };
  for (const LeadingIntCase& c : cases) EXPECT_EQ(LeadingInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(LeadingInt, ReadsOnlyTheViewItIsGiven) {
  std::string_view digits = "123456";
  // The substring is not NUL-terminated, so reading must stop at the view's end and give 123, not
  // 123456.
  EXPECT_EQ(LeadingInt(digits.substr(0, 3)), 123);
}

}  // namespace
}  // namespace corvant::platform
