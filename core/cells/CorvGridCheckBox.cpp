/*
 * Sets the library check box's picture size to kBoxSize before any drawing, and changes how its
 * colours are mapped for the screen.
 */
#include "core/cells/CorvGridCheckBox.h"

CCorvGridCheckBox::CCorvGridCheckBox(CGXGridCore* pGrid, BOOL bDraw3d, UINT nBitmapId, UINT nPrintBitmapId)
    : CGXCheckBox(pGrid, bDraw3d, nBitmapId, nPrintBitmapId) {
  m_nCheckBoxSize = kBoxSize;
}

COLORREF CCorvGridCheckBox::MapCheckBoxColor(COLORREF color, BOOL bPrinting) {
  if (color == RGB(255, 255, 255) && !bPrinting) return GetSysColor(COLOR_WINDOW);
  return color;
}
