#pragma once
// How every place where the user types a number reads the text: the grids'
// number cells, the sweep settings, the settings pages and dialogs, the
// derate editor. A text reads as a number when, blanks around it aside, it
// is a decimal number with an optional engineering suffix (4.7k, 10meg,
// 2.2u, 1e-3) and, where the place takes units, the name of a unit a part
// value is given in right after it (10kOhm, 2.2uF, 1kHz); nothing else may
// follow. "40%", "0,3", "abc" and "3x" are not numbers: a place that stored
// them would stand for another value than the user meant (40, 0, nothing,
// 3), so it refuses them, naming the text.

#include "platform/mfc/String.h"

namespace corvant::core {

enum class NumberCellText { Number, Empty, Unreadable };

// The value goes to *pValue for a number, when given.
NumberCellText ReadNumberCellText(const CString& text, bool allowUnit, double* pValue = nullptr);

// What a place takes besides a number as such.
struct NumberTerms {
  // A part value's unit may follow the number (10kOhm).
  bool unit = false;
  // Nothing below 0 (a weight, a tolerance).
  bool nonNegative = false;
  // The number is a percentage, which a "%" may follow (40% is 40 there).
  bool percent = false;
};

// The words that refuse a text the place does not take, naming it; empty
// when it takes the text. Whether the place may be left empty is the
// place's to say: an empty text is not refused here.
CString NumberRefusal(const CString& text, NumberTerms terms);
// The same, led by the name of the place (a column's title, a field's
// label), so that the user knows where the text was refused.
CString NumberRefusal(const CString& place, const CString& text, NumberTerms terms);
// A refusal of a place's text, led by the place's name.
CString RefusalAt(const CString& place, const CString& refusal);

// The numbers a place takes: from min to max, only whole ones where whole
// is set, its ends written as the place's messages write them; an empty
// maxText leaves the range open upward ("of 0 or more").
struct NumberRange {
  double min = 0;
  double max = 0;
  CString minText;
  CString maxText;
  bool whole = false;
};
// The whole numbers from min to max, their ends written as they are; a max
// of INT_MAX or more leaves the range open upward.
NumberRange WholeNumbers(long long min, long long max);

// The one refusal of a text that a place taking numbers of the range does
// not take, led by the place's name: a text the number rule cannot read, a
// fraction where whole numbers are wanted and a number outside the range
// are refused in the same words, which name the text and say what the
// place takes. Empty for a text it takes, and for an empty text, which is
// the place's to judge (EmptyRangeRefusal).
CString RangeRefusal(const CString& place, const CString& text, const NumberRange& range, NumberTerms terms = {});
// The refusal of nothing typed where the place wants a number of the range.
CString EmptyRangeRefusal(const CString& place, const NumberRange& range);
// The refusal of a text, nothing typed included, where the place takes the
// whole numbers from min to max; empty when it takes the text.
CString WholeNumberRefusal(const CString& place, const CString& text, long long min, long long max);

// A count (points, a margin, a limit) from its text: true when the number
// rule reads it without a unit as a whole number from min to max, which
// goes into *pValue. "0,3" is no whole number there, nor are "2.5" and
// "800m": a field that stripped or rounded them would hold another count
// than the one typed.
bool ReadWholeNumber(const CString& text, double min, double max, long long* pValue);

// The text with the "%" a percentage may end with taken off, where the
// terms take one; else the text.
CString WithoutPercentSign(const CString& text, NumberTerms terms);

// A grid's number cell takes the terms its style's user attribute
// IDS_UA_NUMBER_TERMS gives (CellControlIds.h), as these flags; a cell
// without the attribute takes a number with a unit.
long NumberTermsFlags(NumberTerms terms);
NumberTerms NumberTermsOfFlags(long flags);

}  // namespace corvant::core
