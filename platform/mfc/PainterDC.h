#pragma once
// A device context that paints with Qt on an image, a printer or any other
// paint device. The device capabilities come from the caller; a printer
// context takes its printer's page, resolution and margins.

#include <QPaintDevice>
#include <QPrinter>

#include "platform/mfc/DC.h"

class CPainterDC : public CDC {
 public:
  CPainterDC(QPaintDevice* device, const corvant::mfc::DeviceCaps& caps, BOOL printing = FALSE);
  // A printing context on the printer, with the capabilities of its page.
  explicit CPainterDC(QPrinter* printer);
};

namespace corvant::mfc {

// The printer's resolution, its page in device pixels and the unprintable
// strip at the left and top.
DeviceCaps PrinterCapsOf(const QPrinter& printer);

}  // namespace corvant::mfc
