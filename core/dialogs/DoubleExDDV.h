#pragma once
// Range checks for engineering numbers in dialog data exchange. A dialog calls
// them right after exchanging the field's text; a text they do not take
// keeps the dialog open on the field. A field's text is refused in one
// message naming the field, the text and what the field takes
// (NumberCellText.h, RangeRefusal), whether it is no number ("40%" of a
// count, "0,3", "abc"), a fraction where a count is wanted or a number
// outside the range; the field is named by the label before it in the
// dialog, or as the caller names it.
//
// A record's widest range (from the negative of the smallest normal double
// up to the largest double) lets every number from 0 up through: its ends
// are no limits a person could type, so the message says "0" for the first
// and leaves the second out ("a number of 0 or more").

#include "foundation/types/DoubleEx.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/String.h"

// With engineeringLimits the limits in the message carry suffixes (1n,
// 500m); without, they are plain numbers of five significant digits. A
// setting's number may be a percentage ("1%"), which the analyses read as
// such. An empty text is checked as the unset value.
void DDV_MinMaxDoubleExText(CDataExchange* pDX, const CString& text, double min, double max, BOOL engineeringLimits);
void DDV_MinMaxDoubleExText(CDataExchange* pDX, const CString& field, const CString& text, double min, double max,
                            BOOL engineeringLimits);
// The number alone, in the framework's words ("Please enter a value
// between %1 and %2."): it has no field or text to name.
void DDV_MinMaxDoubleEx(CDataExchange* pDX, const doubleEx& value, double min, double max, BOOL engineeringLimits);
// A count (runs, steps, a seed): a text that is given must be a whole number
// within the range; an empty one is checked as the unset value, as above.
void DDV_MinMaxCountText(CDataExchange* pDX, const CString& text, double min, double max);
void DDV_MinMaxCountText(CDataExchange* pDX, const CString& field, const CString& text, double min, double max);
// Reports the range through string promptId and fails the exchange; does
// nothing unless the exchange is saving and validating.
void DDV_FailDoubleExRange(CDataExchange* pDX, double min, double max, int precision, UINT promptId,
                           BOOL engineeringLimits);
