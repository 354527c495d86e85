#pragma once
// The text a character message types. WM_CHAR carries one UTF-16 code unit
// and the grid's texts are UTF-8.

#include "platform/mfc/String.h"

namespace corvant::grid {

// The UTF-8 text of a code unit; a surrogate half, which means nothing on
// its own, types the replacement character U+FFFD.
CString CharText(UINT nChar);
// The text without its last character (all of that character's bytes).
CString WithoutLastChar(const CString& text);

}  // namespace corvant::grid
