#pragma once
// The keys that end or move the editing of a cell: whichever in-place editor
// has the keyboard hands them to the grid, which commits, cancels or moves
// the current cell.

#include "platform/win32/WinDef.h"

namespace corvant::grid {

// Enter, Escape, Tab, Up, Down, Page Up and Page Down (virtual keys).
bool EndsCellEditing(UINT virtualKey);

}  // namespace corvant::grid
