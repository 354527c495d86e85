#pragma once
// The framework's string array, searched by value.

#include "platform/mfc/StringCollections.h"

class CZWStringArray : public CStringArray {
  DECLARE_SERIAL(CZWStringArray)
 public:
  // The index of the first element at or after start equal to text, or -1.
  int Find(const char* text, int start, bool ignoreCase, bool ignoreBlanks) const;
  int CountMatches(const char* text, bool ignoreCase, bool ignoreBlanks) const;

 private:
  bool Matches(INT_PTR index, const char* text, bool ignoreCase, bool ignoreBlanks) const;
};
