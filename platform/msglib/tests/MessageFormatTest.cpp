#include "platform/msglib/MessageFormat.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
  const char* text;
  std::vector<YbParam> params;
  std::string expected;
};

class MessageFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(MessageFormatTest, FillsPlaceholdersInOrder) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(SubstituteMessageParameters(c.text, c.params), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageFormatTest,
    ::testing::Values(
        // Without parameters the text is a format for the caller, untouched.
        FormatCase{"%s is 100%% done, %d left", {}, "%s is 100%% done, %d left"},
        FormatCase{"File %s, line %d", {std::string("a.txt"), 12}, "File a.txt, line 12"},
        FormatCase{"%ld runs of %ld", {long{3}, long{40}}, "3 runs of 40"},
        FormatCase{"error %lg", {0.5}, "error 0.5"},
        FormatCase{"[%5.2f] [%-4d] [%04d]", {3.14159, 7, 42}, "[ 3.14] [7   ] [0042]"},
        FormatCase{"%c%c", {'o', 'k'}, "ok"},
        FormatCase{"%lu", {static_cast<unsigned long>(4000000000UL)}, "4000000000"},
        FormatCase{"%u", {-1}, "4294967295"},
        // Kinds meet other conversions by value, never by reinterpretation.
        FormatCase{"%d", {2.9}, "2"},
        FormatCase{"%g", {5}, "5"},
        FormatCase{"%s and %s", {3, 1.5}, "3 and 1.5"},
        FormatCase{"%d items", {std::string("many")}, "many items"},
        // Placeholders beyond the parameters stay for the caller; "%%" is one "%".
        FormatCase{"%s of %s at 50%%", {std::string("one")}, "one of %s at 50%"},
        FormatCase{"odd %y and %", {1}, "odd %y and %"},
        FormatCase{"%.3s|%8s", {std::string("abcdef"), std::string("r")}, "abc|       r"},
        // Flags a conversion does not define are dropped.
        FormatCase{"[%#5s|%+.3c|%#d]", {std::string("ab"), 'z', 4}, "[   ab|z|4]"},
        FormatCase{"%99999999d", {1}, std::string(1023, ' ').append("1")}));

}  // namespace
