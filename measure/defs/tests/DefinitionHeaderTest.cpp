/*
 * Checks how goal functions and macros parse a definition header "name(arguments) = body" into
 * tokens, the codes they return for bad headers, the table of definition error messages, and how
 * error texts add the last line read from a file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "measure/defs/CustomFunctionDefinition.h"
#include "measure/defs/DefinitionLine.h"
#include "measure/defs/GoalFunction.h"
#include "measure/defs/Macro.h"
#include "measure/defs/tests/TokenTexts.h"

namespace {

// The result is a definition code or the 1-based position of a refused character; name, arguments
// and body are token texts joined by blanks and are compared only when parsing succeeds.
struct HeaderCase {
  const char* line;
  int result;
  const char* name;
  const char* arguments;
  const char* body;
};

// Goal-function headers, split by the header tokenizer.
const HeaderCase kHeaderCases[] = {
    {"SQ(x) = x*x", kDefinitionOk, "SQ", "x", "x * x"},
    {"Risetime(1, 2) = x2-x1", kDefinitionOk, "Risetime", "1 2", "x2 - x1"},
    {"F = x", kDefinitionOk, "F", "", "x"},
    {"F() = x", kDefinitionOk, "F", "", "x"},
    {"F(a,,b) = x", kDefinitionOk, "F", "a b", "x"},
    {"F(a) =", kDefinitionOk, "F", "a", ""},
    {"1 = 2", kDefinitionOk, "1", "", "2"},
    {"F = ", kTooFewTerms, "", "", ""},
    {"F(a) ", kTooFewTerms, "", "", ""},
    {"F(a) x", kIncompleteDefinition, "", "", ""},
    {"F x y", kIncompleteDefinition, "", "", ""},
    {"F(a,b)", kIncompleteDefinition, "", "", ""},
    // An argument list that never closes is refused without reading past it.
    {"F(a, b,", kIncompleteDefinition, "", "", ""},
    {"F(,,,,", kIncompleteDefinition, "", "", ""},
    {"F(a b) = x", kBadArgument, "", "", ""},
    {"F(a, b", kBadArgument, "", "", ""},
    {"F(1.5) = x", kBadArgument, "", "", ""},
    {"F(+) = x", kBadArgument, "", "", ""},
    // A refused character gives its position.
    {"F(a#) = x", 4, "", "", ""},
};

TEST(DefinitionHeaderTest, ParsesHeadersAndReportsEachError) {
  for (const HeaderCase& c : kHeaderCases) {
    SCOPED_TRACE(c.line);
    CGoalFunction definition;
    EXPECT_EQ(definition.ParseHeader(c.line), c.result);
    // The source line is kept even when parsing fails.
    EXPECT_EQ(definition.GetSourceLine(), c.line);
    if (c.result != kDefinitionOk) continue;
    EXPECT_EQ(definition.GetName(), c.name);
    EXPECT_EQ(TokenTexts(definition.GetArgumentTokens()), c.arguments);
    EXPECT_EQ(TokenTexts(definition.GetBodyTokens()), c.body);
  }
}

TEST(DefinitionHeaderTest, NoLineIsAnEmptyDefinition) {
  CGoalFunction definition;
  EXPECT_EQ(definition.ParseHeader(nullptr), kEmptyDefinition);
  EXPECT_TRUE(definition.GetSourceLine().empty());
  CMacro macro;
  std::vector<ExprToken> tokens;
  EXPECT_EQ(macro.Tokenize(nullptr, tokens), kNoMacroString);
}

TEST(DefinitionHeaderTest, ATokenizerFailureKeepsItsMessage) {
  CGoalFunction definition;
  // The goal-function tokenizer refuses ':': in "G = I(R1:2)" it is the ninth character, so the
  // parse returns 9 and keeps the tokenizer's message.
  EXPECT_EQ(definition.ParseHeader("G = I(R1:2)"), 9);
  EXPECT_EQ(definition.GetHeldErrorText(), "Invalid character at position 9.");
  // Macro lines are waveform expressions: node names are welcome there.
  CMacro macro;
  // The macro tokenizer takes "R1:2" as one name and "1meg" as one number with its scale word.
  EXPECT_EQ(macro.ParseHeader("G = I(R1:2) * 1meg"), kDefinitionOk);
  EXPECT_EQ(TokenTexts(macro.GetBodyTokens()), "I ( R1:2 ) * 1meg");
  EXPECT_TRUE(macro.GetHeldErrorText().empty());
}

TEST(DefinitionHeaderTest, AHeaderReadAgainReplacesTheFirst) {
  CGoalFunction definition;
  ASSERT_EQ(definition.ParseHeader("F(a, b) = a"), kDefinitionOk);
  // A second parse replaces the name, arguments and body rather than adding to them.
  ASSERT_EQ(definition.ParseHeader("G(c) = c + 1"), kDefinitionOk);
  EXPECT_EQ(definition.GetName(), "G");
  EXPECT_EQ(TokenTexts(definition.GetArgumentTokens()), "c");
  EXPECT_EQ(TokenTexts(definition.GetBodyTokens()), "c + 1");
}

TEST(DefinitionHeaderTest, MatchesByNameIgnoringCaseAndByArgumentCount) {
  CMacro macro;
  ASSERT_EQ(macro.ParseHeader("Pk2Pk(a, b) = a - b"), kDefinitionOk);
  // The name must match whole, ignoring case, and the argument count must match exactly.
  EXPECT_TRUE(macro.Matches({"PK2PK", kTokenName, 0}, 2));
  EXPECT_FALSE(macro.Matches({"PK2PK", kTokenName, 0}, 1));
  EXPECT_FALSE(macro.Matches({"Pk2", kTokenName, 0}, 2));
}

TEST(DefinitionHeaderTest, ErrorMessagesFollowTheTableAndUnknownCodesGiveTheFirst) {
  // Codes 0 to 10 index the definition message table; 11, 12, negative codes and the library code
  // 2612 fall back to entry 0.
  const std::pair<int, const char*> messages[] = {
      {0, "Unknown error."},
      {1, "Incomplete function definition."},
      {2, "Empty string for function definition."},
      {3, "Too few terms in definition."},
      {4, "Bad argument in function declaration."},
      {5, "Goal function definition ended abruptly."},
      {6, "Nested Goal Function blocks are not allowed."},
      {7, "An unmatched } was found."},
      {8, "Description argument number incorrect."},
      {9, "Macro definition invalid."},
      {10, "No macro string found to process."},
      {11, "Unknown error."},
      {12, "Unknown error."},
      {-1, "Unknown error."},
      {2612, "Unknown error."},
  };
  for (const auto& [code, text] : messages) {
    std::string out;
    CCustomFunctionDefinition::GetErrorMessage(code, out);
    EXPECT_EQ(out, text) << code;
  }
}

TEST(DefinitionHeaderTest, ErrorTextsQuoteTheLastLineRead) {
  char text[] = "}\n";
  // The stream covers the text without its terminating zero.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(fmemopen(text, sizeof text - 1, "r"), &std::fclose);
  std::string line;
  ASSERT_EQ(ReadDefinitionLine(file.get(), line), LineRead::Line);
  CGoalFunction definition;
  std::string out;
  definition.GetErrorText(kUnmatchedClose, out);
  // The quoted line is the one ReadDefinitionLine last read, not a line of this definition.
  EXPECT_EQ(out, "An unmatched } was found.\n(} )");
  definition.ParseHeader("F(%) = 1");
  // After the failed parse the held tokenizer message is given for code 3 instead of the table's
  // "Too few terms in definition.", and the quote still shows the line read from the file.
  definition.GetErrorText(3, out);
  EXPECT_EQ(out, "Invalid character at position 3.\n(} )");
}

}  // namespace
