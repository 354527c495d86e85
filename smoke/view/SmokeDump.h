#pragma once
// The Smoke dump: what the Smoke grid shows, bar colours included, as
// fixed-width text in a file beside the profile, for comparing runs.

#include <string>

#include "platform/mfc/String.h"
#include "platform/win32/WinDef.h"

namespace corvant::smoke {

// A row's status tip made short for the dump: the three explanations of
// rows without a limit become "Avg Undef", "RMS Undef" and "Peak Undef";
// the server's boilerplate goes; "Non-Fatal Error:" becomes "NFE" and
// "Warning:" "Warn "; the words Voltage, Current and Power, tabs, line
// breaks and ".." go; double blanks become single ones.
CString ShortenDumpStatus(const CString& status);

// The name of a bar's text colour: "Red", "green", "amber", the greys,
// "grayish white", else "default".
const char* DumpColorName(COLORREF color);

}  // namespace corvant::smoke
