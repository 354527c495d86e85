/*
 * Draws the library's progress bar with theming off; the scope object sets the allow flags back
 * when Draw returns.
 */
#include "core/cells/CustomGXProgressCtrl.h"

#include "core/cells/ClassicLookScope.h"

GRID_IMPLEMENT_CONTROL(CCustomGXProgressCtrl, CGXProgressCtrl)

void CCustomGXProgressCtrl::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                                 const CGXStyle* pStandardStyle) {
  CClassicLookScope classic;
  CGXProgressCtrl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}
