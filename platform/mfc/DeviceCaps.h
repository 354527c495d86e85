#pragma once
// What a device context reports through GetDeviceCaps. The screen is taken as
// 96 pixels per inch everywhere, so fonts given in points have the same pixel
// size on every desktop and in tests; a printer context carries its printer's
// resolution, page and unprintable margins, and a test can give a printer
// context any of these.

namespace corvant::mfc {

struct DeviceCaps {
  int logPixelsX = 96;
  int logPixelsY = 96;
  int horzRes = 1280;        // printable width in pixels
  int vertRes = 1024;        // printable height in pixels
  int physicalWidth = 1280;  // the whole page (the screen for a display)
  int physicalHeight = 1024;
  int physicalOffsetX = 0;  // unprintable strip at the left and top
  int physicalOffsetY = 0;
  int bitsPixel = 32;

  // GetDeviceCaps by index (HORZSIZE and VERTSIZE in millimetres); 0 for an
  // index it does not know.
  int Get(int index) const;
};

// The primary screen once a Qt GUI application exists, else 1280 x 1024.
DeviceCaps ScreenCaps();

// A letter page at the given resolution with a quarter-inch unprintable margin.
DeviceCaps PrinterCaps(int dotsPerInch);

}  // namespace corvant::mfc
