#pragma once
// The framework's string: a CString that loads from the string table and
// compares while ignoring blanks. Names of parameters, measurements and
// profiles are matched with it.

#include "platform/mfc/String.h"

class CZWString : public CString {
 public:
  CZWString();
  CZWString(const char* text);  // NOLINT: implicit like CString
  explicit CZWString(UINT stringId);
  // A copy takes the text only; its word characters are the default ones.
  CZWString(const CZWString& other);
  CZWString& operator=(const CZWString& other);
  virtual ~CZWString() = default;

  void SetDefaultWordChars();
  void SetWordChars(const char* wordChars);
  const CString& GetWordChars() const { return m_wordChars; }

  void RemoveBlanks();
  // Both compare the string's own text with its blanks and tabs removed; the
  // string stays without them.
  int CompareNoCaseIgnoringBlanks(const char* other);
  int CompareIgnoringBlanks(const char* other);

  // The first match of pattern in text, or null. With wholeWord, a match
  // counts only when the characters on either side are not word characters.
  const char* FindText(const char* text, const char* pattern, bool wholeWord) const;
  CZWString& ReplaceText(const char* pattern, const char* replacement, bool ignoreCase, bool all, bool wholeWord);

 private:
  bool IsWordChar(char c) const;

  CString m_wordChars;
};
