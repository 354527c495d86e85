/*
 * Joins two name texts with "::" and reduces a name to the key by which list entries are compared.
 */
#include "foundation/types/ListedName.h"

namespace corvant {

std::string JoinedName(std::string_view first, std::string_view second) {
  if (first.empty() && second.empty()) return std::string();
  std::string joined(first);
  joined += "::";
  joined += second;
  return joined;
}

std::string ComparedName(std::string_view shown) {
  std::string key;
  key.reserve(shown.size());
  for (const char c : shown) {
    // Space plus tab through carriage return: "A b\n" gives "ab".
    if (c == ' ' || (c >= '\t' && c <= '\r')) continue;
    key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return key;
}

}  // namespace corvant
