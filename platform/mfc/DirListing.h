#pragma once
// What LB_DIR adds to a list box: the names in a folder that match a file
// specification with wildcards ("*" and "?", compared without regard to
// case), read-write files always unless DDL_EXCLUSIVE, read-only, hidden
// (dot) files and folders ("[name]") when the attributes ask for them. The
// program's paths may use "\" or "/" (see platform/win32/PathName.h).

#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/WinDef.h"

namespace corvant::mfc {

// The names in file-name order; nothing when the folder cannot be read.
std::vector<std::string> DirListing(std::string_view fileSpec, UINT attributes);

}  // namespace corvant::mfc
