#include "platform/grid/GXStatic.h"

#include "platform/grid/GXGridCore.h"
#include "platform/grid/GridDrawing.h"

GRID_IMPLEMENT_CONTROL(CGXStatic, CGXControl)
GRID_IMPLEMENT_CONTROL(CGXHeaderControl, CGXStatic)

void CGXHeaderControl::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                            const CGXStyle* pStandardStyle) {
  if (rect.IsRectEmpty()) return;
  GXDrawButton(pDC, rect, FALSE, style.GetInterior().GetColor());
  CString text;
  GetControlText(text, nRow, nCol, nullptr, style);
  CFont* previous = LoadFont(pDC, style, pStandardStyle);
  DrawCellText(pDC, GetCellRect(nRow, nCol, &rect, &style), text, style);
  pDC->SelectObject(previous);
}
