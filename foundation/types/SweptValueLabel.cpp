#include "foundation/types/SweptValueLabel.h"

#include <strings.h>

#include <cctype>

#include "foundation/types/DoubleEx.h"

namespace corvant::core {

namespace {

constexpr const char* kParameterPart = "PARAM";
constexpr const char* kSeparator = "::";
// Enough to tell apart the values a sweep steps through.
constexpr int kLabelDigits = 6;

}  // namespace

std::string SweptParameterName(const std::string& fullName) {
  const std::size_t separator = fullName.find(kSeparator);
  if (separator == std::string::npos || separator == 0) return fullName;
  const std::string part = fullName.substr(0, separator);
  const std::string name = fullName.substr(separator + 2);
  if (strcasecmp(part.c_str(), kParameterPart) == 0) return name;
  // A part's value is named by the letter its reference starts with.
  const bool ownValue = name.size() == 1 && std::tolower(static_cast<unsigned char>(name[0])) ==
                                                 std::tolower(static_cast<unsigned char>(part[0]));
  if (!ownValue) return fullName;
  std::string upper = part;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

std::string SweptValueLabel(const std::string& fullName, double value) {
  return SweptParameterName(fullName) + " = " + doubleEx(value, kLabelDigits, false).FormatShort(kLabelDigits);
}

}  // namespace corvant::core
