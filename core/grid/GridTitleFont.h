#pragma once
// The font that headings above and beside grids are drawn in: the face of
// the grid's standard style, bold, at a size of its own, so that every
// window's grid headings look alike.

#include "platform/win32/WinGdi.h"

class CGXStylesMap;

namespace corvant::core {

// The title font for a grid with that styles map (null: the default face).
LOGFONT GridTitleFont(const CGXStylesMap* pStylesMap);

}  // namespace corvant::core
