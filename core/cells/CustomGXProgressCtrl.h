#pragma once
// The grid library's progress bar in the classic look.

#include "platform/grid/GXProgressCtrl.h"

class CCustomGXProgressCtrl : public CGXProgressCtrl {
  GRID_DECLARE_CONTROL(CCustomGXProgressCtrl)

 public:
  explicit CCustomGXProgressCtrl(CGXGridCore* pGrid) : CGXProgressCtrl(pGrid) {}

  void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
};
