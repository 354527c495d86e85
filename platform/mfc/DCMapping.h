#pragma once
// The mapping of a device context from logical units to device pixels:
// device = (logical - window origin) * viewport extent / window extent +
// viewport origin, per axis, rounded to the nearest pixel. The fixed modes
// take their extents from the device's pixels per inch and count y upward;
// MM_ISOTROPIC keeps both axes at the same scale.

#include "platform/mfc/DeviceCaps.h"
#include "platform/win32/WinGdi.h"

namespace corvant::mfc {

struct DCMapping {
  int mode = MM_TEXT;
  POINT windowOrg;
  POINT viewportOrg;
  SIZE windowExt{1, 1};
  SIZE viewportExt{1, 1};

  POINT ToDevice(POINT point) const;
  POINT ToLogical(POINT point) const;
  // Sizes and distances: scaled, not moved.
  SIZE ToDevice(SIZE size) const;
  SIZE ToLogical(SIZE size) const;
  // Both corners mapped, then ordered so that the result is not inverted.
  RECT ToDevice(const RECT& rect) const;

  // Switches the mode; returns the previous one, 0 for an unknown mode.
  int SetMode(int newMode, const DeviceCaps& caps);
  // Only in MM_ISOTROPIC and MM_ANISOTROPIC, and not to a zero extent; FALSE
  // otherwise. The previous extent goes to previous.
  bool SetWindowExt(SIZE extent, SIZE* previous);
  bool SetViewportExt(SIZE extent, SIZE* previous);

 private:
  void KeepIsotropic();
};

}  // namespace corvant::mfc
