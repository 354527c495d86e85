#include "core/cells/NumberCellText.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

#include "foundation/types/DoubleEx.h"
#include "foundation/types/ZWString.h"

namespace corvant::core {

namespace {

// "%s is not a number, so it was not taken: ... a unit such as Ohm ..."
constexpr UINT kUnreadableWithUnitId = 3979;
// "%s is not a number, so it was not taken: ... nothing after it ..."
constexpr UINT kUnreadableId = 3982;
// "%s is below 0, so it was not taken: ..."
constexpr UINT kNegativeId = 3983;

// "%s: %s": a refusal led by the place it was refused at.
constexpr UINT kRefusedAtId = 3989;
// "%s is not a whole number %s, ..." and "%s is not a number %s, ...", the
// text and the range's words twice.
constexpr UINT kNotWholeInRangeId = 3999;
constexpr UINT kNotInRangeId = 4000;
// "Nothing is typed, ...: type a whole number %s." and "... a number %s."
constexpr UINT kNothingWholeId = 4001;
constexpr UINT kNothingId = 4002;
// "from %s to %s" and "of %s or more".
constexpr UINT kFromToId = 4003;
constexpr UINT kOrMoreId = 4004;

constexpr long kUnitFlag = 1;
constexpr long kNonNegativeFlag = 2;
constexpr long kPercentFlag = 4;

CString Named(UINT id, const CString& text) {
  CString words;
  words.Format(CZWString(id).GetString(), CString(text).Trim().GetString());
  return words;
}

// The units a part value is given in, in any case: a letter after a number
// that names none of them ("3x") is a slip, not a unit.
bool IsPartValueUnit(std::string unit) {
  static constexpr std::string_view kUnits[] = {
      "ohm",   "ohms",  "f",    "farad",  "farads", "h",      "henry", "henries", "hz",      "hertz",
      "v",     "volt",  "volts", "a",     "amp",    "amps",   "ampere", "amperes", "w",       "watt",
      "watts", "s",     "sec",  "second", "seconds", "db",    "deg",   "degc",
  };
  std::transform(unit.begin(), unit.end(), unit.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return std::find(std::begin(kUnits), std::end(kUnits), unit) != std::end(kUnits);
}

CString RangeWords(const NumberRange& range) {
  CString words;
  if (range.maxText.IsEmpty()) {
    words.Format(CZWString(kOrMoreId).GetString(), range.minText.GetString());
  } else {
    words.Format(CZWString(kFromToId).GetString(), range.minText.GetString(), range.maxText.GetString());
  }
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
  if (!unit.empty() && (!allowUnit || !IsPartValueUnit(unit))) return NumberCellText::Unreadable;
  if (pValue) *pValue = number.GetValue();
  return NumberCellText::Number;
}

bool ReadWholeNumber(const CString& text, double min, double max, long long* pValue) {
  double value = 0;
  if (ReadNumberCellText(text, false, &value) != NumberCellText::Number) return false;
  if (value != std::floor(value) || value < min || value > max) return false;
  if (pValue) *pValue = static_cast<long long>(value);
  return true;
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

CString RefusalAt(const CString& place, const CString& refusal) {
  if (refusal.IsEmpty() || place.IsEmpty()) return refusal;
  CString words;
  words.Format(CZWString(kRefusedAtId).GetString(), place.GetString(), refusal.GetString());
  return words;
}

CString NumberRefusal(const CString& place, const CString& text, NumberTerms terms) {
  return RefusalAt(place, NumberRefusal(text, terms));
}

NumberRange WholeNumbers(long long min, long long max) {
  // The largest count the program keeps bounds nothing a person types.
  return {static_cast<double>(min), static_cast<double>(max), FormatString("%lld", min).c_str(),
          max >= INT_MAX ? CString() : CString(FormatString("%lld", max).c_str()), true};
}

CString RangeRefusal(const CString& place, const CString& text, const NumberRange& range, NumberTerms terms) {
  if (CString(text).Trim().IsEmpty()) return {};
  double value = 0;
  const bool taken =
      range.whole ? ReadWholeNumber(text, range.min, range.max, nullptr)
                  : ReadNumberCellText(WithoutPercentSign(text, terms), terms.unit, &value) == NumberCellText::Number &&
                        value >= range.min && value <= range.max;
  if (taken) return {};
  const CString words = RangeWords(range);
  CString refusal;
  refusal.Format(CZWString(range.whole ? kNotWholeInRangeId : kNotInRangeId).GetString(),
                 CString(text).Trim().GetString(), words.GetString(), words.GetString());
  return RefusalAt(place, refusal);
}

CString WholeNumberRefusal(const CString& place, const CString& text, long long min, long long max) {
  const NumberRange range = WholeNumbers(min, max);
  return CString(text).Trim().IsEmpty() ? EmptyRangeRefusal(place, range) : RangeRefusal(place, text, range);
}

CString EmptyRangeRefusal(const CString& place, const NumberRange& range) {
  CString refusal;
  refusal.Format(CZWString(range.whole ? kNothingWholeId : kNothingId).GetString(), RangeWords(range).GetString());
  return RefusalAt(place, refusal);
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
