/*
 * Scans a text token by token, trying the patterns in order at each position, falling back to a
 * one-character token from the alphabet, and stopping at the first character that neither covers.
 */
#include "measure/defs/Tokenizer.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

int CTokenizer::Tokenize(std::string_view text, std::vector<ExprToken>& out) {
  out.clear();
  errorPosition_ = 0;
  errorText_.clear();
  // The text ends at its first zero character, as a C string does.
  text = text.substr(0, text.find('\0'));

  std::size_t consumed = 0;
  auto skipBlanks = [&] {
    if (!skipBlanks_) return;
    while (consumed < text.size() && IsBlank(text[consumed])) ++consumed;
  };
  skipBlanks();
  while (consumed < text.size()) {
    std::string_view rest = text.substr(consumed);
    ExprToken token;
    std::size_t length = 0;
    // The first pattern with a match wins, not the longest one, so the order of patterns_ decides
    // which token is made.
    for (const TokenPattern& pattern : patterns_) {
      length = pattern.Match(rest, token);
      if (length != 0) break;
    }
    if (length == 0 && alphabet_.find(rest.front()) != std::string::npos) {
      token.text.assign(1, rest.front());
      token.kind = kTokenChar;
      length = 1;
    }
    if (length == 0) {
      // Reported 1-based: in "F(a#) = x" the '#' stands at index 3 and is reported as 4.
      errorPosition_ = static_cast<int>(consumed + 1);
      errorText_ = "Invalid character at position " + std::to_string(errorPosition_) + ".";
      return errorPosition_;
    }
    out.push_back(std::move(token));
    consumed += length;
    skipBlanks();
  }
  return 0;
}

void CTokenizer::InsertPattern(const TokenPattern& pattern, int position) {
  InsertAtPosition(patterns_, pattern, position);
}
