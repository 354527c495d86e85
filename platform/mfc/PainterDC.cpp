/*
 * Builds Qt-painted device contexts: each one attaches a PainterSurface on its device, and a
 * printer's capabilities are read from its page layout.
 */
#include "platform/mfc/PainterDC.h"

#include <memory>

#include "platform/mfc/PainterSurface.h"

CPainterDC::CPainterDC(QPaintDevice* device, const corvant::mfc::DeviceCaps& caps, BOOL printing) {
  AttachSurface(std::make_unique<corvant::mfc::PainterSurface>(device), caps);
  m_bPrinting = printing;
}

CPainterDC::CPainterDC(QPrinter* printer) : CPainterDC(printer, corvant::mfc::PrinterCapsOf(*printer), TRUE) {}

namespace corvant::mfc {

DeviceCaps PrinterCapsOf(const QPrinter& printer) {
  DeviceCaps caps;
  const int resolution = printer.resolution();
  const QPageLayout layout = printer.pageLayout();
  const QRect page = layout.fullRectPixels(resolution);
  const QRect printable = layout.paintRectPixels(resolution);
  caps.logPixelsX = caps.logPixelsY = resolution;
  caps.physicalWidth = page.width();
  caps.physicalHeight = page.height();
  // The printable rectangle is in page pixels, so its top-left is the unprintable strip: a
  // quarter-inch margin at 600 dpi gives an offset of 150.
  caps.physicalOffsetX = printable.left();
  caps.physicalOffsetY = printable.top();
  caps.horzRes = printable.width();
  caps.vertRes = printable.height();
  caps.bitsPixel = 24;
  return caps;
}

}  // namespace corvant::mfc
