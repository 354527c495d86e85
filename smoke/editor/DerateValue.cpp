/*
 * Reads, checks and formats derating factors, all through ReadFactor, which accepts only a number
 * of zero or more.
 */
#include "smoke/editor/DerateValue.h"

#include "core/cells/NumberCellText.h"

namespace corvant::smoke {

namespace {

// The factor the text gives, or false.
bool ReadFactor(const CString& text, double& value) {
  double read = 0;
  // Any result other than a plain Number, or a negative one, is refused, and the caller's value is
  // left alone.
  if (corvant::core::ReadNumberCellText(text, false, &read) != corvant::core::NumberCellText::Number || read < 0) {
    return false;
  }
  value = read;
  return true;
}

}  // namespace

bool IsDerateValueText(const CString& text) {
  double value = 1;
  return ReadFactor(text, value);
}

double ParseDerateValue(const CString& text) {
  double value = 1;
  // Example: "800m" gives 0.8, while "-2" or "abc" gives 1.
  return ReadFactor(text, value) ? value : 1;
}

// Example: 0.8 becomes "0.8000".
CString FormatDerateValue(double value) { return CString(FormatString("%.4lf", value)); }

CString NormalizeDerateValueText(const CString& text) {
  double value = 1;
  // Example: "800m" becomes "0.8000", and "abc" becomes "1".
  return ReadFactor(text, value) ? FormatDerateValue(value) : CString("1");
}

}  // namespace corvant::smoke
