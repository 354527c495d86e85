/*
 * Reads derate file text into a DerateTable in two passes. Tokenize splits the text into brackets
 * and quoted atoms, each with its line. DerateParser then walks those tokens by index, checking
 * the header, the comment and each derate type, and keeps the first error with its line.
 * ParseDerateText builds into a fresh table and moves it into the caller's only on success.
 * ReadDerateFile adds reading the file under a size limit and puts the file name and line into the
 * message. Every name and key lookup ignores case.
 */
#include "server/engines/smoke/DerateFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "platform/win32/ElidedText.h"
#include "server/design/SpiceText.h"
#include "server/design/TextEncoding.h"
#include "server/engines/common/FoundFile.h"

namespace corvant::server {

namespace {

constexpr std::string_view kFileType = "FILE_TYPE";
constexpr std::string_view kDerateFile = "Derate File";
constexpr std::string_view kComment = "Comment";
constexpr std::string_view kCategory = "Category";
// Tokenize skips a UTF-8 byte order mark, but only at the very start of the text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// line is where the token starts; a quoted atom cannot span lines, so its start and end lines are
// the same.
struct Token {
  enum Kind { Open, Close, Atom } kind = Atom;
  std::string text;  // an atom's text, without its quotes
  int line = 0;
};

// A text of the file as an error text quotes it: on one line, its control
// characters (a NUL among them) shown, never cutting the message short.
std::string Quoted(std::string_view text) { return "\"" + platform::EchoedText(text) + "\""; }

// What a character outside quotes is called in an error text.
std::string Describe(char c) {
  unsigned char byte = static_cast<unsigned char>(c);
  // Printable ASCII other than the blank is quoted; anything else is shown in hex. For example, a
  // NUL shows as "byte 0x00" and 0xC3 shows as "byte 0xc3".
  if (byte >= 0x21 && byte < 0x7f) return std::string("'") + c + "'";
  char code[8];
  std::snprintf(code, sizeof code, "0x%02x", byte);
  return std::string("byte ") + code;
}

// Splits the text into brackets and quoted atoms.
bool Tokenize(std::string_view text, std::vector<Token>& tokens, int& errorLine, std::string& error) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  int line = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Lines count from 1. A CR is skipped as a blank, so a CR LF ending counts as one line.
    if (c == '\n') {
      ++line;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      continue;
    } else if (c == '(' || c == ')') {
      tokens.push_back({c == '(' ? Token::Open : Token::Close, {}, line});
    } else if (c == '"') {
      // The search stops at the next quote or line break. There is no escape, so an atom can never
      // hold a double quote or a line break, which is the same rule IsDerateAtom applies when
      // writing.
      std::size_t end = text.find_first_of("\"\n", i + 1);
      if (end == std::string_view::npos || text[end] != '"') {
        errorLine = line;
        error = "a quoted text is not closed on its line";
        return false;
      }
      tokens.push_back({Token::Atom, std::string(text.substr(i + 1, end - i - 1)), line});
      // This points i at the closing quote, and the loop's ++i steps past it. "" gives an atom
      // with empty text.
      i = end;
    } else {
      // A bare word, a comma or a semicolon outside quotes ends tokenising here.
      errorLine = line;
      error = "unexpected " + Describe(c) + ": every text is written in double quotes";
      return false;
    }
  }
  return true;
}

// A factor's value: a plain non-negative decimal number, blanks around it allowed.
bool ReadFactor(std::string_view text, double& value) {
  // from_chars neither skips blanks nor takes a leading '+', hence the Trim. It accepts "inf",
  // "nan", negatives and exponents; the checks below refuse the first three. For example, " .55 "
  // gives 0.55, "1e3" gives 1000, and "0.5x" fails because stop stops short of end.
  text = Trim(text);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [stop, fault] = std::from_chars(text.data(), end, value);
  return fault == std::errc() && stop == end && std::isfinite(value) && value >= 0;
}

class DerateParser {
 public:
  explicit DerateParser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  bool Parse(DerateTable& table) {
    if (tokens_.empty()) return Fail(1, "the file holds no derate list");
    if (!Take(Token::Open, "a derate file begins with \"(\"")) return false;
    const Token* type = Peek();
    // Both header atoms are compared without case, so ("file_type" "derate file" is accepted.
    if (type == nullptr || type->kind != Token::Atom || !EqualsNoCase(type->text, kFileType)) {
      return Fail(LineHere(), "a derate file begins with (\"FILE_TYPE\" \"Derate File\"");
    }
    ++next_;
    const Token* kind = Peek();
    if (kind == nullptr || kind->kind != Token::Atom || !EqualsNoCase(kind->text, kDerateFile)) {
      return Fail(LineHere(), "the file type is not \"Derate File\"");
    }
    ++next_;
    // Each entry inside the list must open with a bracket; the first Close ends the list.
    for (;;) {
      const Token* token = Peek();
      if (token == nullptr) return Fail(LastLine(), "the derate list is not closed at the end of the file");
      if (token->kind == Token::Close) break;
      if (token->kind != Token::Open)
        return Fail(token->line, "expected a derate type's list, found " + Quoted(token->text));
      if (!ParseEntry(table)) return false;
    }
    // This consumes the list's closing bracket. Any token after it, even another complete list, is
    // refused.
    ++next_;
    if (const Token* extra = Peek()) return Fail(extra->line, "text after the end of the derate list");
    return true;
  }

