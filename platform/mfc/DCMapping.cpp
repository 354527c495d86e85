/*
 * Converts points, sizes and rectangles between logical and device coordinates, and keeps the
 * window and viewport extents for the current mapping mode. SetMode fills the extents of the fixed
 * modes from the device's pixels per inch. SetWindowExt and SetViewportExt change the extents only
 * in the two scalable modes, after which KeepIsotropic evens out the axes. Every conversion reads
 * the same fields, so it follows whichever of these calls came last.
 */
#include "platform/mfc/DCMapping.h"

#include <algorithm>
#include <cstdlib>

namespace corvant::mfc {

namespace {

// Logical units per inch of the fixed modes.
int UnitsPerInch(int mode) {
  switch (mode) {
    case MM_LOMETRIC:
      return 254;
    case MM_HIMETRIC:
      return 2540;
    case MM_LOENGLISH:
      return 100;
    case MM_HIENGLISH:
      return 1000;
    case MM_TWIPS:
      return 1440;
    default:
      return 0;
  }
}

int Scale(int value, int numerator, int denominator) { return MulDiv(value, numerator, denominator); }

}  // namespace

POINT DCMapping::ToDevice(POINT point) const {
  // Example in MM_LOMETRIC at 96 dpi with zero origins: logical (254, 254) becomes device (96,
  // -96).
  return POINT{Scale(point.x - windowOrg.x, viewportExt.cx, windowExt.cx) + viewportOrg.x,
               Scale(point.y - windowOrg.y, viewportExt.cy, windowExt.cy) + viewportOrg.y};
}

POINT DCMapping::ToLogical(POINT point) const {
  return POINT{Scale(point.x - viewportOrg.x, windowExt.cx, viewportExt.cx) + windowOrg.x,
               Scale(point.y - viewportOrg.y, windowExt.cy, viewportExt.cy) + windowOrg.y};
}

SIZE DCMapping::ToDevice(SIZE size) const {
  return SIZE{Scale(size.cx, viewportExt.cx, windowExt.cx), Scale(size.cy, viewportExt.cy, windowExt.cy)};
}

SIZE DCMapping::ToLogical(SIZE size) const {
  return SIZE{Scale(size.cx, windowExt.cx, viewportExt.cx), Scale(size.cy, windowExt.cy, viewportExt.cy)};
}

RECT DCMapping::ToDevice(const RECT& rect) const {
  const POINT a = ToDevice(POINT{rect.left, rect.top});
  const POINT b = ToDevice(POINT{rect.right, rect.bottom});
  // The fixed modes flip y, so a top of 0 and a bottom of 254 map to 0 and -96; ordering the
  // corners makes the top -96.
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

int DCMapping::SetMode(int newMode, const DeviceCaps& caps) {
  if (newMode < MM_TEXT || newMode > MM_ANISOTROPIC) return 0;
  const int previous = mode;
  mode = newMode;
  if (newMode == MM_TEXT) {
    windowExt = viewportExt = SIZE{1, 1};
  } else if (newMode == MM_ISOTROPIC) {
    // Starts from the metric scale, as the system does.
    SetMode(MM_LOMETRIC, caps);
    // The recursive call leaves mode at MM_LOMETRIC, hence the reset; the metric extents already
    // have equal scales on both axes.
    mode = MM_ISOTROPIC;
  } else if (newMode != MM_ANISOTROPIC) {
    const int units = UnitsPerInch(newMode);
    windowExt = SIZE{units, units};
    viewportExt = SIZE{caps.logPixelsX, -caps.logPixelsY};
  }
  // MM_ANISOTROPIC takes none of the branches and keeps the extents it had.
  return previous;
}

bool DCMapping::SetWindowExt(SIZE extent, SIZE* previous) {
  // A zero extent is refused because the conversions divide by these extents.
  if ((mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) || extent.cx == 0 || extent.cy == 0) return false;
  if (previous) *previous = windowExt;
  windowExt = extent;
  KeepIsotropic();
  return true;
}

bool DCMapping::SetViewportExt(SIZE extent, SIZE* previous) {
  if ((mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) || extent.cx == 0 || extent.cy == 0) return false;
  if (previous) *previous = viewportExt;
  viewportExt = extent;
  KeepIsotropic();
  return true;
}

void DCMapping::KeepIsotropic() {
  if (mode != MM_ISOTROPIC) return;
  // Shrink the axis with the larger scale to the other's scale.
  const long long xScale = static_cast<long long>(std::abs(viewportExt.cx)) * std::abs(windowExt.cy);
  const long long yScale = static_cast<long long>(std::abs(viewportExt.cy)) * std::abs(windowExt.cx);
  // Example: window 100 x 100 and viewport 200 x -100 give xScale 20000 and yScale 10000, so
  // viewport cx becomes 100 and keeps its sign.
  if (xScale > yScale) {
    const int cx = MulDiv(std::abs(windowExt.cx), std::abs(viewportExt.cy), std::abs(windowExt.cy));
    viewportExt.cx = viewportExt.cx < 0 ? -cx : cx;
  } else if (yScale > xScale) {
    const int cy = MulDiv(std::abs(windowExt.cy), std::abs(viewportExt.cx), std::abs(windowExt.cx));
    viewportExt.cy = viewportExt.cy < 0 ? -cy : cy;
  }
}

}  // namespace corvant::mfc
