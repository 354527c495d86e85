/*
 * Checks the two tokenizers: CBasicTokenizer for definition headers, and CVistelExprTokenizer,
 * whose patterns BuildPatterns makes, for expressions. A table gives each input's tokens as
 * text/kind, plus its result. The result is 0, or the 1-based position of the first refused
 * character, which GetErrorPosition and GetErrorText report as well. Further tests cover the
 * appended alphabet, reuse after a failure, blanks kept as tokens, and the pattern and segment
 * counts each tokenizer starts with.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "measure/defs/BasicTokenizer.h"
#include "measure/defs/VistelExprTokenizer.h"

namespace {

enum class Which { Header, Expression };

// Tokens written "text/kind", separated by blanks.
std::string Describe(const std::vector<ExprToken>& tokens) {
  std::string text;
  for (const ExprToken& token : tokens) {
    if (!text.empty()) text += ' ';
    text += token.text + "/" + std::to_string(token.kind);
    // Tokenize fills only text and kind, leaving number at 0.
    EXPECT_EQ(token.number, 0);
  }
  return text;
}

struct Case {
  Which which;
  // A string_view, so a case can hold a zero character inside its input.
  std::string_view input;
  const char* tokens;
  int result;
};

// Both users append ",.=" to the alphabet; so do these cases.
std::unique_ptr<CTokenizer> MakeTokenizer(Which which, bool appendSeparators = true) {
  std::unique_ptr<CTokenizer> tokenizer;
  if (which == Which::Header) {
    tokenizer = std::make_unique<CBasicTokenizer>();
  } else {
    auto expression = std::make_unique<CVistelExprTokenizer>();
    expression->BuildPatterns();
    tokenizer = std::move(expression);
  }
  // With appendSeparators false, a test sees the alphabet as built, without ",.=".
  if (appendSeparators) tokenizer->AppendToAlphabet(",.=");
  return tokenizer;
}

// Positions count from 1 and include skipped blanks: in "  a#b" the "#" is the fourth character. A
// unit or scale word joins the number before it only in the expression tokenizer. From "1meter" a
// lone "m" is taken, and the rest becomes a name. An "e" without exponent digits stays a separate
// name after the number.
const Case kCases[] = {
    {Which::Header, "", "", 0},
    {Which::Expression, "", "", 0},
    {Which::Expression, "   ", "", 0},
    {Which::Expression, "V(out)", "V/1 (/0 out/1 )/0", 0},
    // Node parts belong to names of expressions only.
    {Which::Expression, "I(R1:2)", "I/1 (/0 R1:2/1 )/0", 0},
    {Which::Header, "I(R1:2)", "I/1 (/0 R1/1", 5},
    {Which::Expression, "a$b.c:d_e", "a$b.c:d_e/1", 0},
    {Which::Header, "a_b1.c", "a_b1/1 ./0 c/1", 0},
    // Scale and unit words make one number with it.
    {Which::Expression, "10meg", "10meg/3", 0},
    {Which::Expression, "2mV", "2mV/3", 0},
    {Which::Expression, "1MHz", "1MHz/3", 0},
    {Which::Expression, "5sec", "5sec/3", 0},
    {Which::Expression, "3KILOVOLTS", "3KILOVOLTS/3", 0},
    {Which::Expression, "1.5k", "1.5k/2", 0},
    {Which::Expression, "1e5meg", "1e5meg/2", 0},
    // The longer word stands first in the list.
    {Which::Expression, "2mega", "2mega/3", 0},
    {Which::Expression, "1meter", "1m/3 eter/1", 0},
    {Which::Header, "10meg", "10/3 meg/1", 0},
    // Numbers.
    {Which::Header, "1e", "1/3 e/1", 0},
    {Which::Expression, "1e", "1/3 e/1", 0},
    {Which::Header, "x1e5", "x1e5/1", 0},
    {Which::Header, "1.25e3", "1.25e3/2", 0},
    {Which::Expression, "1.25e3", "1.25e3/2", 0},
    {Which::Header, "12e5 3.e-2 1.25E+3", "12e5/2 3.e-2/2 1.25E+3/2", 0},
    {Which::Header, ".5e3 1.5 .5 12", ".5e3/2 1.5/2 .5/2 12/3", 0},
    {Which::Expression, ".5e3 1.5 .5 12", ".5e3/2 1.5/2 .5/2 12/3", 0},
    {Which::Header, "1.", "1./2", 0},
    {Which::Header, ".", "./0", 0},
    {Which::Header, "F(a,b) = x", "F/1 (/0 a/1 ,/0 b/1 )/0 =/0 x/1", 0},
    {Which::Expression, "max(v(out))*2 + 1k", "max/1 (/0 v/1 (/0 out/1 )/0 )/0 */0 2/3 +/0 1k/3", 0},
    // The expression alphabet holds "%"; the header alphabet does not.
    {Which::Expression, "50%", "50/3 %/0", 0},
    {Which::Header, "50%", "50/3", 3},
    // Blanks before the refused character count.
    {Which::Header, "  a#b", "a/1", 4},
    {Which::Expression, "x\t@", "x/1", 3},
    {Which::Header, "\x80", "", 1},
    // The text ends at a zero character.
    {Which::Header, std::string_view("ab\0#", 4), "ab/1", 0},
};

