#pragma once
// Names compared as the program compares them: without regard to case.

#include <algorithm>
#include <cctype>
#include <string_view>

namespace corvant::server {

inline bool NamesEqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

}  // namespace corvant::server
