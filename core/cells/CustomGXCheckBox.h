#pragma once
// The analysis grids' check box (16-pixel pictures whose white takes the
// window colour on screen and stays white on paper) drawn in the classic
// look. Its control-class record names the grid library's check box as its
// base.

#include "core/cells/CorvGridCheckBox.h"

class CCustomGXCheckBox : public CCorvGridCheckBox {
  GRID_DECLARE_CONTROL(CCustomGXCheckBox)

 public:
  CCustomGXCheckBox(CGXGridCore* pGrid, BOOL bDraw3d, UINT nBitmapId, UINT nPrintBitmapId)
      : CCorvGridCheckBox(pGrid, bDraw3d, nBitmapId, nPrintBitmapId) {}

  void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
};
