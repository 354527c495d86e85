/*
 * Reads single-line macro definitions and matches macro calls within a token list. Macros are
 * split with the expression tokenizer instead of the basic one. ReadFromFile returns after the
 * first line that is neither blank nor a comment. MatchCallArguments splits a call's parenthesized
 * arguments at top-level commas for the expansion code.
 */
#include "measure/defs/Macro.h"

#include <string>

#include "measure/defs/DefinitionLine.h"
#include "measure/defs/VistelExprTokenizer.h"
#include "platform/win32/TextBuffer.h"

int CMacro::Tokenize(const char* line, std::vector<ExprToken>& out) {
  if (!line) return kNoMacroString;
  CVistelExprTokenizer tokenizer;
  tokenizer.BuildPatterns();
  return TokenizeWith(tokenizer, line, out);
}

int CMacro::ReadFromFile(std::FILE* file) {
  argumentTokens_.clear();
  std::string line;
  for (;;) {
    LineRead read = ReadDefinitionLine(file, line);
    if (read == LineRead::Error) return kDefinitionReadFailed;
    // As with goal functions, only a "[" in the first column ends the section.
    if (read == LineRead::End || (!line.empty() && line.front() == '[')) return kDefinitionOk;
    std::size_t start = SkipBlanks(line);
    if (start == line.size() || line[start] == '*' || line[start] == ';') continue;
    // A non-comment line without "=" is not a macro, and reading stops there with kInvalidMacro.
    if (line.find('=') == std::string::npos) return kInvalidMacro;
    return ParseHeader(line.c_str() + start);
  }
}

bool CMacro::MatchCallArguments(const std::vector<ExprToken>& tokens, std::size_t& position,
                                std::vector<TokenRange>& ranges) const {
  ranges.clear();
  std::size_t i = position + 1;
  if (i >= tokens.size() || tokens[i].text != "(") return false;
  std::size_t depth = 1;
  // depth counts the open parentheses, so commas inside nested calls stay within one argument.
  // Example: M ( a , f ( b , c ) ) at position 0 gives ranges [2,3) and [4,10) and moves position
  // to 10.
  std::size_t start = ++i;
  for (; i < tokens.size(); ++i) {
    const std::string& text = tokens[i].text;
    if (text == "(") {
      ++depth;
    } else if (text == ")" && --depth == 0) {
      ranges.push_back({start, i});
      break;
    } else if (text == "," && depth == 1) {
      ranges.push_back({start, i});
      start = i + 1;
    }
  }
  // An unclosed call fails because i reaches the end. A count mismatch also fails and leaves
  // position unchanged. "M ( )" yields one empty range, so it matches a macro with one argument.
  if (i >= tokens.size() || ranges.size() != argumentTokens_.size()) return false;
  position = i;
  return true;
}

int CMacro::ArgumentIndexOf(std::string_view text) const {
  for (std::size_t i = 0; i < argumentTokens_.size(); ++i)
    if (corvant::platform::EqualsNoCase(argumentTokens_[i].text, text)) return static_cast<int>(i);
  return -1;
}
