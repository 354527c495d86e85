#include "foundation/types/ZWDoubleEx.h"

#include <cfloat>

CZWDoubleEx::CZWDoubleEx(const char* text, int precision) : doubleEx(text, precision, false) {}

CZWDoubleEx::CZWDoubleEx(double value, int precision) : doubleEx(value, precision, false) {}

CString CZWDoubleEx::GetText() {
  RefreshText();
  return text_;
}

const CString& CZWDoubleEx::GetTextRef() {
  RefreshText();
  return text_;
}

CString CZWDoubleEx::FormatText() const {
  // The unset value is "not given", which shows as nothing at all.
  if (GetValue() == static_cast<double>(FLT_MIN)) return CString();
  return CString(ToString());
}

void CZWDoubleEx::RefreshText() { text_ = FormatText(); }
