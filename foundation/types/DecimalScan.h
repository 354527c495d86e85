#pragma once
// Reads a decimal number the way "%lf" reads one in the C locale, whatever
// the process locale: blanks, an optional sign, digits with an optional
// point, and an exponent only when digits follow its letter. The result is
// correctly rounded, as strtod rounds, and out-of-range numbers become
// infinite or zero as there. Infinities, NaNs and hexadecimal numbers are
// refused: none of them is an engineering value, and a NaN would pass every
// range check.

namespace corvant::core {

// The C locale's blanks.
inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

inline const char* SkipBlanks(const char* p) {
  while (IsBlank(*p)) ++p;
  return p;
}

// Returns the end of the number and sets `value`, or returns null (and leaves
// `value` alone) when `text` does not begin with a number.
const char* ScanDecimal(const char* text, double& value);

}  // namespace corvant::core