  int ErrorLine() const { return errorLine_; }
  const std::string& Error() const { return error_; }

 private:
  // Peek returns null past the last token. Every caller checks for null, so a truncated file is
  // reported as "not closed" at the last token's line.
  const Token* Peek() const { return next_ < tokens_.size() ? &tokens_[next_] : nullptr; }
  int LastLine() const { return tokens_.empty() ? 1 : tokens_.back().line; }
  int LineHere() const { return next_ < tokens_.size() ? tokens_[next_].line : LastLine(); }

  bool Fail(int line, std::string message) {
    errorLine_ = line;
    error_ = std::move(message);
    return false;
  }

  bool Take(Token::Kind kind, const char* message) {
    const Token* token = Peek();
    if (token == nullptr || token->kind != kind) return Fail(LineHere(), message);
    ++next_;
    return true;
  }

  // One list inside the derate list: the comment or a derate type.
  bool ParseEntry(DerateTable& table) {
    // This consumes the entry's opening bracket and keeps its line for errors about the entry as a
    // whole.
    int line = tokens_[next_++].line;
    const Token* head = Peek();
    if (head == nullptr || head->kind != Token::Atom) {
      return Fail(LineHere(), "a derate type's list begins with its name in double quotes");
    }
    std::string name(Trim(head->text));
    ++next_;
    // The comment is matched by trimmed name, ignoring case, and never enters typeLines_, so no
    // type can be named "Comment". A second comment entry replaces the first.
    if (EqualsNoCase(name, kComment)) return ParseComment(table);
    if (name.empty()) return Fail(line, "a derate type has an empty name");
    // Names are looked up by their lower case: a file of many types is read
    // in time in proportion to its length.
    const auto [first, added] = typeLines_.emplace(ToLower(name), line);
    if (!added) {
      return Fail(line, "the derate type " + Quoted(name) + " is defined twice (first on line " +
                            std::to_string(first->second) + ")");
    }
    DerateType type{name, {}, {}, line};
    // Factor keys are kept in lower case, and only for this one type, to catch a key given twice.
    std::unordered_set<std::string> keys;
    bool hasCategory = false;
    for (;;) {
      const Token* token = Peek();
      if (token == nullptr)
        return Fail(LastLine(), "the derate type " + Quoted(name) + " is not closed at the end of the file");
      if (token->kind == Token::Close) break;
      if (token->kind != Token::Open) {
        return Fail(token->line, "expected a (\"key\" \"value\") pair in the derate type " + Quoted(name));
      }
      std::string key, value;
      int pairLine = token->line;
      if (!ParsePair(key, value)) return false;
      // A Category pair is matched ignoring case and is never stored as a factor. Its value is
      // trimmed before it is checked and kept.
      if (EqualsNoCase(key, kCategory)) {
        if (hasCategory) return Fail(pairLine, "the derate type " + Quoted(name) + " has two categories");
        if (Trim(value).empty()) return Fail(pairLine, "the derate type " + Quoted(name) + " has an empty category");
        type.category = std::string(Trim(value));
        hasCategory = true;
        continue;
      }
      // ParsePair has already trimmed the key, so a key of blanks only is empty here.
      if (key.empty()) return Fail(pairLine, "a factor of the derate type " + Quoted(name) + " has an empty name");
      if (!keys.insert(ToLower(key)).second) {
        return Fail(pairLine, "the factor " + Quoted(key) + " is given twice in the derate type " + Quoted(name));
      }
      double factor = 1;
      if (!ReadFactor(value, factor)) {
        return Fail(pairLine, "the factor " + Quoted(key) + " of the derate type " + Quoted(name) + " is " +
                                  Quoted(value) + ", not a number of zero or more");
      }
      // The factor keeps its key's original case and its position in the file.
      type.factors.push_back({key, factor});
    }
    ++next_;
    // A missing category is only known once the list has closed, so it is reported at the type's
    // opening line.
    if (!hasCategory) return Fail(line, "the derate type " + Quoted(name) + " has no (\"Category\" ...) pair");
    table.types.push_back(std::move(type));
    return true;
  }

