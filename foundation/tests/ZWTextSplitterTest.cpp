/*
 * Tests CZWTextSplitter, which cuts a text at any of a set of delimiter characters into tokens
 * read back by index. Options skip empty tokens and keep each delimiter as a token of its own.
 * With no delimiter set, |, ?, * and newline are used, but not the comma.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/types/ZWTextSplitter.h"

namespace {

// Copies every token into a string, so a whole split can be compared in one check.
std::vector<std::string> Tokens(const CZWTextSplitter& splitter) {
  std::vector<std::string> tokens;
  for (int i = 0; i < splitter.GetCount(); ++i) tokens.emplace_back(splitter.GetAt(i));
  return tokens;
}

struct SplitCase {
  const char* text;
  const char* delimiters;
  BOOL skipEmpty;
  BOOL keepDelimiters;
  std::vector<std::string> tokens;
};

class TextSplitterCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TextSplitterCases, SplitsIntoTheExpectedTokens) {
  const SplitCase& c = GetParam();
  CZWTextSplitter splitter(c.text, c.delimiters, c.skipEmpty, c.keepDelimiters);
  EXPECT_EQ(Tokens(splitter), c.tokens) << "text: " << c.text;
}

// A leading delimiter yields an empty first token but a trailing one adds none: "|lead" gives ""
// and "lead", "one\ntwo\n" gives two tokens, a lone "\n" gives one empty token, and empty text
// gives none.
INSTANTIATE_TEST_SUITE_P(
    Table, TextSplitterCases,
    ::testing::Values(SplitCase{"a||b", "|", FALSE, FALSE, {"a", "", "b"}},
                      SplitCase{"a||b", "|", TRUE, FALSE, {"a", "b"}},
                      SplitCase{"a||b", "|", TRUE, TRUE, {"a", "|", "|", "b"}},
                      SplitCase{"a||b", "|", FALSE, TRUE, {"a", "|", "", "|", "b"}},
                      SplitCase{"\n", "\n", FALSE, FALSE, {""}},
                      SplitCase{"one\ntwo\n", "\n", FALSE, FALSE, {"one", "two"}},
                      SplitCase{"x\n", "\n", FALSE, TRUE, {"x", "\n"}},
                      SplitCase{"a|b?c*d\ne,f", nullptr, FALSE, FALSE, {"a", "b", "c", "d", "e,f"}},
                      SplitCase{"|lead", nullptr, FALSE, FALSE, {"", "lead"}},
                      SplitCase{"", ",", FALSE, FALSE, {}},
                      SplitCase{"no delimiters", ",", FALSE, FALSE, {"no delimiters"}},
                      SplitCase{"w;x,y", ",;", FALSE, TRUE, {"w", ";", "x", ",", "y"}},
                      SplitCase{"a,b", "", FALSE, FALSE, {"a,b"}}));

TEST(CZWTextSplitter, IndexOutsideTheTokensGivesNull) {
  CZWTextSplitter splitter("a,b", ",");
  ASSERT_EQ(splitter.GetCount(), 2);
  // An index below zero or at the count gives null instead of failing.
  EXPECT_EQ(splitter.GetAt(-1), nullptr);
  EXPECT_EQ(splitter.GetAt(2), nullptr);
  EXPECT_STREQ(splitter.GetAt(1), "b");
}

TEST(CZWTextSplitter, NullTextKeepsThePreviousTokens) {
  CZWTextSplitter splitter("a,b", ",");
  // Split of null returns false and keeps the earlier tokens, while a new text replaces them; a
  // default-made splitter has no tokens.
  EXPECT_FALSE(splitter.Split(nullptr));
  EXPECT_EQ(Tokens(splitter), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(splitter.Split("c"));
  EXPECT_EQ(Tokens(splitter), (std::vector<std::string>{"c"}));
  EXPECT_EQ(CZWTextSplitter().GetCount(), 0);
}

}  // namespace
