#include "platform/mfc/FrameClientArea.h"

#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WindowBridge.h"

namespace corvant::mfc {

FrameClientArea::FrameClientArea(QWidget* parent) : QWidget(parent) {}

void FrameClientArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The frame is found through its window, so an area that outlives its
  // frame for a moment finds nothing.
  auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(WindowBridge::WindowOf(this)));
  if (frame) frame->RecalcLayout(FALSE);
}

}  // namespace corvant::mfc
