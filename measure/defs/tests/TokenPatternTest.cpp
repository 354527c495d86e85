/*
 * Checks how a PatternSegment measures the characters or listed words it accepts, and how a
 * TokenPattern chains segments into one token. Also checks where segments and patterns go when
 * inserted at an index, and what lookup by index returns. Chars builds segments that accept listed
 * characters only.
 */
#include "measure/defs/TokenPattern.h"

#include <gtest/gtest.h>

#include "measure/defs/Tokenizer.h"

namespace {

PatternSegment Chars(const char* extra, unsigned maxCount, bool negate = false) {
  PatternSegment segment;
  // All character classes are switched off, so only extra is accepted, or with negate, everything
  // but extra.
  segment.lowerCase = segment.upperCase = segment.digits = false;
  segment.extra = extra;
  segment.maxCount = maxCount;
  segment.negate = negate;
  return segment;
}

TEST(TokenPatternTest, ASegmentTakesAcceptedCharactersUpToItsLimit) {
  PatternSegment standard;
  // A default segment takes letters and digits; "_" stops it at 3.
  EXPECT_EQ(standard.MatchLength("aZ9_"), 3u);
  EXPECT_EQ(standard.MatchLength(""), 0u);
  EXPECT_EQ(Chars("xy", 2).MatchLength("xyx"), 2u);
  EXPECT_EQ(Chars("xy", PatternSegment::kNoLimit).MatchLength("xyxz"), 3u);
  // Negated, it takes everything but the listed characters.
  EXPECT_EQ(Chars(";", PatternSegment::kNoLimit, true).MatchLength("ab c;d"), 4u);
}

TEST(TokenPatternTest, AWordsSegmentTakesTheFirstListedWordThatFits) {
  PatternSegment words;
  words.wordsMode = true;
  words.AddWord("m");
  words.AddWord("meg");
  // Words are tried in list order and the first that fits wins, so "m" beats "meg" on "MEGA". Case
  // is ignored unless caseSensitiveWords is set.
  EXPECT_EQ(words.MatchLength("MEGA"), 1u);
  words.caseSensitiveWords = true;
  EXPECT_EQ(words.MatchLength("Meg"), 0u);
  EXPECT_EQ(words.MatchLength("me"), 1u);
  EXPECT_EQ(words.MatchLength("x"), 0u);
}

TEST(TokenPatternTest, OnlyARequiredSegmentBeforeTheLastCanFailThePattern) {
  TokenPattern pattern;
  pattern.kind = kTokenInteger;
  pattern.InsertSegment(Chars("a", 1), -1);
  pattern.InsertSegment(Chars("b", 1), -1);
  // Starts with stale text and kind, to show that Match overwrites both.
  ExprToken token{"old", 3, 0};
  // The last segment may take nothing, so "ac" matches "a". On "ca" the first segment fails, which
  // resets the token to kTokenUnset with empty text.
  EXPECT_EQ(pattern.Match("ac", token), 1u);
  EXPECT_EQ(token.text, "a");
  EXPECT_EQ(token.kind, kTokenInteger);
  EXPECT_EQ(pattern.Match("ca", token), 0u);
  EXPECT_EQ(token.kind, kTokenUnset);
  EXPECT_TRUE(token.text.empty());
  pattern.minLength = 2;
  EXPECT_EQ(pattern.Match("ac", token), 0u);
  EXPECT_EQ(pattern.Match("ab", token), 2u);
}

TEST(TokenPatternTest, InsertingAppendsAtMinusOneOrPastTheEndAndElseGoesBefore) {
  TokenPattern pattern;
  EXPECT_EQ(pattern.GetSegment(0), nullptr);
  pattern.InsertSegment(Chars("a", 1), -1);
  // From [a], index 7 appends c, index 1 puts b before c, and index 0 puts "0" first, giving [0,
  // a, b, c].
  pattern.InsertSegment(Chars("c", 1), 7);
  pattern.InsertSegment(Chars("b", 1), 1);
  pattern.InsertSegment(Chars("0", 1), 0);
  ASSERT_EQ(pattern.segments.size(), 4u);
  EXPECT_EQ(pattern.GetSegment(0)->extra, "0");
  EXPECT_EQ(pattern.GetSegment(1)->extra, "a");
  EXPECT_EQ(pattern.GetSegment(2)->extra, "b");
  EXPECT_EQ(pattern.GetSegment(3)->extra, "c");
  // Past the end gives the last one.
  EXPECT_EQ(pattern.GetSegment(99)->extra, "c");

  // A CTokenizer places and looks up patterns by the same rules: a lookup past the end gives the
  // last pattern, and an empty list gives null.
  CTokenizer tokenizer;
  EXPECT_EQ(tokenizer.GetPattern(0), nullptr);
  TokenPattern first;
  first.kind = 1;
  TokenPattern second;
  second.kind = 2;
  tokenizer.InsertPattern(second, -1);
  tokenizer.InsertPattern(first, 0);
  EXPECT_EQ(tokenizer.GetPattern(0)->kind, 1);
  EXPECT_EQ(tokenizer.GetPattern(5)->kind, 2);
}

}  // namespace
