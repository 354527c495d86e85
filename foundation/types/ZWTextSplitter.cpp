/*
 * Splits a text at single delimiter characters into an owned array of tokens that are read back by
 * index. The constructor runs Split once with the chosen options.
 */
#include "foundation/types/ZWTextSplitter.h"

#include <cstring>
#include <string_view>

namespace {
constexpr const char* kDefaultDelimiters = "|?*\n";
}  // namespace

CZWTextSplitter::CZWTextSplitter(const char* text, const char* delimiters, BOOL skipEmpty, BOOL keepDelimiters)
    : m_strDelimiters(delimiters ? delimiters : kDefaultDelimiters),
      m_bSkipEmpty(skipEmpty != FALSE),
      m_bKeepDelimiters(keepDelimiters != FALSE) {
  Split(text);
}

BOOL CZWTextSplitter::Split(const char* text) {
  if (!text) return FALSE;
  m_arrTokens.RemoveAll();
  std::string_view rest(text);
  const std::string& delimiters = m_strDelimiters.str();
  while (!rest.empty()) {
    std::size_t end = rest.find_first_of(delimiters);
    std::string_view token = rest.substr(0, end);
    // With empty tokens kept, "a||b" gives "a", "", "b"; a text with no delimiter gives one token.
    if (!token.empty() || !m_bSkipEmpty) m_arrTokens.Add(CString(token));
    if (end == std::string_view::npos) break;
    if (m_bKeepDelimiters) m_arrTokens.Add(CString(rest[end]));
    // Drops the delimiter itself; when it was the last character, rest empties and the loop ends
    // without a trailing token.
    rest.remove_prefix(end + 1);
  }
  return TRUE;
}

const char* CZWTextSplitter::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_arrTokens[index].GetString();
}
