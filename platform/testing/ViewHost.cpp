/*
 * Hosts one view in a shown popup frame. The constructor starts the test application first, and
 * the destructor closes the frame through CloseTestWindow.
 */
#include "platform/testing/ViewHost.h"

#include "platform/testing/GuiApplication.h"

namespace corvant::testing {

ViewHost::ViewHost() { TestApplication(); }

ViewHost::~ViewHost() { CloseTestWindow(frame_.GetSafeHwnd()); }

bool ViewHost::Open(CWnd* view, LPCTSTR viewName, const CRect& rect) {
  return frame_.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, rect, nullptr, 0) &&
         view->Create(nullptr, viewName, WS_VISIBLE, CRect(0, 0, rect.Width(), rect.Height()), &frame_, 1);
}

}  // namespace corvant::testing
