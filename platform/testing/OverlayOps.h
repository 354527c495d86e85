#pragma once
// What a window's overlay holds for a test to check: the inversions drawn on
// the window outside its painting (see platform/mfc/WindowOverlay.h).

#include <vector>

#include "platform/mfc/RecordingDC.h"

namespace corvant::testing {

// The window's inversions in drawing order; none for a window without a widget.
const std::vector<mfc::DrawOp>& OverlayOps(HWND hwnd);

}  // namespace corvant::testing
