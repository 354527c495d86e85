/*
 * A CString with its own set of word characters, which whole-word search uses. It offers
 * comparisons that strip blanks, and a replace that searches an optionally uppercased copy but
 * copies the unmatched spans from its own text at the same offsets. ReplaceText calls FindText
 * repeatedly, starting each search where the last replaced span ended.
 */
#include "foundation/types/ZWString.h"

#include <cstring>

namespace {
constexpr const char* kDefaultWordChars = "AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz0123456789";

// Only spaces and tabs go; line breaks stay.
void StripBlanks(CString& text) {
  text.Remove(' ');
  text.Remove('\t');
}
}  // namespace

CZWString::CZWString() : m_wordChars(kDefaultWordChars) {}

CZWString::CZWString(const char* text) : CString(text), m_wordChars(kDefaultWordChars) {}

CZWString::CZWString(UINT stringId) : m_wordChars(kDefaultWordChars) { LoadString(stringId); }

CZWString::CZWString(const CZWString& other) : CString(other), m_wordChars(kDefaultWordChars) {}

CZWString& CZWString::operator=(const CZWString& other) {
  CString::operator=(other);
  m_wordChars = other.m_wordChars;
  return *this;
}

void CZWString::SetDefaultWordChars() { m_wordChars = kDefaultWordChars; }

void CZWString::SetWordChars(const char* wordChars) { m_wordChars = wordChars; }

void CZWString::RemoveBlanks() { StripBlanks(*this); }

int CZWString::CompareNoCaseIgnoringBlanks(const char* other) {
  RemoveBlanks();
  CString otherCopy(other);
  StripBlanks(otherCopy);
  return CompareNoCase(otherCopy);
}

int CZWString::CompareIgnoringBlanks(const char* other) {
  RemoveBlanks();
  return Compare(other);
}

// The terminator is never a word character, so a match that ends the text passes the after-check.
bool CZWString::IsWordChar(char c) const { return c != '\0' && std::strchr(m_wordChars, c) != nullptr; }

const char* CZWString::FindText(const char* text, const char* pattern, bool wholeWord) const {
  if (!text || !pattern) return nullptr;
  const std::size_t length = std::strlen(pattern);
  for (const char* hit = std::strstr(text, pattern); hit && *hit;
       hit = std::strstr(hit + (length ? length : 1), pattern)) {
    if (!wholeWord) return hit;
    // hit[-1] is read only when the match does not start the text.
    bool clearBefore = hit == text || !IsWordChar(hit[-1]);
    bool clearAfter = !IsWordChar(hit[length]);
    if (clearBefore && clearAfter) return hit;
  }
  return nullptr;
}

CZWString& CZWString::ReplaceText(const char* pattern, const char* replacement, bool ignoreCase, bool all,
                                  bool wholeWord) {
  if (IsEmpty() || !pattern || !*pattern || !replacement) return *this;
  CString haystack(*this);
  CString needle(pattern);
  if (ignoreCase) {
    haystack.MakeUpper();
    needle.MakeUpper();
  }
  const char* base = haystack.GetString();
  const std::size_t length = static_cast<std::size_t>(needle.GetLength());
  std::string result;
  std::size_t copied = 0;
  // Replaced text is never searched again: replacing "a" with "aa" in "aa" gives "aaaa".
  for (const char* hit = FindText(base, needle, wholeWord); hit; hit = FindText(base + copied, needle, wholeWord)) {
    std::size_t at = static_cast<std::size_t>(hit - base);
    result.append(str(), copied, at - copied);
    result.append(replacement);
    copied = at + length;
    if (!all) break;
  }
  result.append(str(), copied, std::string::npos);
  str() = std::move(result);
  return *this;
}
