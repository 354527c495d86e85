#pragma once
// The row-header cell of the framework's grids: a button face that marks the
// row of the current cell with a small solid triangle pointing right.

#include "platform/grid/GXControl.h"

class CZWArrowRowHeader : public CGXControl {
  GRID_DECLARE_CONTROL(CZWArrowRowHeader)

 public:
  // The arrow is arrowSize pixels high; an even size grows by one pixel the
  // first time the arrow is drawn, so that the triangle has a tip.
  CZWArrowRowHeader(CGXGridCore* pGrid, unsigned arrowSize);

  unsigned GetArrowSize() const { return m_nArrowSize; }

  // Nothing at all while the grid prints. The arrow only shows when it fits
  // the cell in both directions.
  void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;

 private:
  unsigned m_nArrowSize;
};
