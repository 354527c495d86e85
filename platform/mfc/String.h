#pragma once
// The framework's string: a narrow UTF-8 text with the operations the
// program's code calls. Numbers are formatted in the C locale.

#include <cstdarg>
#include <string>
#include <string_view>

#include "platform/win32/WinDef.h"

class CString {
 public:
  CString() = default;
  CString(const char* text) : text_(text ? text : "") {}  // NOLINT: implicit like the framework's
  CString(const char* text, int length);
  CString(char ch, int repeat = 1);
  CString(std::string text) : text_(std::move(text)) {}  // NOLINT
  CString(std::string_view text) : text_(text) {}        // NOLINT
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(const char* text);
  CString& operator=(char ch);
  CString& operator=(const std::string& text);

  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  const char* GetString() const { return text_.c_str(); }
  operator const char*() const { return text_.c_str(); }  // NOLINT
  const std::string& str() const { return text_; }
  std::string& str() { return text_; }

  char GetAt(int index) const;
  void SetAt(int index, char ch);
  char operator[](int index) const { return GetAt(index); }

  // Direct access to the characters: the buffer has room for at least
  // minLength characters and a terminator; ReleaseBuffer(-1) takes the length
  // from the first zero.
  char* GetBuffer(int minLength = 0);
  char* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

  CString& operator+=(const CString& other);
  CString& operator+=(const char* text);
  CString& operator+=(char ch);
  void Append(const char* text, int length);
  void AppendChar(char ch) { text_.push_back(ch); }

  int Compare(const char* other) const;
  int CompareNoCase(const char* other) const;
  int Collate(const char* other) const { return Compare(other); }
  int CollateNoCase(const char* other) const { return CompareNoCase(other); }

  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;
  CString SpanIncluding(const char* set) const;
  CString SpanExcluding(const char* set) const;

  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  CString& Trim();
  CString& Trim(char target);
  CString& Trim(const char* targets);
  CString& TrimLeft();
  CString& TrimLeft(char target);
  CString& TrimLeft(const char* targets);
  CString& TrimRight();
  CString& TrimRight(char target);
  CString& TrimRight(const char* targets);

  int Find(char ch, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(const char* set) const;

  int Replace(char from, char to);
  int Replace(const char* from, const char* to);
  int Remove(char ch);
  int Insert(int index, char ch);
  int Insert(int index, const char* text);
  int Delete(int index, int count = 1);
  // The next token at or after pos, delimited by any of the given characters;
  // pos becomes -1 after the last token.
  CString Tokenize(const char* delimiters, int& pos) const;

  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(const char* format, va_list args);
  void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void AppendFormatV(const char* format, va_list args);
  // Fills the string-table entry id; false (and empty) when there is none.
  BOOL LoadString(UINT id);

 private:
  std::string text_;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const char* b);
bool operator==(const char* a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const char* b);
bool operator!=(const char* a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, const char* b);
bool operator>(const CString& a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator>=(const CString& a, const CString& b);

// The string-table entry id; empty when there is none.
CString LoadedString(UINT id);

// printf into a std::string, any length, C-locale numbers.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatStringV(const char* format, va_list args);

// The framework's "%1".."%9" substitution: each %n is replaced by the n-th text.
void AfxFormatStrings(CString& out, const char* pattern, const char* const* texts, int count);
void AfxFormatString1(CString& out, UINT id, const char* text1);
void AfxFormatString2(CString& out, UINT id, const char* text1, const char* text2);
// The piece iSubString (from 0) of the text split at chSep, as a resource
// string keeps a frame's title and a command's status and tooltip texts on
// lines of their own. FALSE, and empty, when the text has fewer pieces.
BOOL AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString, char chSep = '\n');

template <>
struct std::hash<CString> {
  std::size_t operator()(const CString& s) const noexcept { return std::hash<std::string>()(s.str()); }
};
