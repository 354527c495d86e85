#include "measure/dialogs/MegSuffix.h"

#include <cctype>

#include "foundation/types/DecimalScan.h"
#include "foundation/types/ZWTextSplitter.h"

namespace {

// The token's text without blanks and tabs.
std::string Squeezed(const std::string& token) {
  std::string squeezed;
  for (char c : token)
    if (c != ' ' && c != '\t') squeezed += c;
  return squeezed;
}

// Whether the token is a number other than 0 directly followed by a capital
// "M" that is not the start of "Me" or "Mi" (either case).
bool NeedsMeg(const std::string& token) {
  const std::string squeezed = Squeezed(token);
  double value = 0;
  const char* end = corvant::core::ScanDecimal(squeezed.c_str(), value);
  if (!end || end == squeezed.c_str() || value == 0 || *end != 'M') return false;
  const char next = static_cast<char>(std::tolower(static_cast<unsigned char>(end[1])));
  return next != 'e' && next != 'i';
}

}  // namespace

std::string WithMegSuffixes(const std::string& measurement, bool& changed) {
  changed = false;
  // Every delimiter is a token of its own and empty tokens stay, so that the
  // tokens put together give the text back.
  CZWTextSplitter tokens(measurement.c_str(), "()+-*/,", FALSE, TRUE);
  std::string result;
  for (int i = 0; i < tokens.GetCount(); ++i) {
    std::string token = tokens.GetAt(i);
    if (NeedsMeg(token)) {
      token.insert(token.find('M') + 1, "eg");
      changed = true;
    }
    result += token;
  }
  return result;
}
