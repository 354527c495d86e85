// Arbitrary text into the engineering-number reader. Its decimal part must
// read exactly as strtod reads in the C locale (the same value, the same end)
// apart from the forms it refuses on purpose, and every finite number it
// accepts must print as a text that reads back to the same print. The unit
// is left out of that round trip: it is free text printed right after the
// number, so a unit such as "e5" or "xa" can continue the number it follows.

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/types/DecimalScan.h"
#include "core/types/DoubleEx.h"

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

void CheckPrintReadsBack(const char* text, bool megaFlag) {
  doubleEx number(0.0, -1, megaFlag);
  if (!number.Parse(text) || !std::isfinite(number.GetMantissa())) return;
  number.SetUnit(nullptr);
  const std::string printed = number.Format();
  doubleEx again(0.0, -1, megaFlag);
  if (!again.Parse(printed.c_str()) || again.Format() != printed) std::abort();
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
