#include "core/cells/NumberCellText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "foundation/types/DoubleEx.h"
#include "foundation/types/ZWString.h"

namespace corvant::core {

namespace {

// "%s is not a number, so it was not taken: ... its letters after it ..."
constexpr UINT kUnreadableWithUnitId = 3979;
// "%s is not a number, so it was not taken: ... nothing after it ..."
constexpr UINT kUnreadableId = 3982;
// "%s is below 0, so it was not taken: ..."
constexpr UINT kNegativeId = 3983;

constexpr long kUnitFlag = 1;
constexpr long kNonNegativeFlag = 2;
constexpr long kPercentFlag = 4;

CString Named(UINT id, const CString& text) {
  CString words;
  words.Format(CZWString(id).GetString(), CString(text).Trim().GetString());
  return words;
}

}  // namespace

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

CString WithoutPercentSign(const CString& text, NumberTerms terms) {
  CString trimmed = text;
  trimmed.Trim();
  return terms.percent && trimmed.Right(1) == "%" ? trimmed.Left(trimmed.GetLength() - 1) : text;
}

CString NumberRefusal(const CString& text, NumberTerms terms) {
  double value = 0;
  switch (ReadNumberCellText(WithoutPercentSign(text, terms), terms.unit, &value)) {
    case NumberCellText::Empty: return {};
    case NumberCellText::Unreadable: return Named(terms.unit ? kUnreadableWithUnitId : kUnreadableId, text);
    case NumberCellText::Number: break;
  }
  return terms.nonNegative && value < 0 ? Named(kNegativeId, text) : CString();
}

long NumberTermsFlags(NumberTerms terms) {
  return (terms.unit ? kUnitFlag : 0) | (terms.nonNegative ? kNonNegativeFlag : 0) |
         (terms.percent ? kPercentFlag : 0);
}

NumberTerms NumberTermsOfFlags(long flags) {
  NumberTerms terms;
  terms.unit = (flags & kUnitFlag) != 0;
  terms.nonNegative = (flags & kNonNegativeFlag) != 0;
  terms.percent = (flags & kPercentFlag) != 0;
  return terms;
}

}  // namespace corvant::core
