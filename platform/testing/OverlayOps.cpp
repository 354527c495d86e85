/*
 * Reads the inversions recorded in a window's overlay through its bridge; a window without a
 * bridge gets a static empty list, so the returned reference stays valid.
 */
#include "platform/testing/OverlayOps.h"

#include "platform/mfc/WindowBridge.h"
#include "platform/mfc/WindowOverlay.h"

namespace corvant::testing {

const std::vector<mfc::DrawOp>& OverlayOps(HWND hwnd) {
  static const std::vector<mfc::DrawOp> none;
  mfc::WindowBridge* bridge = mfc::WindowBridge::Of(hwnd);
  return bridge ? bridge->Overlay().Ops() : none;
}

}  // namespace corvant::testing
