#pragma once
// Splits a text into tokens at any of a set of delimiter characters. Runs of
// delimiters are not merged, so two delimiters in a row give an empty token
// unless empty tokens are skipped; a delimiter at the very end adds no empty
// last token.

#include "platform/mfc/StringCollections.h"

class CZWTextSplitter {
 public:
  // A null delimiter set means "|?*\n". The text is split at once.
  explicit CZWTextSplitter(const char* text = nullptr, const char* delimiters = nullptr, BOOL skipEmpty = FALSE,
                           BOOL keepDelimiters = FALSE);

  // Replaces the tokens with those of the text; FALSE, tokens unchanged, for a null text.
  BOOL Split(const char* text);
  // Token i, or null when i is outside the tokens.
  const char* GetAt(int index) const;
  int GetCount() const { return static_cast<int>(m_arrTokens.GetSize()); }

 private:
  CString m_strDelimiters;
  CStringArray m_arrTokens;
  bool m_bSkipEmpty;
  // After each token that a delimiter ended, that delimiter becomes a token of its own.
  bool m_bKeepDelimiters;
};
