#pragma once
// The derating factors as the editor's factor grid shows them: engineering
// numbers ("800m" is 0.8), shown with four decimals ("0.8000"). A factor is
// a number of zero or more and nothing else: "40%", "0,3" or "abc" is no
// factor, and the editor refuses it as it is typed. An empty text stands
// for 1, and so does a file's text that is no factor.

#include "platform/mfc/String.h"

namespace corvant::smoke {

double ParseDerateValue(const CString& text);
bool IsDerateValueText(const CString& text);
// "%.4lf" of the value.
CString FormatDerateValue(double value);
// The text a value cell takes once edited: "1" for a text that is no
// factor, else the factor with four decimals.
CString NormalizeDerateValueText(const CString& text);

}  // namespace corvant::smoke
