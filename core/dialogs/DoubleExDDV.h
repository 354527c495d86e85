#pragma once
// Range checks for engineering numbers in dialog data exchange. A dialog calls
// them right after exchanging the field's text; a value outside the range
// shows the limits and keeps the dialog open on the field. A text the number
// rule cannot read (NumberCellText.h: "40%", "0,3", "abc") is refused by
// name, with the limits.
//
// A record's widest range (from the negative of the smallest normal double
// up to the largest double) lets every number from 0 up through: its ends
// are no limits a person could type, so the message says "0" for the first
// and leaves the second out ("Please enter a number of 0 or more.").

#include "foundation/types/DoubleEx.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/String.h"

// With engineeringLimits the limits in the message carry suffixes (1n,
// 500m); without, they are plain numbers of five significant digits.
void DDV_MinMaxDoubleExText(CDataExchange* pDX, const CString& text, double min, double max, BOOL engineeringLimits);
void DDV_MinMaxDoubleEx(CDataExchange* pDX, const doubleEx& value, double min, double max, BOOL engineeringLimits);
// A count (runs, steps, a seed): a text that is given must be a whole number
// within the range; an empty one is checked as the unset value, as above.
void DDV_MinMaxCountText(CDataExchange* pDX, const CString& text, double min, double max);
// Reports the range through string promptId and fails the exchange; does
// nothing unless the exchange is saving and validating.
void DDV_FailDoubleExRange(CDataExchange* pDX, double min, double max, int precision, UINT promptId,
                           BOOL engineeringLimits);
