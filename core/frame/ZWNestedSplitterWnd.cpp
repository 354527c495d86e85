/*
 * Reports the parent frame's active view as the splitter's active pane.
 */
#include "core/frame/ZWNestedSplitterWnd.h"

#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/View.h"

IMPLEMENT_DYNCREATE(CZWNestedSplitterWnd, CSplitterWnd)

CWnd* CZWNestedSplitterWnd::GetActivePane(int*, int*) {
  CFrameWnd* frame = GetParentFrame();
  CView* view = frame ? frame->GetActiveView() : nullptr;
  // Without a parent frame or an active view, the focus window is used, which can be null.
  return view ? static_cast<CWnd*>(view) : CWnd::GetFocus();
}
