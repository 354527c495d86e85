#pragma once
// The data a tokenizer is made of: a token kind is a pattern, a pattern is an
// ordered list of segments, and a segment accepts a run of characters from
// some classes or one word of a list.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "measure/defs/ExprToken.h"

// Inserts before the element at position; a negative position, or one at or
// past the end, appends.
template <typename T>
void InsertAtPosition(std::vector<T>& list, const T& item, int position) {
  if (position < 0 || static_cast<std::size_t>(position) >= list.size()) {
    list.push_back(item);
  } else {
    list.insert(list.begin() + position, item);
  }
}

// The element at the index, the last one for an index past the end; null
// for an empty list.
template <typename T>
const T* ElementOrLast(const std::vector<T>& list, std::size_t index) {
  if (list.empty()) return nullptr;
  return &list[index < list.size() ? index : list.size() - 1];
}

struct PatternSegment {
  static constexpr unsigned kNoLimit = ~0u;

  // The number of characters at the start of text that this segment takes.
  std::size_t MatchLength(std::string_view text) const;
  void AddWord(const char* word);

  bool lowerCase = true;
  bool upperCase = true;
  bool digits = true;
  // Further characters accepted besides the classes.
  std::string extra;
  // The segment may match nothing.
  bool optional = false;
  unsigned maxCount = kNoLimit;
  // Accept what the classes and extra characters do not.
  bool negate = false;
  // Match one whole word of the list instead of a run of characters.
  bool wordsMode = false;
  bool caseSensitiveWords = false;
  // Tried in list order: a longer word that begins like a shorter one must
  // stand before it.
  std::vector<std::string> words;
};

struct TokenPattern {
  // The length of the match at the start of text, 0 for none; on a match
  // the token holds the matched text and the pattern's kind.
  std::size_t Match(std::string_view text, ExprToken& token) const;
  void InsertSegment(const PatternSegment& segment, int position);
  const PatternSegment* GetSegment(std::size_t index) const { return ElementOrLast(segments, index); }

  int kind = kTokenUnset;
  std::size_t minLength = 1;
  std::vector<PatternSegment> segments;
};
