/*
 * Draws the analysis grids' check box with theming switched off for the length of the base class's
 * drawing.
 */
#include "core/cells/CustomGXCheckBox.h"

#include "core/cells/ClassicLookScope.h"

GRID_IMPLEMENT_CONTROL(CCustomGXCheckBox, CGXCheckBox)

void CCustomGXCheckBox::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                             const CGXStyle* pStandardStyle) {
  CClassicLookScope classic;
  CCorvGridCheckBox::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}
