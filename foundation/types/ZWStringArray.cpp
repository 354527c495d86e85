/*
 * Searches a CStringArray element by element, with one match rule shared by Find and CountMatches.
 */
#include "foundation/types/ZWStringArray.h"

IMPLEMENT_SERIAL(CZWStringArray, CStringArray, 0)

bool CZWStringArray::Matches(INT_PTR index, const char* text, bool ignoreCase, bool ignoreBlanks) const {
  CString element = GetAt(index);
  // Only the stored element loses its blanks; text is compared as given, so "a b" stored matches
  // "ab", but "ab" stored does not match "a b".
  if (ignoreBlanks) {
    element.Remove(' ');
    element.Remove('\t');
  }
  return (ignoreCase ? element.CompareNoCase(text) : element.Compare(text)) == 0;
}

int CZWStringArray::Find(const char* text, int start, bool ignoreCase, bool ignoreBlanks) const {
  if (start < 0) return -1;
  for (INT_PTR i = start; i < GetSize(); ++i)
    if (Matches(i, text, ignoreCase, ignoreBlanks)) return static_cast<int>(i);
  return -1;
}

int CZWStringArray::CountMatches(const char* text, bool ignoreCase, bool ignoreBlanks) const {
  int count = 0;
  for (INT_PTR i = 0; i < GetSize(); ++i)
    if (Matches(i, text, ignoreCase, ignoreBlanks)) ++count;
  return count;
}
