#pragma once
// A check box drawn as a tiny graph: axes with tick marks on the graph's
// background, and, while the box is ticked, the marker of the trace that the
// row shows. A cell's style gives the graph's colours (user attributes 3773
// and 3774), the trace's colour (its text colour), the trace's marker (its
// item data, a STraceSymbol, or null) and a label (its choice list), drawn
// right of the box. The bitmap the box is made with is not drawn.

#include "core/cells/CorvGridCheckBox.h"

class CCorvGridGraphCheckBox : public CCorvGridCheckBox {
 public:
  CCorvGridGraphCheckBox(CGXGridCore* pGrid, BOOL bDraw3d, UINT nBitmapId, UINT nPrintBitmapId)
      : CCorvGridCheckBox(pGrid, bDraw3d, nBitmapId, nPrintBitmapId) {}

  void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
  // The graph in the box placed in cellRect; the marker only when state has
  // GX_CHECK_CHECKED.
  void DrawGraphBox(CDC* pDC, CRect cellRect, int state, UINT alignment, const char* text, const CGXStyle& style);
};
