#pragma once
// The line an engine says when a file it writes (run data, a plot table)
// cannot be written. The free space is blamed only when it may be to blame:
// a link, a file where a folder goes or a refused permission is named as
// what it is.

#include <string>

#include "platform/win32/WinDef.h"

namespace corvant::server {

// "Error writing data to file." with the hint to check the free space when
// the code is a full disk or quota or unknown, then the detail, which names
// the file and the reason.
std::string WriteFailureText(DWORD error, const std::string& detail);

}  // namespace corvant::server
