/*
 * Provides the text rules shared by the design readers. There are case-insensitive compares, Trim,
 * and SplitWords. SplitWords scans past blanks, uses SkipGroup to jump over each bracket, brace or
 * quote so its blanks stay in the word, then passes the words to JoinAssignments to merge the
 * pieces of "key = value". IsAssignment and SplitAssignment then read those merged words.
 */
#include "server/design/SpiceText.h"

#include <algorithm>
#include <cctype>

namespace corvant::server {

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
// Only space and tab split words. Trim uses isspace, so a '\r' left inside a statement stays part
// of a word.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The position just past the bracket, brace or quote that closes the one
// opening at `open`, or npos when it is never closed.
std::size_t SkipGroup(std::string_view text, std::size_t open) {
  char first = text[open];
  // Quotes do not nest: the group ends at the next quote of the same kind.
  if (first == '\'' || first == '"') {
    std::size_t close = text.find(first, open + 1);
    return close == std::string_view::npos ? close : close + 1;
  }
  // A stack of expected closers: "{f(x)}" pushes '}' then ')', and the group ends at the final
  // '}'.
  std::string closers;
  for (std::size_t i = open; i < text.size(); ++i) {
    char c = text[i];
    if (c == '(') closers.push_back(')');
    else if (c == '{') closers.push_back('}');
    else if (c == ')' || c == '}') {
      // A closer that does not match the latest opener leaves the group open.
      if (closers.empty() || closers.back() != c) return std::string_view::npos;
      closers.pop_back();
      if (closers.empty()) return i + 1;
    } else if (c == '\'' || c == '"') {
      std::size_t close = text.find(c, i + 1);
      if (close == std::string_view::npos) return close;
      // A quoted run inside brackets is skipped whole, so "(')')" closes only at the last ')'.
      i = close;
    }
  }
  return std::string_view::npos;
}

// Joins "key", "=", "value" and their half-joined forms into "key=value".
void JoinAssignments(std::vector<std::string>& words) {
  std::vector<std::string> joined;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string word = std::move(words[i]);
    // SplitWords never yields an empty word. A leading "=" with no word before it stays a word of
    // its own.
    bool leadsWithEquals = word.front() == '=' && !joined.empty();
    if (leadsWithEquals) {
      joined.back() += word;
      word.clear();
    }
    std::string& current = leadsWithEquals ? joined.back() : word;
    while (current.back() == '=' && i + 1 < words.size()) current += words[++i];
    if (!leadsWithEquals) joined.push_back(std::move(word));
  }
  words = std::move(joined);
}

}  // namespace

std::string ToLower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), Lower);
  return out;
}

std::string ToUpper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), Upper);
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // The four-iterator form also compares lengths, so "IC" does not equal "ICM".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string_view Trim(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  std::size_t last = text.size();
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  return text.substr(first, last - first);
}

bool SplitWords(std::string_view statement, std::vector<std::string>& words) {
  words.clear();
  std::size_t i = 0;
  while (i < statement.size()) {
    if (IsBlank(statement[i])) {
      ++i;
      continue;
    }
    std::size_t start = i;
    while (i < statement.size() && !IsBlank(statement[i])) {
      char c = statement[i];
      if (c == '(' || c == '{' || c == '\'' || c == '"') {
        i = SkipGroup(statement, i);
        // An unclosed group makes the whole split fail.
        if (i == std::string_view::npos) return false;
      } else if (c == ')' || c == '}') {
        // A closer with no opener in the word fails the split.
        return false;
      } else {
        ++i;
      }
    }
    // A group can sit inside a word, so "v(out)" and "{a + b}" each stay one word.
    words.emplace_back(statement.substr(start, i - start));
  }
  JoinAssignments(words);
  return true;
}

bool IsAssignment(std::string_view word) {
  std::size_t bracket = word.find_first_of("({'\"");
  std::size_t equals = word.find('=');
  // Requires a key before the '=' and no bracket or quote before it. So "=5" and "{a=b}" are not
  // assignments, while "r=10k" is.
  return equals != std::string_view::npos && equals > 0 && equals < bracket;
}

void SplitAssignment(std::string_view word, std::string& key, std::string& value) {
  std::size_t equals = word.find('=');
  key = ToLower(word.substr(0, equals));
  // With no '=', the key is the whole word lower-cased and the value is empty.
  value = std::string(equals == std::string_view::npos ? std::string_view() : word.substr(equals + 1));
}

}  // namespace corvant::server
