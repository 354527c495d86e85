/*
 * Checks ExpandMacroCalls. Each case parses definition lines into CMacro objects, tokenizes an
 * expression the way the expression tokenizer's users do, expands it, and compares the joined
 * token texts, the result code and the error string. A refused expansion, whether recursive or too
 * long, must leave the tokens as given. The last test drives FindMacroForCall alone, pinning where
 * it leaves the position and how it records argument ranges.
 */
#include "measure/defs/MacroExpansion.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "measure/defs/VistelExprTokenizer.h"
#include "measure/defs/tests/TokenTexts.h"

namespace {

// Each line gets its own CMacro. A line that fails to parse is still added after the failed
// expectation, so the case runs on and the message names the line.
MacroList Macros(std::initializer_list<const char*> lines) {
  MacroList macros;
  for (const char* line : lines) {
    auto macro = std::make_unique<CMacro>();
    EXPECT_EQ(macro->ParseHeader(line), kDefinitionOk) << line;
    macros.push_back(std::move(macro));
  }
  return macros;
}

// BuildPatterns must run before Tokenize. Without ",.=" in the alphabet, the commas between call
// arguments would be refused.
std::vector<ExprToken> Tokens(const std::string& expression) {
  CVistelExprTokenizer tokenizer;
  tokenizer.BuildPatterns();
  tokenizer.AppendToAlphabet(",.=");
  std::vector<ExprToken> tokens;
  EXPECT_EQ(tokenizer.Tokenize(expression, tokens), 0) << expression;
  return tokens;
}

struct ExpansionCase {
  std::initializer_list<const char*> macros;
  const char* expression;
  const char* expanded;
};

// Expansion repeats in passes until no call is left. "SQ(SQ(2))" first becomes SQ(2) * SQ(2), and
// the next pass turns each call into 2 * 2, giving four 2s. An empty argument substitutes nothing,
// so "F(,3)" with body a+b leaves "+ 3".
const ExpansionCase kExpansions[] = {
    {{"SQ(x) = x*x"}, "SQ(v(out))", "v ( out ) * v ( out )"},
    {{"VOUT = v(out)"}, "VOUT + 1", "v ( out ) + 1"},
    // Names and argument names compare without regard to case.
    {{"SQ(x) = x*X"}, "sq(2)", "2 * 2"},
    // Calls in arguments are expanded in the next pass.
    {{"SQ(x) = x*x"}, "SQ(SQ(2))", "2 * 2 * 2 * 2"},
    {{"SQ(x) = x*x", "CUBE(x) = SQ(x)*x"}, "CUBE(a)", "a * a * a"},
    {{"F(x) = x"}, "F(F(F(1)))", "1"},
    // The macro of the call's argument count is taken.
    {{"F(a) = a", "F(a,b) = a+b"}, "F(1,2)", "1 + 2"},
    {{"F(a,b) = a*b"}, "F(g(1,2),3)", "g ( 1 , 2 ) * 3"},
    {{"F(a,b) = a+b"}, "F(,3)", "+ 3"},
    // Calls that do not fit stay as written.
    {{"SQ(x) = x*x"}, "SQ(1,2)", "SQ ( 1 , 2 )"},
    {{"SQ(x) = x*x"}, "SQ + 1", "SQ + 1"},
    {{"SQ(x) = x*x"}, "SQ(1", "SQ ( 1"},
    {{"SQ(x) = x*x"}, "2.5 * SQ", "2.5 * SQ"},
    // A macro whose body names it without calling it is no recursion.
    {{"F(a) = F + a"}, "F(1)", "F + 1"},
    {{}, "v(out)", "v ( out )"},
};

TEST(MacroExpansionTest, CallsAreReplacedByBodiesWithTheArgumentsSubstituted) {
  for (const ExpansionCase& c : kExpansions) {
    SCOPED_TRACE(c.expression);
    MacroList macros = Macros(c.macros);
    std::vector<ExprToken> tokens = Tokens(c.expression);
    // Starts non-empty, so the check below proves that a successful expansion clears it.
    std::string error = "stale";
    EXPECT_EQ(ExpandMacroCalls(macros, tokens, error), kExpansionOk);
    EXPECT_EQ(TokenTexts(tokens), c.expanded);
    EXPECT_EQ(error, "");
  }
}

struct RecursionCase {
  std::initializer_list<const char*> macros;
  const char* expression;
  const char* error;
};

// The message names the first macro on the cycle. In the third case A only leads into B -> C -> B,
// so A is left out of the chain.
const RecursionCase kRecursions[] = {
    {{"X = X + 1"}, "X", "Macro \"X\" calls itself: X -> X."},
    {{"A = B", "B = A"}, "2*A", "Macro \"A\" calls itself: A -> B -> A."},
    {{"A = B", "B = C(1)", "C(x) = B"}, "A", "Macro \"B\" calls itself: B -> C -> B."},
    {{"F(x) = F(x)"}, "F(1)", "Macro \"F\" calls itself: F -> F."},
    {{"F(x) = G(x)", "G(y) = F(y)"}, "F(F(1))", "Macro \"F\" calls itself: F -> G -> F."},
};

TEST(MacroExpansionTest, AMacroThatCallsItselfIsRefused) {
  for (const RecursionCase& c : kRecursions) {
    SCOPED_TRACE(c.expression);
    MacroList macros = Macros(c.macros);
    std::vector<ExprToken> tokens = Tokens(c.expression);
    const std::vector<ExprToken> original = tokens;
    std::string error;
    EXPECT_EQ(ExpandMacroCalls(macros, tokens, error), kRecursiveMacro);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(tokens, original);
  }
}

TEST(MacroExpansionTest, AnExpansionThatGrowsBeyondTheLimitIsRefused) {
  // Each level doubles the one below: 2^20 tokens at the top.
  std::vector<std::string> lines{"M0 = 1"};
  // M0 is one token and each level joins two copies of the level below with "+", so Mk expands to
  // 2^(k+1) - 1 tokens.
  for (int level = 1; level <= 20; ++level)
    lines.push_back("M" + std::to_string(level) + " = M" + std::to_string(level - 1) + "+M" +
                    std::to_string(level - 1));
  MacroList macros;
  for (const std::string& line : lines) {
    macros.push_back(std::make_unique<CMacro>());
    ASSERT_EQ(macros.back()->ParseHeader(line.c_str()), kDefinitionOk);
  }
  std::vector<ExprToken> tokens = Tokens("M20");
  std::string error;
  EXPECT_EQ(ExpandMacroCalls(macros, tokens, error), kExpansionTooLong);
  EXPECT_EQ(error, "Macro expansion gives more than 100000 tokens.");
  EXPECT_EQ(TokenTexts(tokens), "M20");
  tokens = Tokens("M10");
  EXPECT_EQ(ExpandMacroCalls(macros, tokens, error), kExpansionOk);
  // M10 gives 2^11 - 1 = 2047 tokens, under the 100000 limit that M20, at 2^21 - 1, passes.
  EXPECT_EQ(tokens.size(), 2047u);
}

// The tokens are x + F ( 1 , ( 2 ) ) G, at indices 0 to 10.
TEST(MacroExpansionTest, FindMacroForCallMovesToTheEndOfTheCall) {
  MacroList macros = Macros({"F(a,b) = a", "G = 1"});
  std::vector<ExprToken> tokens = Tokens("x + F(1, (2)) G");
  std::vector<TokenRange> ranges;
  std::size_t position = 0;
  EXPECT_EQ(FindMacroForCall(macros, tokens, position, ranges), nullptr);
  position = 2;
  EXPECT_EQ(FindMacroForCall(macros, tokens, position, ranges), macros[0].get());
  // The position is left on the call's closing parenthesis, not past it.
  EXPECT_EQ(position, 9u);
  ASSERT_EQ(ranges.size(), 2u);
  // There is one half-open index range per argument. [4,5) holds "1" and [6,9) holds "( 2 )", with
  // the inner parentheses kept inside the argument.
  EXPECT_EQ(ranges[0].begin, 4u);
  EXPECT_EQ(ranges[0].end, 5u);
  EXPECT_EQ(ranges[1].begin, 6u);
  EXPECT_EQ(ranges[1].end, 9u);
  position = 10;
  EXPECT_EQ(FindMacroForCall(macros, tokens, position, ranges), macros[1].get());
  // A macro without arguments matches its name alone, and the position stays on that name.
  EXPECT_EQ(position, 10u);
}

}  // namespace
