#include "measure/dialogs/WildcardMatch.h"

#include <cctype>
#include <cstddef>

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// One pattern element: a star, any one character, or a character.
struct Element {
  enum Kind { kStar, kAny, kChar } kind;
  char c = 0;
  std::size_t length = 1;  // pattern characters it takes
};

Element ElementAt(std::string_view pattern, std::size_t at) {
  const char c = pattern[at];
  if (c == '\\' && at + 1 < pattern.size()) return {Element::kChar, pattern[at + 1], 2};
  if (c == '*') return {Element::kStar};
  if (c == '?') return {Element::kAny};
  return {Element::kChar, c};
}

}  // namespace

bool MatchWildcard(std::string_view pattern, std::string_view text) {
  std::size_t p = 0;
  std::size_t t = 0;
  // The pattern position after the last star met and the text position its
  // run ends at so far: on a mismatch the star takes one more character,
  // and matching goes on from there. An earlier star never needs a longer
  // run once a later one matched, so only the last star is remembered.
  std::size_t starPattern = std::string_view::npos;
  std::size_t starText = 0;
  while (t < text.size()) {
    if (p < pattern.size()) {
      const Element element = ElementAt(pattern, p);
      if (element.kind == Element::kStar) {
        p += element.length;
        starPattern = p;
        starText = t;
        continue;
      }
      if (element.kind == Element::kAny || Lower(element.c) == Lower(text[t])) {
        p += element.length;
        ++t;
        continue;
      }
    }
    if (starPattern == std::string_view::npos) return false;
    p = starPattern;
    t = ++starText;
  }
  // The text is used up: only stars may remain.
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}
