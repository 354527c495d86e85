/*
 * Searches and slices the held text by byte position; out-of-range positions give -1 from find or
 * are clamped by substring, so neither ever throws.
 */
#include "platform/msglib/YbString.h"

#include <algorithm>
#include <cctype>

void YbString::append(const char* text) {
  if (text) text_ += text;
}

int YbString::find(const char* text, int start, bool ignoreCase) const {
  // A start equal to the length is allowed, so an empty needle is found at the very end.
  if (!text || start < 0 || start > getLength()) return -1;
  std::string_view haystack(text_);
  std::string_view needle(text);
  auto same = [ignoreCase](char a, char b) {
    if (!ignoreCase) return a == b;
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  auto found = std::search(haystack.begin() + start, haystack.end(), needle.begin(), needle.end(), same);
  // An empty needle matches at start, because std::search returns its first iterator.
  if (found == haystack.end() && !needle.empty()) return -1;
  return static_cast<int>(found - haystack.begin());
}

bool YbString::substring(int start, int end, YbString& out) const {
  // Example: substring(30, 40) on 23 bytes clamps first and last to 23, leaves out empty and
  // returns false.
  int first = std::clamp(start, 0, getLength());
  int last = std::clamp(end, first, getLength());
  out.text_ = text_.substr(first, last - first);
  return last > first;
}
