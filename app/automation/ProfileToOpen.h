#pragma once
// Whether a profile an outside program asks the user-interface object to
// open will open, checked as the profile document checks it before it
// closes the open one: a file the command line would open as a profile
// (CheckProfilePath: the path as given, whatever its extension) that
// reads as one, or, with a list of simulation profiles, one that can be
// made with them. The open itself is posted and reported in the window; without
// this check the caller would hear that a missing file, a folder or
// garbage opened.

#include <string>

namespace corvant::app::automation {

// The answer for the caller: 0 when the open goes ahead, 0x80070002 (file
// not found) for a profile that does not exist and is not to be made,
// E_INVALIDARG for a name the program cannot work with, E_FAIL for a file
// that is no profile it can open.
long CheckProfileToOpen(const std::string& path, const std::string& list);

}  // namespace corvant::app::automation
