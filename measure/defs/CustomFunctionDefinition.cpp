/*
 * Parses a definition header (a name, an optional parenthesized argument list, "=" and a body)
 * into the name, argument tokens and body tokens, and turns error codes into text. ParseHeader
 * splits the line through the virtual Tokenize, which subclasses replace with another tokenizer.
 * TokenizeWith adds the separators to the tokenizer's alphabet and keeps its message on failure.
 * GetErrorText prefers that kept message over the code's table text and then quotes the line this
 * thread last read.
 */
#include "measure/defs/CustomFunctionDefinition.h"

#include <array>

#include "measure/defs/BasicTokenizer.h"
#include "measure/defs/DefinitionLine.h"
#include "platform/win32/TextBuffer.h"

namespace {

// Indexed by DefinitionError codes 0 to 10, and index 11 is never reached by a known code.
constexpr std::array<const char*, 12> kErrorMessages = {
    "Unknown error.",
    "Incomplete function definition.",
    "Empty string for function definition.",
    "Too few terms in definition.",
    "Bad argument in function declaration.",
    "Goal function definition ended abruptly.",
    "Nested Goal Function blocks are not allowed.",
    "An unmatched } was found.",
    "Description argument number incorrect.",
    "Macro definition invalid.",
    "No macro string found to process.",
    "Unknown error.",
};

// The separators and the "=" of a header are single-character tokens.
constexpr const char* kHeaderCharacters = ",.=";

}  // namespace

bool CCustomFunctionDefinition::Matches(const ExprToken& name, std::size_t argumentCount) const {
  return corvant::platform::EqualsNoCase(name.text, name_) && argumentCount == argumentTokens_.size();
}

int CCustomFunctionDefinition::ParseHeader(const char* line) {
  sourceLine_.clear();
  // A null line empties sourceLine_ but keeps the name and tokens read earlier.
  if (!line) return kEmptyDefinition;
  sourceLine_ = line;
  // A header read again replaces what an earlier one declared.
  argumentTokens_.clear();
  bodyTokens_.clear();

  std::vector<ExprToken> tokens;
  if (int result = Tokenize(line, tokens)) return result;
  // At least a name, "=" and one body token are needed.
  if (tokens.size() < 3) return kTooFewTerms;
  name_ = tokens[0].text;

  std::size_t next = 1;
  // Example: "F(a, 2) = a" gives tokens F ( a , 2 ) = a. The loop takes a and 2 as arguments and
  // stops after ")" with next at 6, which is the "=", so the body is a.
  if (tokens[1].text == "(") {
    // A list needs the name, "(", ")", "=" and one body token, so five tokens in all.
    if (tokens.size() < 5) return kTooFewTerms;
    bool closed = false;
    for (next = 2; next < tokens.size() && !closed;) {
      const ExprToken& token = tokens[next++];
      if (token.text == ")") {
        closed = true;
      } else if (token.text != ",") {
        if (token.kind != kTokenName && token.kind != kTokenInteger) return kBadArgument;
        argumentTokens_.push_back(token);
        // An argument must be followed directly by ")" or ",", so "F(a b)" gives kBadArgument.
        // Commas are skipped wherever they stand, so "F(a,,b)" reads as two arguments.
        if (next >= tokens.size() || (tokens[next].text != ")" && tokens[next].text != ",")) return kBadArgument;
      }
    }
    // An argument list that runs to the end of the line has no "=" after it.
    if (!closed) return kIncompleteDefinition;
  }
  if (next >= tokens.size() || tokens[next].text != "=") return kIncompleteDefinition;
  // The body is everything after "=", and it is empty for "F(a)=".
  bodyTokens_.assign(tokens.begin() + static_cast<std::ptrdiff_t>(next + 1), tokens.end());
  return kDefinitionOk;
}

int CCustomFunctionDefinition::Tokenize(const char* line, std::vector<ExprToken>& out) {
  CBasicTokenizer tokenizer;
  return TokenizeWith(tokenizer, line, out);
}

int CCustomFunctionDefinition::TokenizeWith(CTokenizer& tokenizer, const char* line, std::vector<ExprToken>& out) {
  // The separators are added to the given tokenizer before each split, and a null line is split as
  // an empty one.
  tokenizer.AppendToAlphabet(kHeaderCharacters);
  int result = tokenizer.Tokenize(line ? line : "", out);
  // Only a failure writes heldErrorText_, and a later success leaves an earlier message in place.
  if (result != 0) heldErrorText_ = tokenizer.GetErrorText();
  return result;
}

void CCustomFunctionDefinition::GetErrorText(int code, std::string& out) const {
  if (heldErrorText_.empty()) {
    GetErrorMessage(code, out);
  } else {
    out = heldErrorText_;
  }
  const std::string& line = LastDefinitionLine();
  // LastDefinitionLine is kept per thread, so the quoted line is whatever this thread read last.
  if (!line.empty()) out += "\n(" + line + ")";
}

void CCustomFunctionDefinition::GetErrorMessage(int code, std::string& out) {
  bool known = code >= 0 && static_cast<std::size_t>(code) < kErrorMessages.size();
  // A negative or too-large code, such as a tokenizer position of 15 or kDefinitionReadFailed,
  // falls back to entry 0.
  out = kErrorMessages[known ? static_cast<std::size_t>(code) : 0];
}
