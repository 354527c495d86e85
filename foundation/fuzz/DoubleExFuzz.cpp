// Arbitrary text into the engineering-number reader. Its decimal part must
// read exactly as strtod reads in the C locale (the same value, the same end)
// apart from the forms it refuses on purpose, and every finite number it
// accepts must print as a text that reads back to its value, within the
// digits printed, and settles after one more print. The unit
// is left out of that round trip: it is free text printed right after the
// number, so a unit such as "e5" or "xa" can continue the number it follows.

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/types/DecimalScan.h"
#include "foundation/types/DoubleEx.h"

namespace {

bool StartsWithNoCase(const char* text, const char* prefix) {
  for (; *prefix != '\0'; ++text, ++prefix) {
    if (std::tolower(static_cast<unsigned char>(*text)) != *prefix) return false;
  }
  return true;
}

// Infinities, NaNs and hexadecimal numbers, which strtod reads and the
// engineering reader refuses.
bool RefusedOnPurpose(const char* text) {
  const char* p = corvant::core::SkipBlanks(text);
  if (*p == '+' || *p == '-') ++p;
  return StartsWithNoCase(p, "inf") || StartsWithNoCase(p, "nan") || StartsWithNoCase(p, "0x");
}

void CheckAgainstStrtod(const char* text) {
  double scanned = 0.0;
  const char* end = corvant::core::ScanDecimal(text, scanned);
  char* expectedEnd = nullptr;
  const double expected = std::strtod(text, &expectedEnd);
  if (end == nullptr) {
    if (expectedEnd != text && !RefusedOnPurpose(text)) std::abort();
    return;
  }
  if (end != expectedEnd || std::memcmp(&scanned, &expected, sizeof scanned) != 0) std::abort();
}

// Reads the text and prints it again; false when it does not read.
bool Reprint(const std::string& text, bool megaFlag, std::string& printed, double& mantissa) {
  doubleEx number(0.0, -1, megaFlag);
  if (!number.Parse(text.c_str()) || !std::isfinite(number.GetMantissa())) return false;
  number.SetUnit(nullptr);
  printed = number.Format();
  mantissa = number.GetMantissa();
  return true;
}

// The print decides between the whole and the exponent form at 14 digits
// and then prints 15, so a mantissa just below a round number (49999...949)
// prints with 15 digits and reads back as one that rounds up at 14. The
// print must read back to the same value within its digits, and the second
// print must be final.
void CheckPrintReadsBack(const char* text, bool megaFlag) {
  std::string first, second, third;
  double value = 0, again = 0, last = 0;
  if (!Reprint(text, megaFlag, first, value)) return;
  if (!Reprint(first, megaFlag, second, again)) std::abort();
  // 15 significant digits in the exponent form, 14 decimals in the fixed one.
  if (std::fabs(again - value) > 1e-13 * std::fabs(value) + 1e-14) std::abort();
  if (!Reprint(second, megaFlag, third, last) || third != second) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The readers take terminated texts; a zero byte inside ends the text early.
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckAgainstStrtod(text.c_str());
  CheckPrintReadsBack(text.c_str(), false);
  CheckPrintReadsBack(text.c_str(), true);
  return 0;
}
