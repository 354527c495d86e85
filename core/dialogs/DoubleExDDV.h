#pragma once
// Range checks for engineering numbers in dialog data exchange. A dialog calls
// them right after exchanging the field's text; a value outside the range
// shows the limits and keeps the dialog open on the field.

#include "foundation/types/DoubleEx.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/String.h"

// With engineeringLimits the limits in the message carry suffixes (1n,
// 500m); without, they are plain numbers of five significant digits.
void DDV_MinMaxDoubleExText(CDataExchange* pDX, const CString& text, double min, double max, BOOL engineeringLimits);
void DDV_MinMaxDoubleEx(CDataExchange* pDX, const doubleEx& value, double min, double max, BOOL engineeringLimits);
// Reports the range through string promptId and fails the exchange; does
// nothing unless the exchange is saving and validating.
void DDV_FailDoubleExRange(CDataExchange* pDX, double min, double max, int precision, UINT promptId,
                           BOOL engineeringLimits);
