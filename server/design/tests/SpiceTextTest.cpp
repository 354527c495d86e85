/*
 * Tests the SPICE text helpers. ParseSpiceNumber reads a number with a scale suffix and ignores
 * trailing unit letters. FormatSpiceNumber writes a number that reads back exactly. SplitWords,
 * IsAssignment and SplitAssignment cut statement text into words and key=value pairs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "server/design/SpiceNumber.h"
#include "server/design/SpiceText.h"

namespace corvant::server {
namespace {

// Suffixes ignore case, so M and m mean milli and only MEG means mega; 3mil is 3 × 25.4e-6. A
// letter that is no suffix, as in 1a, counts as a unit and is dropped. Braces, bare names,
// trailing symbols, inf, nan and overflow all give no number.
TEST(ParseSpiceNumber, ReadsScaleSuffixesAndIgnoresUnits) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"10k", 1e4},        {"1.5uF", 1.5e-6},  {"3mil", 76.2e-6},   {"5MEGohm", 5e6}, {"6M", 6e-3},
      {"1e3k", 1e6},       {"-2.2n", -2.2e-9}, {"+4", 4.0},         {"1T", 1e12},     {"2g", 2e9},
      {"7p", 7e-12},       {"8f", 8e-15},      {".5", 0.5},         {" 3 ", 3.0},     {"1a", 1.0},
      {"{rval}", {}},      {"rval", {}},       {"10k!", {}},        {"", {}},         {"inf", {}},
      {"nan", {}},         {"1e999", {}},      {"++1", {}},         {"1.2.3", {}},
  };
  for (const Case& c : cases) {
    std::optional<double> got = ParseSpiceNumber(c.text);
    ASSERT_EQ(got.has_value(), c.value.has_value()) << c.text;
    if (got) {
      // The tolerance is relative, 1e-12 of the expected value, to allow for rounding in the
      // suffix scaling.
      EXPECT_NEAR(*got, *c.value, std::abs(*c.value) * 1e-12) << c.text;
    }
  }
}

TEST(FormatSpiceNumber, ReadsBackAsTheSameNumber) {
  for (double value : {0.1, 1e-15, 4.7e3, -2.0 / 3.0, 1234567.891}) {
    // The check is exact equality, so the formatted text must carry enough digits to read back as
    // the same double, -2/3 included.
    EXPECT_EQ(ParseSpiceNumber(FormatSpiceNumber(value)), value);
  }
}

TEST(SplitWords, KeepsBracketsTogetherAndJoinsAssignments) {
  std::vector<std::string> words;
  // A bracket keeps its inner spaces within one word, and tabs separate words as spaces do.
  ASSERT_TRUE(SplitWords("V1 in 0 dc 0 pulse(0 1 0 1n 1n 10m 20m)\tac 1", words));
  EXPECT_EQ(words, (std::vector<std::string>{"V1", "in", "0", "dc", "0", "pulse(0 1 0 1n 1n 10m 20m)", "ac", "1"}));
  // Spaces around '=' are removed so each assignment becomes one word, while spaces inside braces
  // or quotes stay.
  ASSERT_TRUE(SplitWords(".param a = 1 b= {a * 2} c =3 d='a + b'", words));
  EXPECT_EQ(words, (std::vector<std::string>{".param", "a=1", "b={a * 2}", "c=3", "d='a + b'"}));
  ASSERT_TRUE(SplitWords(".include \"my models.inc\"", words));
  EXPECT_EQ(words, (std::vector<std::string>{".include", "\"my models.inc\""}));
  // An unclosed or unmatched bracket or quote makes SplitWords fail.
  for (const char* open : {"R1 a b {x", "V1 a 0 pulse(0 1", "B1 a 0 v='x", "R1 a b x)", "E1 (a}"}) {
    EXPECT_FALSE(SplitWords(open, words)) << open;
  }
}

TEST(SplitWords, TellsAssignmentsFromBracketedWords) {
  EXPECT_TRUE(IsAssignment("r=10k"));
  EXPECT_TRUE(IsAssignment("b={a=1}"));
  // A key that carries brackets, as in a function definition, is not an assignment, and neither is
  // a word with no key.
  EXPECT_FALSE(IsAssignment("f(x)={x}"));
  EXPECT_FALSE(IsAssignment("=5"));
  EXPECT_FALSE(IsAssignment("pulse(0 1)"));
  std::string key, value;
  // SplitAssignment lowers the key and keeps the value as written.
  SplitAssignment("TOL=5%", key, value);
  EXPECT_EQ(key, "tol");
  EXPECT_EQ(value, "5%");
}

}  // namespace
}  // namespace corvant::server
