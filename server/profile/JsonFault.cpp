#include "server/profile/JsonFault.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/win32/ElidedText.h"
#include "server/design/TextEncoding.h"
#include "server/profile/ProfileContents.h"

namespace corvant::server {

namespace {

// The parser's exception numbers for a number beyond double's range.
constexpr int kNumberOverflow = 406;
// What is shown of the text found at the fault, at most.
constexpr std::size_t kShownLength = 24;

// Takes the document's events without keeping anything and notes the first
// fault: how far the parser had read, and why it stopped.
class FaultFinder final : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& fault) override {
    found = true;
    read = position;
    id = fault.id;
    // Only a text that is no JSON token at all (a bare word, a broken
    // number) makes the parser say what it read last.
    invalidToken = std::string_view(fault.what()).find("last read:") != std::string_view::npos;
    return false;
  }

  bool found = false;
  // How many characters the parser had read: the last of them is where it stopped.
  std::size_t read = 0;
  int id = 0;
  bool invalidToken = false;
};

bool IsDelimiter(char c) { return c == '\0' || std::strchr(" \t\r\n,:[]{}", c) != nullptr; }

// Where a stretch of the text begins and ends.
struct Span {
  std::size_t begin;
  std::size_t end;
};

// The word (up to blanks and separators) that holds the character.
Span WordAround(std::string_view text, std::size_t at) {
  Span word{at, at};
  while (word.begin > 0 && !IsDelimiter(text[word.begin - 1])) --word.begin;
  while (word.end < text.size() && !IsDelimiter(text[word.end])) ++word.end;
  return word;
}

// The quoted text whose closing quote is at the character.
Span QuotedEndingAt(std::string_view text, std::size_t closing) {
  std::size_t opening = closing;
  do {
    opening = opening == 0 ? std::string_view::npos : text.rfind('"', opening - 1);
  } while (opening != std::string_view::npos && opening > 0 && text[opening - 1] == '\\');
  return {opening == std::string_view::npos ? closing : opening, closing + 1};
}

// What the parser stopped at: a word it could not read, or the token that
// does not belong where it stands.
Span Culprit(std::string_view text, std::size_t last, bool invalidToken) {
  if (invalidToken) {
    // The character that cut a broken word short is not part of it.
    const std::size_t inWord = IsDelimiter(text[last]) && last > 0 ? last - 1 : last;
    return WordAround(text, inWord);
  }
  if (text[last] == '"') return QuotedEndingAt(text, last);
  return IsDelimiter(text[last]) ? Span{last, last + 1} : WordAround(text, last);
}

// "line L, column C" of the offset (columns count bytes, from 1).
std::string Place(std::string_view text, std::size_t offset) {
  const std::string_view before = text.substr(0, std::min(offset, text.size()));
  const std::size_t line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
  const std::size_t newline = before.rfind('\n');
  const std::size_t lineStart = newline == std::string_view::npos ? 0 : newline + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(before.size() - lineStart + 1);
}

std::string Shown(std::string_view text, Span span) {
  return platform::EchoedText(text.substr(span.begin, span.end - span.begin), kShownLength);
}

// The quoted text starting at the opening quote: where its closing quote
// is, and whether it holds escapes.
struct Quoted {
  std::size_t closing;
  bool escaped;
};

Quoted QuotedFrom(std::string_view text, std::size_t opening) {
  Quoted quoted{opening + 1, false};
  while (quoted.closing < text.size() && text[quoted.closing] != '"') {
    if (text[quoted.closing] == '\\') {
      quoted.escaped = true;
      ++quoted.closing;
    }
    ++quoted.closing;
  }
  return quoted;
}

}  // namespace

std::string DescribeJsonDepthFault(std::string_view text) {
  std::size_t depth = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"') {
      // Most of a profile is texts: the search for a text's end skips them
      // faster than a look at each byte. A quote ends it unless an odd
      // number of backslashes stands before it.
      std::size_t closing = at;
      std::size_t escapes = 1;
      while (escapes % 2 != 0) {
        closing = text.find('"', closing + 1);
        if (closing == std::string_view::npos) return {};
        escapes = 0;
        while (text[closing - 1 - escapes] == '\\') ++escapes;
      }
      at = closing;
    } else if (c == '{' || c == '[') {
      if (++depth > kMaxJsonDepth)
        return Place(text, at) + ": the document nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    } else if ((c == '}' || c == ']') && depth > 0) {
      --depth;
    }
  }
  return {};
}

std::string DescribeJsonFault(std::string_view text) {
  if (std::string fault = WideEncodingFault(text); !fault.empty()) return fault;
  FaultFinder finder;
  Json::sax_parse(text, &finder);
  if (!finder.found) {
    // The parser ends its input at a NUL byte: one after the document is
    // refused as any other byte there is.
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos) return {};
    return Place(text, nul) + ": unexpected " + Shown(text, {nul, nul + 1});
  }
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return "the file is empty";
  if (finder.read == 0 || finder.read > text.size())
    return "the document ends at " + Place(text, text.size()) + " before it is complete";
  const Span culprit = Culprit(text, finder.read - 1, finder.invalidToken);
  if (finder.id == kNumberOverflow)
    return Place(text, culprit.begin) + ": the number " + Shown(text, culprit) + " is out of range";
  return Place(text, culprit.begin) + ": unexpected " + Shown(text, culprit);
}

std::string DescribeRepeatedMember(std::string_view text) {
  std::string found = FindRepeatedMember(text);
  return found.empty() ? "a member is given twice in one object" : found;
}

std::string FindRepeatedMember(std::string_view text) {
  // The objects and arrays open at the place read, each object with the
  // names it gave so far and where.
  struct Level {
    bool object = false;
    bool nameNext = false;
    std::unordered_map<std::string, std::size_t> names;
  };
  std::vector<Level> levels;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"') {
      const Quoted quoted = QuotedFrom(text, at);
      if (!levels.empty() && levels.back().nameNext) {
        const std::string_view raw = text.substr(at, quoted.closing + 1 - at);
        // Escapes make the name what the reader makes of them.
        const Json decoded = quoted.escaped ? Json::parse(raw, nullptr, false) : Json();
        std::string name =
            decoded.is_string() ? decoded.get<std::string>() : std::string(raw.substr(1, raw.size() - 2));
        const auto [first, fresh] = levels.back().names.emplace(std::move(name), at);
        if (!fresh)
          return Place(text, at) + ": the member \"" + platform::EchoedText(first->first) +
                 "\" is given twice, first at " + Place(text, first->second);
        levels.back().nameNext = false;
      }
      at = quoted.closing;
    } else if (c == '{' || c == '[') {
      levels.push_back({c == '{', c == '{', {}});
    } else if ((c == '}' || c == ']') && !levels.empty()) {
      levels.pop_back();
    } else if (c == ',' && !levels.empty() && levels.back().object) {
      levels.back().nameNext = true;
    }
  }
  return {};
}

}  // namespace corvant::server
