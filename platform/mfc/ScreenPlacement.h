#pragma once
// Where top-level windows go on the screens: the first placement of a
// window whose maker leaves position or size to the system, and a stored
// placement brought back onto a screen. Rectangles are in screen
// coordinates; areas are the screens' available areas (without panels).

#include <vector>

#include "platform/win32/WinDef.h"

namespace corvant::mfc {

// The screens' available areas, the primary screen's first; none without
// a GUI application.
std::vector<RECT> AvailableScreenAreas();

// A window centred in the area. A width or height of CW_USEDEFAULT becomes
// the default size: about two thirds of the area's surface, in the area's
// proportions (each side sqrt(2/3) of the area's).
RECT DefaultWindowRect(const RECT& area, int width, int height);

// The rectangle as it is when it overlaps one of the areas; otherwise
// moved into the middle of the nearest area (and cut to its size where
// larger). Without areas, the rectangle as it is.
RECT KeepOnScreens(const RECT& rect, const std::vector<RECT>& areas);

}  // namespace corvant::mfc
