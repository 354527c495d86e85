/*
 * Draws the grid library's check box with theming switched off during the call. Its picture size
 * comes from CCorvGridCheckBox::kBoxSize, and its colour mapping is handed to CCorvGridCheckBox.
 */
#include "core/CustomGXCheckBox.h"

#include "core/ClassicLookScope.h"
#include "core/CorvGridCheckBox.h"

GRID_IMPLEMENT_CONTROL(CCustomGXCheckBox, CGXCheckBox)

CCustomGXCheckBox::CCustomGXCheckBox(CGXGridCore* pGrid, BOOL bDraw3d, UINT nBitmapId, UINT nPrintBitmapId)
    : CGXCheckBox(pGrid, bDraw3d, nBitmapId, nPrintBitmapId) {
  m_nCheckBoxSize = CCorvGridCheckBox::kBoxSize;
}

void CCustomGXCheckBox::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                             const CGXStyle* pStandardStyle) {
  // The scope's destructor turns theming back on when the base drawing returns, on every return
  // path.
  CClassicLookScope classic;
  CGXCheckBox::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}

COLORREF CCustomGXCheckBox::MapCheckBoxColor(COLORREF color, BOOL bPrinting) {
  return CCorvGridCheckBox::WindowColorForWhite(color, bPrinting);
}
