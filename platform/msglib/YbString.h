#pragma once
// The base library's string: a narrow text with positions counted in bytes.

#include <string>

class YbString {
 public:
  YbString() = default;
  YbString(const char* text) : text_(text ? text : "") {}  // NOLINT: implicit like the library's
  YbString(const YbString&) = default;
  YbString& operator=(const YbString&) = default;

  const char* getChar() const { return text_.c_str(); }
  int getLength() const { return static_cast<int>(text_.size()); }
  void append(const char* text);
  operator const char*() const { return text_.c_str(); }  // NOLINT
  const std::string& str() const { return text_; }

  // The position of the first occurrence of text at or after start, or -1.
  int find(const char* text, int start, bool ignoreCase) const;
  // The characters from start up to, not including, end into out; a range
  // reaching past either end is cut to the text. False when nothing is left.
  bool substring(int start, int end, YbString& out) const;

 private:
  std::string text_;
};
