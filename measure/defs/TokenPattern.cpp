/*
 * Matches the start of a text against a token pattern: each segment takes a run of accepted
 * characters or one listed word, the pattern chains its segments from where the previous one
 * stopped, and a match fills the token with the matched text and the pattern's kind.
 */
#include "measure/defs/TokenPattern.h"

#include "platform/win32/TextBuffer.h"

namespace {

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool Accepts(const PatternSegment& segment, char c) {
  bool inClass = (segment.lowerCase && IsLower(c)) || (segment.upperCase && IsUpper(c)) ||
                 (segment.digits && IsDigit(c)) || segment.extra.find(c) != std::string::npos;
  // Negation flips the whole test, so a negated digits-only segment accepts 'a' and refuses '1'.
  return inClass != segment.negate;
}

}  // namespace

std::size_t PatternSegment::MatchLength(std::string_view text) const {
  if (wordsMode) {
    for (const std::string& word : words) {
      if (word.size() > text.size()) continue;
      std::string_view start = text.substr(0, word.size());
      if (caseSensitiveWords ? start == word : corvant::platform::EqualsNoCase(start, word)) return word.size();
    }
    return 0;
  }
  std::size_t count = 0;
  while (count < text.size() && count < maxCount && Accepts(*this, text[count])) ++count;
  return count;
}

void PatternSegment::AddWord(const char* word) { words.emplace_back(word ? word : ""); }

std::size_t TokenPattern::Match(std::string_view text, ExprToken& token) const {
  token.kind = kTokenUnset;
  token.text.clear();
  std::size_t total = 0;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    std::size_t length = segments[i].MatchLength(text.substr(total));
    // A required segment that takes nothing ends the whole match, but the last segment is not
    // checked here; only the minLength test below can refuse its empty match.
    if (length == 0 && !segments[i].optional && i + 1 < segments.size()) return 0;
    total += length;
  }
  if (total == 0 || total < minLength) return 0;
  token.text.assign(text.substr(0, total));
  token.kind = kind;
  return total;
}

void TokenPattern::InsertSegment(const PatternSegment& segment, int position) {
  InsertAtPosition(segments, segment, position);
}
