#include "smoke/editor/DerateValue.h"

#include <cfloat>
#include <cmath>

#include "foundation/types/ZWDoubleEx.h"

namespace corvant::smoke {

namespace {

constexpr int kDigits = 14;

// The factor the text gives, or false.
bool ReadFactor(const CString& text, double& value) {
  CString trimmed = text;
  trimmed.Trim();
  if (trimmed.IsEmpty()) return false;
  const CZWDoubleEx number(trimmed.GetString(), kDigits);
  value = number.GetValue();
  return value != FLT_MIN && std::isfinite(value) && value >= 0;
}

}  // namespace

double ParseDerateValue(const CString& text) {
  double value = 1;
  return ReadFactor(text, value) ? value : 1;
}

CString FormatDerateValue(double value) { return CString(FormatString("%.4lf", value)); }

CString NormalizeDerateValueText(const CString& text) {
  double value = 1;
  return ReadFactor(text, value) ? FormatDerateValue(value) : CString("1");
}

}  // namespace corvant::smoke
