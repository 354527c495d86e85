#include "core/cells/ZWArrowRowHeader.h"

#include "platform/grid/GXGridCore.h"
#include "platform/grid/GridDrawing.h"

GRID_IMPLEMENT_CONTROL(CZWArrowRowHeader, CGXControl)

CZWArrowRowHeader::CZWArrowRowHeader(CGXGridCore* pGrid, unsigned arrowSize)
    : CGXControl(pGrid), m_nArrowSize(arrowSize) {}

void CZWArrowRowHeader::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL, const CGXStyle& style, const CGXStyle*) {
  if (!pDC || m_pGrid->IsPrinting()) return;
  // The button face is the whole cell: the base drawing would paint the
  // cell's interior over the arrow, so it is not called.
  GXDrawButton(pDC, rect, FALSE, style.GetInterior().GetColor());
  const int width = rect.Width();
  const int height = rect.Height();
  if (nRow == 0 || !m_pGrid->IsCurrentCell(nRow, GX_INVALID) || m_nArrowSize >= static_cast<unsigned>(width) ||
      m_nArrowSize >= static_cast<unsigned>(height)) {
    return;
  }
  if (m_nArrowSize % 2 == 0) ++m_nArrowSize;
  // One vertical line per pixel column, each two pixels shorter than the
  // one before, make the triangle.
  int size = static_cast<int>(m_nArrowSize);
  int x = rect.left + width / 2 - size / 2;
  int y = rect.top + height / 2 - size / 2;
  for (; size > 0; size -= 2, ++x, ++y) GXPatB(pDC, x, y, 1, size, style.GetTextColor());
}