TEST(TokenizerTest, SplitsTextIntoTokensOrStopsAtTheFirstRefusedCharacter) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.which == Which::Header ? "header: " : "expression: ") + std::string(c.input));
    auto tokenizer = MakeTokenizer(c.which);
    // Starts with a stale token, to show that Tokenize replaces the list. On failure, the tokens
    // before the refused character are kept.
    std::vector<ExprToken> tokens{{"stale", 1, 0}};
    EXPECT_EQ(tokenizer->Tokenize(c.input, tokens), c.result);
    EXPECT_EQ(Describe(tokens), c.tokens);
    EXPECT_EQ(tokenizer->GetErrorPosition(), c.result);
    EXPECT_EQ(tokenizer->GetErrorText(),
              c.result ? "Invalid character at position " + std::to_string(c.result) + "." : std::string());
  }
}

TEST(TokenizerTest, ALonePointIsNoNumberAndNeedsTheAppendedAlphabet) {
  auto tokenizer = MakeTokenizer(Which::Header, false);
  std::vector<ExprToken> tokens;
  // Without the appended alphabet, the header tokenizer refuses "." at 1 and "=" at 2. With it, a
  // lone point is a kind 0 token, not a number.
  EXPECT_EQ(tokenizer->Tokenize(".", tokens), 1);
  EXPECT_EQ(tokenizer->Tokenize("a=b", tokens), 2);
  tokenizer->AppendToAlphabet(",.=");
  EXPECT_EQ(tokenizer->Tokenize(".", tokens), 0);
  EXPECT_EQ(Describe(tokens), "./0");
}

TEST(TokenizerTest, ATokenizerIsReusableAfterAFailure) {
  auto tokenizer = MakeTokenizer(Which::Expression);
  std::vector<ExprToken> tokens;
  EXPECT_EQ(tokenizer->Tokenize("a @", tokens), 3);
  EXPECT_EQ(tokenizer->Tokenize("b", tokens), 0);
  EXPECT_EQ(Describe(tokens), "b/1");
  // A successful run resets the error position and text left by the failed one.
  EXPECT_EQ(tokenizer->GetErrorPosition(), 0);
  EXPECT_TRUE(tokenizer->GetErrorText().empty());
}

TEST(TokenizerTest, WithoutBlankSkippingABlankMustBeInTheAlphabet) {
  auto expression = MakeTokenizer(Which::Expression);
  expression->SetSkipBlanks(false);
  std::vector<ExprToken> tokens;
  // The expression alphabet holds the blank, which then becomes a token of its own. The header
  // alphabet does not, so the blank is refused at 2.
  EXPECT_EQ(expression->Tokenize("a b", tokens), 0);
  EXPECT_EQ(Describe(tokens), "a/1  /0 b/1");
  auto header = MakeTokenizer(Which::Header);
  header->SetSkipBlanks(false);
  EXPECT_EQ(header->Tokenize("a b", tokens), 2);
}

TEST(TokenizerTest, BothTokenizersHaveFivePatternsAndTheExpressionOneEndsNumbersWithWords) {
  auto header = MakeTokenizer(Which::Header);
  auto expression = MakeTokenizer(Which::Expression);
  ASSERT_EQ(header->GetPatternCount(), 5u);
  ASSERT_EQ(expression->GetPatternCount(), 5u);
  const std::size_t headerSegments[] = {2, 8, 8, 3, 1};
  const std::size_t expressionSegments[] = {2, 10, 10, 5, 3};
  for (std::size_t i = 0; i < 5; ++i) {
    // Each expression pattern after the first has two segments more than the matching header
    // pattern.
    EXPECT_EQ(header->GetPattern(i)->segments.size(), headerSegments[i]);
    EXPECT_EQ(expression->GetPattern(i)->segments.size(), expressionSegments[i]);
  }
  // Segments 8 and 9 of pattern 1, its last two, hold word lists.
  const PatternSegment* scale = expression->GetPattern(1)->GetSegment(8);
  EXPECT_TRUE(scale->wordsMode);
  EXPECT_EQ(scale->words.size(), 19u);
  EXPECT_EQ(expression->GetPattern(1)->GetSegment(9)->words.size(), 14u);
  EXPECT_EQ(std::string(CTokenizer().GetAlphabet()), CTokenizer::kDefaultAlphabet);
}

}  // namespace
