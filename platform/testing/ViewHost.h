#pragma once
// A shown top-level window of the test that holds one view filling it. The
// view deletes itself with its window; the window goes with the host, and
// what its end leaves pending is run at once.

#include "platform/mfc/Wnd.h"

namespace corvant::testing {

class ViewHost {
 public:
  // Makes sure the test application runs, for the views made before Open.
  ViewHost();
  ~ViewHost();

  // Makes the window with the rectangle and the named view in it, with
  // control id 1; false when either cannot be made.
  bool Open(CWnd* view, LPCTSTR viewName, const CRect& rect);
  // The window around the view, for tests that move or end it.
  CWnd& Frame() { return frame_; }

 private:
  CWnd frame_;
};

}  // namespace corvant::testing
