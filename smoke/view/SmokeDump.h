#pragma once
// The Smoke dump: what the Smoke grid shows, bar colours included, as
// fixed-width text in a file beside the profile, for comparing runs.

#include <string>

#include "platform/mfc/String.h"
#include "platform/win32/WinDef.h"

namespace corvant::smoke {

// The dump's file: the profile's path with its extension, whatever its case
// and whatever the path's folders hold, replaced by "_Smoke_dump.txt" (a
// path without an extension gets that appended). It is never the profile
// itself nor its working copy.
std::string SmokeDumpPath(const std::string& profilePath);

// Whether a dump replaces the file ("TEVRA_DUMP_OVERRIDE" is exactly "ON")
// rather than being appended to it.
bool SmokeDumpOverwrites();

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
