/*
 * Reads resource text line by line. Each line is split into words and quoted texts; every line
 * that is neither blank nor a comment goes, with its count of leading spaces, to a caller's
 * callback. The walk stops at the first line that fails to split or that the callback refuses, and
 * the message names that line. ResourceNumber turns an unquoted word into a number.
 */
#include "platform/mfc/ResourceText.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace corvant::mfc {

bool TokenizeResourceLine(std::string_view line, std::vector<ResourceToken>& tokens, std::string& reason) {
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    // A trailing \r is treated as a blank, so lines ending in CRLF produce no extra token.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    ResourceToken token;
    if (c != '"') {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') token.text.push_back(line[i++]);
      tokens.push_back(std::move(token));
      continue;
    }
    token.quoted = true;
    ++i;
    bool closed = false;
    while (i < line.size()) {
      char ch = line[i++];
      if (ch == '"') {
        closed = true;
        break;
      }
      if (ch == '\\') {
        // A backslash at the end of the line leaves closed false, so the line is reported as text
        // without a closing quote.
        if (i >= line.size()) break;
        switch (line[i++]) {
          case 'n': ch = '\n'; break;
          case 't': ch = '\t'; break;
          case '"': ch = '"'; break;
          case '\\': ch = '\\'; break;
          default: reason = "unknown escape in text"; return false;
        }
      }
      token.text.push_back(ch);
    }
    if (!closed) {
      reason = "text without closing quote";
      return false;
    }
    // "" yields a quoted token with empty text.
    tokens.push_back(std::move(token));
  }
  return true;
}

std::optional<long> ResourceNumber(const ResourceToken& token) {
  if (token.quoted || token.text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const std::string& text = token.text;
  // "0x" on its own is not treated as hex; base 10 then stops at the x and the word is refused.
  // "-0x10" fails the same way, after "-0".
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const long value = std::strtol(text.c_str(), &end, hex ? 16 : 10);
  // Trailing characters ("12px") are refused. The range runs from -0x80000000 to 0xFFFFFFFF, so
  // 4294967295 passes and 4294967296 does not.
  if (errno != 0 || *end != '\0' || value < -0x80000000L || value > 0xFFFFFFFFL) return std::nullopt;
  return value;
}

bool ForEachResourceStatement(std::string_view text, const ResourceStatement& statement, std::string* error) {
  int lineNumber = 0;
  std::size_t start = 0;
  // Using <= means a last line without a newline is still read. Text ending in a newline yields a
  // final empty line, which is skipped.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    std::vector<ResourceToken> tokens;
    std::string reason;
    const bool tokenized = TokenizeResourceLine(line, tokens, reason);
    // An unquoted token is only started at a non-blank character, so it always has a first
    // character to test. A line that fails to tokenize is reported even when it starts with #.
    if (tokenized && (tokens.empty() || (!tokens[0].quoted && tokens[0].text[0] == '#'))) continue;
    // Only spaces count as indentation, not tabs.
    const int indent = static_cast<int>(std::min(line.find_first_not_of(' '), line.size()));
    if (!tokenized || !statement(tokens, indent, reason)) {
      // Line numbers count from 1; the reason comes from the tokenizer or from the callback,
      // whichever refused the line.
      if (error) *error = "line " + std::to_string(lineNumber) + ": " + reason;
      return false;
    }
  }
  return true;
}

}  // namespace corvant::mfc
