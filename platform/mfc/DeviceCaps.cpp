/*
 * Answers GetDeviceCaps queries from the fields of a DeviceCaps, and builds those fields for the
 * screen and for a printer page.
 */
#include "platform/mfc/DeviceCaps.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/win32/WinGdi.h"

namespace corvant::mfc {

int DeviceCaps::Get(int index) const {
  switch (index) {
    case HORZSIZE:
      // Pixels divided by pixels per inch, times 25.4 mm: 1280 at 96 gives 339 mm after MulDiv's
      // rounding.
      return MulDiv(horzRes, 254, logPixelsX * 10);
    case VERTSIZE:
      return MulDiv(vertRes, 254, logPixelsY * 10);
    case HORZRES:
      return horzRes;
    case VERTRES:
      return vertRes;
    case BITSPIXEL:
      return bitsPixel;
    case PLANES:
      return 1;
    case LOGPIXELSX:
      return logPixelsX;
    case LOGPIXELSY:
      return logPixelsY;
    case PHYSICALWIDTH:
      return physicalWidth;
    case PHYSICALHEIGHT:
      return physicalHeight;
    case PHYSICALOFFSETX:
      return physicalOffsetX;
    case PHYSICALOFFSETY:
      return physicalOffsetY;
    default:
      return 0;
  }
}

DeviceCaps ScreenCaps() {
  DeviceCaps caps;
  // Without a Qt application or a primary screen the defaults stay; pixels per inch stay at 96
  // either way.
  const QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
  if (screen) {
    caps.horzRes = caps.physicalWidth = screen->size().width();
    caps.vertRes = caps.physicalHeight = screen->size().height();
  }
  return caps;
}

DeviceCaps PrinterCaps(int dotsPerInch) {
  DeviceCaps caps;
  caps.logPixelsX = caps.logPixelsY = dotsPerInch;
  // At 300 dpi this gives a page of 2550 x 3300, offsets of 75 and a printable area of 2400 x
  // 3150.
  caps.physicalWidth = dotsPerInch * 85 / 10;
  caps.physicalHeight = dotsPerInch * 11;
  caps.physicalOffsetX = caps.physicalOffsetY = dotsPerInch / 4;
  caps.horzRes = caps.physicalWidth - 2 * caps.physicalOffsetX;
  caps.vertRes = caps.physicalHeight - 2 * caps.physicalOffsetY;
  caps.bitsPixel = 24;
  return caps;
}

}  // namespace corvant::mfc
