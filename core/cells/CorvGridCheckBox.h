#pragma once
// The on/off check box of the analysis grids: the grid library's check box
// with 16-pixel pictures from one of the program's bitmaps, whose white
// takes the window colour on screen and stays white on paper.

#include "platform/grid/GXCheckBox.h"

class CCorvGridCheckBox : public CGXCheckBox {
 public:
  CCorvGridCheckBox(CGXGridCore* pGrid, BOOL bDraw3d, UINT nBitmapId, UINT nPrintBitmapId);

  // Pure white becomes the system window colour unless printing; every
  // other colour stays.
  COLORREF MapCheckBoxColor(COLORREF color, BOOL bPrinting) override;

  static constexpr int kBoxSize = 16;
};
