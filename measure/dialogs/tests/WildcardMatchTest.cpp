#include "measure/dialogs/WildcardMatch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct MatchCase {
  const char* pattern;
  const char* text;
  bool matches;
};

class WildcardMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(WildcardMatchTest, MatchesTheWholeTextIgnoringCase) {
  const MatchCase& c = GetParam();
  EXPECT_EQ(MatchWildcard(c.pattern, c.text), c.matches) << c.pattern << " / " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, WildcardMatchTest,
    ::testing::Values(MatchCase{"*", "V(out)", true}, MatchCase{"*", "", true}, MatchCase{"", "", true},
                      MatchCase{"", "a", false}, MatchCase{"V(o*", "V(out)", true}, MatchCase{"v(O*", "V(out)", true},
                      MatchCase{"V(o*", "I(out)", false}, MatchCase{"V(o", "V(out)", false},
                      MatchCase{"?(R1)", "I(R1)", true}, MatchCase{"?(R1)", "(R1)", false},
                      MatchCase{"*R1*", "I(R1:c)", true}, MatchCase{"I(*:?)", "I(Q1:c)", true},
                      MatchCase{"I(*:?)", "I(Q1:cb)", false}, MatchCase{"a*b*c", "axxbyyc", true},
                      MatchCase{"a*b*c", "axxbyy", false}, MatchCase{"*c", "abcabc", true},
                      // A backslash takes the next character as it is.
                      MatchCase{"a\\*b", "a*b", true}, MatchCase{"a\\*b", "A*B", true},
                      MatchCase{"a\\*b", "axb", false}, MatchCase{"a\\?", "a?", true}, MatchCase{"a\\?", "ab", false},
                      MatchCase{"a\\", "a\\", true},
                      // Stars at the end take the rest, however many.
                      MatchCase{"V(**", "V(", true}, MatchCase{"V(*", "V(", true}, MatchCase{"V(*?", "V(", false}));

// A pattern of many stars against a long text that almost matches: a
// matcher that tried every split would not come back.
TEST(WildcardMatch, ManyStarsAgainstALongNearMissStayFast) {
  const std::string text(4000, 'a');
  EXPECT_FALSE(MatchWildcard("*a*a*a*a*a*a*a*a*a*a*a*a*b", text));
  EXPECT_TRUE(MatchWildcard("*a*a*a*a*a*a*a*a*a*a*a*a*", text));
}

}  // namespace
