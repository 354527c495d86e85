/*
 * Implements CString over a std::string with forgiving argument rules. Null pointers act as empty
 * text, and indexes and counts are clamped into the string rather than failing. Most edits work in
 * place on the held text, while the extractors build new strings from clamped substrings.
 * Formatting goes through FormatStringV, which measures the output with vsnprintf and, when it is
 * too long for a stack buffer, formats again into a string of exactly that size. The %1..%9 and
 * separator helpers build on loaded string-table entries.
 */
#include "platform/mfc/String.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/win32/Resources.h"

namespace {
constexpr const char* kBlanks = " \t\n\r\v\f";

// Bounds an int index or count to 0..limit: Clamp(-3, 5) is 0, Clamp(9, 5) is 5 and Clamp(2, 5) is
// 2.
std::size_t Clamp(int value, std::size_t limit) {
  if (value < 0) return 0;
  return std::min(static_cast<std::size_t>(value), limit);
}
}  // namespace

CString::CString(const char* text, int length) {
  // Stops at the first zero within length, so ("ab\0cd", 5) keeps "ab". A null text or a
  // non-positive length gives an empty string.
  if (text && length > 0) text_.assign(text, strnlen(text, static_cast<std::size_t>(length)));
}

CString::CString(char ch, int repeat) {
  if (repeat > 0) text_.assign(static_cast<std::size_t>(repeat), ch);
}

CString& CString::operator=(const char* text) {
  // The text may point into this string.
  text_ = std::string(text ? text : "");
  return *this;
}

CString& CString::operator=(char ch) {
  text_.assign(1, ch);
  return *this;
}

CString& CString::operator=(const std::string& text) {
  text_ = text;
  return *this;
}

char CString::GetAt(int index) const {
  // Any index out of range, including a negative one, reads as '\0'.
  return index >= 0 && static_cast<std::size_t>(index) < text_.size() ? text_[static_cast<std::size_t>(index)] : '\0';
}

void CString::SetAt(int index, char ch) {
  // Writes outside the string are ignored rather than growing it.
  if (index >= 0 && static_cast<std::size_t>(index) < text_.size()) text_[static_cast<std::size_t>(index)] = ch;
}

char* CString::GetBuffer(int minLength) {
  // Grows the buffer with zeros up to minLength but never shrinks it, so the current text stays in
  // place. The pointer lasts until the next change to the string.
  if (minLength > 0 && static_cast<std::size_t>(minLength) > text_.size())
    text_.resize(static_cast<std::size_t>(minLength), '\0');
  return text_.data();
}

char* CString::GetBufferSetLength(int length) {
  text_.resize(length < 0 ? 0 : static_cast<std::size_t>(length), '\0');
  return text_.data();
}

void CString::ReleaseBuffer(int newLength) {
  // With -1 the length is cut at the first zero written into the buffer. An explicit length is
  // clamped to the current size, so it can shorten the text but never grow it.
  if (newLength < 0)
    text_.resize(std::strlen(text_.c_str()));
  else
    text_.resize(Clamp(newLength, text_.size()));
}

CString& CString::operator+=(const CString& other) {
  text_ += other.text_;
  return *this;
}

CString& CString::operator+=(const char* text) {
  if (text) text_ += std::string(text);
  return *this;
}

CString& CString::operator+=(char ch) {
  text_.push_back(ch);
  return *this;
}

void CString::Append(const char* text, int length) {
  // Copies exactly length bytes, zeros included, unlike the length constructor, which stops at a
  // zero.
  if (text && length > 0) text_.append(text, static_cast<std::size_t>(length));
}

// Byte-wise comparison; a null other compares as empty, so any non-empty string is greater.
int CString::Compare(const char* other) const { return std::strcmp(text_.c_str(), other ? other : ""); }

// Case-insensitive as strcasecmp compares, again with a null other treated as empty.
int CString::CompareNoCase(const char* other) const { return strcasecmp(text_.c_str(), other ? other : ""); }

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  std::size_t start = Clamp(first, text_.size());
  // Both ends are clamped: "hello".Mid(1, 10) starts at 1 and takes min(10, 4) = 4 characters,
  // giving "ello". A start past the end gives an empty string.
  return CString(text_.substr(start, Clamp(count, text_.size() - start)));
}

CString CString::Left(int count) const { return CString(text_.substr(0, Clamp(count, text_.size()))); }

CString CString::Right(int count) const {
  // "hello".Right(2) clamps the count to 2 and takes the text from 5 - 2 = 3, giving "lo". A count
  // above the length gives the whole text.
  std::size_t n = Clamp(count, text_.size());
  return CString(text_.substr(text_.size() - n));
}

CString CString::SpanIncluding(const char* set) const {
  // A null set matches nothing, so the span is empty; npos means every character is in the set.
  std::size_t n = set ? text_.find_first_not_of(set) : 0;
  return Left(n == std::string::npos ? GetLength() : static_cast<int>(n));
}

