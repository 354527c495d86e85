/*
 * Splits text at each occurrence of delimiter and appends the parts in order.
 */
#include "foundation/types/SplitString.h"

void SplitString(const std::string& text, std::vector<std::string>& out, const std::string& delimiter) {
  if (delimiter.empty()) {
    out.push_back(text);
    return;
  }
  std::size_t start = 0;
  // Each search resumes past the whole delimiter, so "a,,b" split at "," gives "a", "", "b".
  for (std::size_t hit; (hit = text.find(delimiter, start)) != std::string::npos; start = hit + delimiter.size())
    out.push_back(text.substr(start, hit - start));
  out.push_back(text.substr(start));
}
