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