CString CString::SpanExcluding(const char* set) const {
  // A null set excludes nothing, so the whole text is returned.
  std::size_t n = set ? text_.find_first_of(set) : std::string::npos;
  return Left(n == std::string::npos ? GetLength() : static_cast<int>(n));
}

CString& CString::MakeUpper() {
  // The cast to unsigned char keeps bytes above 127 valid arguments for toupper.
  for (char& c : text_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return *this;
}

CString& CString::MakeLower() {
  for (char& c : text_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(text_.begin(), text_.end());
  return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char target) { return TrimRight(target).TrimLeft(target); }
CString& CString::Trim(const char* targets) { return TrimRight(targets).TrimLeft(targets); }
CString& CString::TrimLeft() { return TrimLeft(kBlanks); }
CString& CString::TrimRight() { return TrimRight(kBlanks); }

CString& CString::TrimLeft(char target) {
  const char targets[2] = {target, '\0'};
  return TrimLeft(targets);
}

CString& CString::TrimRight(char target) {
  const char targets[2] = {target, '\0'};
  return TrimRight(targets);
}

CString& CString::TrimLeft(const char* targets) {
  if (!targets) return *this;
  std::size_t n = text_.find_first_not_of(targets);
  // If every character is a target, the whole text is erased.
  text_.erase(0, n == std::string::npos ? text_.size() : n);
  return *this;
}

CString& CString::TrimRight(const char* targets) {
  if (!targets) return *this;
  std::size_t n = text_.find_last_not_of(targets);
  // npos means every character is a target, so erasing from 0 empties the string. Otherwise
  // everything after the last kept character is removed.
  text_.erase(n == std::string::npos ? 0 : n + 1);
  return *this;
}

int CString::Find(char ch, int start) const {
  // A start at or past the end finds nothing. The substring search below differs: it accepts start
  // == length, where an empty sub is found.
  if (start < 0 || static_cast<std::size_t>(start) >= text_.size()) return -1;
  std::size_t n = text_.find(ch, static_cast<std::size_t>(start));
  return n == std::string::npos ? -1 : static_cast<int>(n);
}

int CString::Find(const char* sub, int start) const {
  if (!sub || start < 0 || static_cast<std::size_t>(start) > text_.size()) return -1;
  std::size_t n = text_.find(sub, static_cast<std::size_t>(start));
  return n == std::string::npos ? -1 : static_cast<int>(n);
}

int CString::ReverseFind(char ch) const {
  std::size_t n = text_.rfind(ch);
  return n == std::string::npos ? -1 : static_cast<int>(n);
}

int CString::FindOneOf(const char* set) const {
  if (!set) return -1;
  std::size_t n = text_.find_first_of(set);
  return n == std::string::npos ? -1 : static_cast<int>(n);
}

int CString::Replace(char from, char to) {
  int count = 0;
  for (char& c : text_)
    if (c == from) {
      c = to;
      ++count;
    }
  return count;
}

int CString::Replace(const char* from, const char* to) {
  // An empty pattern is refused, since it would match at every position without advancing.
  if (!from || !*from) return 0;
  std::string_view pattern(from);
  std::string_view replacement(to ? to : "");
  std::string result;
  int count = 0;
  std::size_t pos = 0;
  // Matches do not overlap, because the search resumes after each one: in "aaa", replacing "aa"
  // with "b" gives "ba" with count 1.
  for (std::size_t hit; (hit = text_.find(pattern, pos)) != std::string::npos; pos = hit + pattern.size()) {
    result.append(text_, pos, hit - pos);
    result.append(replacement);
    ++count;
  }
  // With no match the text is left untouched.
  if (count) {
    result.append(text_, pos);
    text_ = std::move(result);
  }
  return count;
}

int CString::Remove(char ch) {
  // std::remove packs the kept characters forward, so the length of the leftover tail is the count
  // removed.
  auto end = std::remove(text_.begin(), text_.end(), ch);
  int count = static_cast<int>(text_.end() - end);
  text_.erase(end, text_.end());
  return count;
}

int CString::Insert(int index, char ch) {
  // The index is clamped, so a negative one prepends and one past the end appends; the new length
  // is returned.
  text_.insert(Clamp(index, text_.size()), 1, ch);
  return GetLength();
}

int CString::Insert(int index, const char* text) {
  if (text) text_.insert(Clamp(index, text_.size()), std::string(text));
  return GetLength();
}

int CString::Delete(int index, int count) {
  std::size_t start = Clamp(index, text_.size());
  // The count is clamped to what follows the start, so an oversized count deletes to the end.
  text_.erase(start, Clamp(count, text_.size() - start));
  return GetLength();
}

CString CString::Tokenize(const char* delimiters, int& pos) const {
  if (pos < 0 || !delimiters) {
    pos = -1;
    return CString();
  }
  // Leading delimiters are skipped. A pos past the end also gives npos here, which ends the walk.
  std::size_t start = text_.find_first_not_of(delimiters, static_cast<std::size_t>(pos));
  if (start == std::string::npos) {
    pos = -1;
    return CString();
  }
  std::size_t end = text_.find_first_of(delimiters, start);
  if (end == std::string::npos) end = text_.size();
  // pos moves past the delimiter that ended the token. For "a,,b" with ",", the calls give "a"
  // with pos 2, then "b" with pos 4, then an empty string with pos -1.
  pos = static_cast<int>(end + (end < text_.size() ? 1 : 0));
  return CString(text_.substr(start, end - start));
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

// Replaces the whole text, whereas AppendFormatV adds to it.
void CString::FormatV(const char* format, va_list args) { text_ = FormatStringV(format, args); }

void CString::AppendFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatV(format, args);
  va_end(args);
}

void CString::AppendFormatV(const char* format, va_list args) { text_ += FormatStringV(format, args); }

BOOL CString::LoadString(UINT id) {
  auto text = corvant::platform::LoadResourceString(id);
  // A missing entry empties the string and returns FALSE.
  text_ = text ? *text : std::string();
  return text.has_value();
}

CString LoadedString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

std::string FormatString(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string result = FormatStringV(format, args);
  va_end(args);
  return result;
}

std::string FormatStringV(const char* format, va_list args) {
  if (!format) return std::string();
  char small[256];
  va_list copy;
  // The first pass uses a copy because vsnprintf consumes the list, and the second pass needs the
  // original.
  va_copy(copy, args);
  int needed = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  // A negative result means formatting failed, which gives an empty string.
  if (needed < 0) return std::string();
  // Output under 256 bytes is taken from the stack buffer. Otherwise the string is sized to needed
  // and written again, with the terminator landing on the string's own closing zero.
  if (static_cast<std::size_t>(needed) < sizeof small) return std::string(small, static_cast<std::size_t>(needed));
  std::string result(static_cast<std::size_t>(needed), '\0');
  std::vsnprintf(result.data(), result.size() + 1, format, args);
  return result;
}

CString operator+(const CString& a, const CString& b) { return CString(a.str() + b.str()); }
CString operator+(const CString& a, const char* b) { return CString(a.str() + (b ? b : "")); }
CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.str()); }
CString operator+(const CString& a, char b) { return CString(a.str() + b); }
CString operator+(char a, const CString& b) { return CString(a + b.str()); }

bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
// Comparisons with a char pointer go through Compare, so null acts as empty text.
bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, const char* b) { return !(a == b); }
bool operator!=(const char* a, const CString& b) { return !(a == b); }
// Ordering is by bytes, as std::string compares.
bool operator<(const CString& a, const CString& b) { return a.str() < b.str(); }
bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
bool operator>(const CString& a, const CString& b) { return b < a; }
bool operator<=(const CString& a, const CString& b) { return !(b < a); }
bool operator>=(const CString& a, const CString& b) { return !(a < b); }

void AfxFormatStrings(CString& out, const char* pattern, const char* const* texts, int count) {
  std::string result;
  for (const char* p = pattern ? pattern : ""; *p; ++p) {
    // Only %1 to %9 with a text behind them are replaced. With two texts, "%1 of %2" and {"3",
    // "5"} give "3 of 5", while %3, %0 or a lone % stay as written.
    if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') {
      int n = p[1] - '1';
      if (n < count) {
        // A null text substitutes nothing, and p then skips the digit.
        result += texts[n] ? texts[n] : "";
        ++p;
        continue;
      }
    }
    result.push_back(*p);
  }
  out = std::move(result);
}

void AfxFormatString1(CString& out, UINT id, const char* text1) {
  CString pattern;
  pattern.LoadString(id);
  // A missing entry gives an empty pattern, so out ends up empty.
  AfxFormatStrings(out, pattern, &text1, 1);
}

void AfxFormatString2(CString& out, UINT id, const char* text1, const char* text2) {
  CString pattern;
  pattern.LoadString(id);
  const char* texts[2] = {text1, text2};
  AfxFormatStrings(out, pattern, texts, 2);
}

BOOL AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString, char chSep) {
  if (!lpszFullString || iSubString < 0) {
    rString.Empty();
    return FALSE;
  }
  std::string_view rest(lpszFullString);
  // Each pass drops one piece and its separator. For "File\nOpen\nTip", index 1 skips "File\n" and
  // yields "Open", while index 3 runs out of separators and fails.
  for (; iSubString > 0; --iSubString) {
    const std::size_t separator = rest.find(chSep);
    if (separator == std::string_view::npos) {
      rString.Empty();
      return FALSE;
    }
    rest.remove_prefix(separator + 1);
  }
  // The piece is copied before it is stored: the text may be rString's own.
  rString = CString(rest.substr(0, rest.find(chSep)));
  return TRUE;
}
