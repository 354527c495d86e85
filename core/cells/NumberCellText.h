#pragma once
// How a number cell reads the text the user typed. A cell reads a number
// when, blanks around it aside, the text is a decimal number with an
// optional engineering suffix (4.7k, 10meg, 2.2u, 1e-3) and, where the cell
// takes units, a unit of letters right after it (10kOhm); nothing else may
// follow. "40%", "0,3" and "abc" are not numbers: a cell that stored them
// would stand for another value than the user meant (40, 0, nothing).

#include "platform/mfc/String.h"

namespace corvant::core {

enum class NumberCellText { Number, Empty, Unreadable };

// The value goes to *pValue for a number, when given.
NumberCellText ReadNumberCellText(const CString& text, bool allowUnit, double* pValue = nullptr);

}  // namespace corvant::core