  // ("Comment" "text" ...): its texts, joined by blanks.
  bool ParseComment(DerateTable& table) {
    std::string comment;
    // The loop continues while the token is null or not a Close; the null case fails inside.
    // ("Comment") alone gives an empty comment.
    for (const Token* token = Peek(); token == nullptr || token->kind != Token::Close; token = Peek()) {
      if (token == nullptr) return Fail(LastLine(), "the comment is not closed at the end of the file");
      if (token->kind != Token::Atom) return Fail(token->line, "a comment holds texts only");
      if (!comment.empty()) comment += ' ';
      comment += token->text;
      ++next_;
    }
    ++next_;
    table.comment = std::move(comment);
    return true;
  }

  // ("key" "value"), the opening bracket being the next token.
  bool ParsePair(std::string& key, std::string& value) {
    int line = tokens_[next_++].line;
    const Token* first = Peek();
    // This looks two tokens further without moving next_, which advances only once all three fit.
    // ("PDM") fails because its second token is the Close. ("PDM" ".5" "x") fails because the
    // third is an atom.
    const Token* second = next_ + 1 < tokens_.size() ? &tokens_[next_ + 1] : nullptr;
    const Token* close = next_ + 2 < tokens_.size() ? &tokens_[next_ + 2] : nullptr;
    if (first == nullptr || second == nullptr || close == nullptr || first->kind != Token::Atom ||
        second->kind != Token::Atom || close->kind != Token::Close) {
      return Fail(line, "a pair holds exactly two texts: (\"key\" \"value\")");
    }
    key = std::string(Trim(first->text));
    // The value is left untrimmed; the category and factor paths each trim it.
    value = second->text;
    next_ += 3;
    return true;
  }

  std::vector<Token> tokens_;
  std::size_t next_ = 0;
  // The line of each derate type read so far, by its name in lower case.
  std::unordered_map<std::string, int> typeLines_;
  int errorLine_ = 0;
  std::string error_;
};

}  // namespace

const DerateFactor* DerateType::Find(std::string_view key) const {
  // A linear search ignoring case; the first match in file order wins.
  auto found = std::find_if(factors.begin(), factors.end(),
                            [&](const DerateFactor& factor) { return EqualsNoCase(factor.key, key); });
  return found == factors.end() ? nullptr : &*found;
}

const DerateType* DerateTable::FindType(std::string_view name) const {
  auto found = std::find_if(types.begin(), types.end(), [&](const DerateType& type) { return EqualsNoCase(type.name, name); });
  return found == types.end() ? nullptr : &*found;
}

const DerateType* DerateTable::ForCategory(std::string_view category) const {
  // The type named after the category is taken only if it is also of that category. Given
  // "MyResistors" (RES) before "RES" (RES), ForCategory("res") returns "RES". If "RES" were of
  // category CAP, the first type of category RES would be taken instead.
  const DerateType* named = FindType(category);
  if (named != nullptr && EqualsNoCase(named->category, category)) return named;
  auto found = std::find_if(types.begin(), types.end(),
                            [&](const DerateType& type) { return EqualsNoCase(type.category, category); });
  return found == types.end() ? nullptr : &*found;
}

bool ParseDerateText(std::string_view text, DerateTable& table, int& errorLine, std::string& error) {
  if (std::string fault = WideEncodingFault(text); !fault.empty()) {
    errorLine = 1;
    error = std::move(fault);
    return false;
  }
  std::vector<Token> tokens;
  if (!Tokenize(text, tokens, errorLine, error)) return false;
  DerateParser parser(std::move(tokens));
  // The result is parsed into a local table, so a failure leaves the caller's table exactly as it
  // was.
  DerateTable parsed;
  if (!parser.Parse(parsed)) {
    errorLine = parser.ErrorLine();
    error = parser.Error();
    return false;
  }
  table = std::move(parsed);
  return true;
}

bool ReadDerateFile(const std::string& nativePath, DerateTable& table, std::string& error) {
  std::string why;
  // ReadFoundFile refuses files past kMaxDerateFileSize and says why in why.
  std::optional<std::string> text = ReadFoundFile(nativePath, kMaxDerateFileSize, why);
  if (!text) {
    error = "The derate file " + platform::EchoedText(nativePath) + " cannot be read: " + why + ".";
    return false;
  }
  int line = 0;
  std::string fault;
  if (!ParseDerateText(*text, table, line, fault)) {
    // The path goes through EchoedText so that control characters in it cannot break the message.
    error =
        "The derate file " + platform::EchoedText(nativePath) + ", line " + std::to_string(line) + ": " + fault + ".";
    return false;
  }
  return true;
}

}  // namespace corvant::server
