#pragma once
// A progress bar cell: the value (a whole number) between the minimum and
// maximum user attributes (51025, 51026; 0 and 100 by default), drawn as a
// bar in the text colour with a caption (user attribute 51027, "%d%%" by
// default, where %d is the percentage, %ld the value itself and %% a percent
// sign) that is drawn in the background colour where it lies on the bar.

#include "platform/grid/GXControl.h"

class CGXProgressCtrl : public CGXControl {
  GRID_DECLARE_CONTROL(CGXProgressCtrl)

 public:
  explicit CGXProgressCtrl(CGXGridCore* pGrid) : CGXControl(pGrid) {}
  void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;

  // The bar's share of the cell, 0 to 100.
  static int Percent(const CGXStyle& style);
  // The caption for a percentage: only %d, %ld and %% are replaced.
  static CString Caption(const CGXStyle& style, int percent);
};
