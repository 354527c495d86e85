#pragma once
// The grid library's check box in the classic look, with 16-pixel pictures
// from one of the program's bitmaps whose white takes the window colour on
// screen and stays white on paper.

#include "platform/grid/GXCheckBox.h"

class CCustomGXCheckBox : public CGXCheckBox {
  GRID_DECLARE_CONTROL(CCustomGXCheckBox)

 public:
  CCustomGXCheckBox(CGXGridCore* pGrid, BOOL bDraw3d, UINT nBitmapId, UINT nPrintBitmapId);

  void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
  COLORREF MapCheckBoxColor(COLORREF color, BOOL bPrinting) override;
};
