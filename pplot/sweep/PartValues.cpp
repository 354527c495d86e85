/*
 * Finds the sweep values that a part taking only values above 0 cannot take, each listed once in
 * first-seen order, and builds the sentence that names them as a joined list.
 */
#include "pplot/sweep/PartValues.h"

#include <algorithm>
#include <string_view>

namespace corvant::pplot {

std::vector<double> ValuesNotAboveZero(std::span<const double> values) {
  std::vector<double> refused;
  for (double value : values) {
    if (value <= 0 && std::find(refused.begin(), refused.end(), value) == refused.end()) refused.push_back(value);
  }
  return refused;
}

std::string OnlyAboveZeroText(const std::string& partKind, const std::vector<std::string>& refused) {
  // "-1k", "-1k and 0", "-2k, -1k and 0".
  std::string listed;
  for (std::size_t i = 0; i < refused.size(); ++i) {
    if (i > 0) listed += i + 1 == refused.size() ? " and " : ", ";
    listed += refused[i];
  }
  // The article follows the kind's first letter, and only lowercase vowels count: "inductor" takes
  // "an", "resistor" takes "a".
  const bool vowel = !partKind.empty() && std::string_view("aeiou").find(partKind[0]) != std::string_view::npos;
  return (vowel ? "an " : "a ") + partKind + " takes only values above 0, and the sweep gives it " + listed;
}

}  // namespace corvant::pplot
