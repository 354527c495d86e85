#pragma once
// The derating factors as the editor's factor grid shows them: engineering
// numbers ("800m" is 0.8), shown with four decimals ("0.8000"); a text that
// is no number a derate file can hold (not a number, negative, infinite)
// and an empty text stand for 1.

#include "platform/mfc/String.h"

namespace corvant::smoke {

double ParseDerateValue(const CString& text);
// "%.4lf" of the value.
CString FormatDerateValue(double value);
// The text a value cell takes once edited: "1" for a text that is no
// factor, else the factor with four decimals.
CString NormalizeDerateValueText(const CString& text);

}  // namespace corvant::smoke
