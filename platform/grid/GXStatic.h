#pragma once
// Cells that show their text and cannot be edited; the base of the edit cells.

#include "platform/grid/GXControl.h"

class CGXStatic : public CGXControl {
  GRID_DECLARE_CONTROL(CGXStatic)

 public:
  explicit CGXStatic(CGXGridCore* pGrid) : CGXControl(pGrid) {}
  // Cells of this control show their tip text (user attribute 51022).
  void ImplementCellTips(BOOL bEnable = TRUE) { m_bCellTips = bEnable; }
  BOOL HasCellTips() const { return m_bCellTips; }

 private:
  BOOL m_bCellTips = FALSE;
};

// The row and column headers: a button face with the cell's text.
class CGXHeaderControl : public CGXStatic {
  GRID_DECLARE_CONTROL(CGXHeaderControl)

 public:
  explicit CGXHeaderControl(CGXGridCore* pGrid) : CGXStatic(pGrid) {}
  void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
};
