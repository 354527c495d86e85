#include "core/cells/NumberCellText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "foundation/types/DoubleEx.h"

namespace corvant::core {

NumberCellText ReadNumberCellText(const CString& text, bool allowUnit, double* pValue) {
  CString trimmed = text;
  trimmed.Trim();
  if (trimmed.IsEmpty()) return NumberCellText::Empty;
  const std::string chars = trimmed.str();
  // The reader stops at a blank; what would follow it would go unread.
  if (chars.find_first_of(" \t\r\n") != std::string::npos) return NumberCellText::Unreadable;
  doubleEx number(0.0, -1, false);
  if (!number.Parse(chars.c_str()) || !std::isfinite(number.GetValue())) return NumberCellText::Unreadable;
  const std::string& unit = number.GetUnit();
  const bool letters =
      std::all_of(unit.begin(), unit.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
  if (!unit.empty() && (!allowUnit || !letters)) return NumberCellText::Unreadable;
  if (pValue) *pValue = number.GetValue();
  return NumberCellText::Number;
}

}  // namespace corvant::core
