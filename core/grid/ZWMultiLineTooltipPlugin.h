#pragma once
// The cell tips of the framework's grids: when the mouse rests on a cell
// whose style carries a tip text (user attribute 51022), the text shows as
// a tip of as many lines as it has, just below the mouse pointer.

#include "platform/grid/GXCellTipPlugin.h"

class CDC;

class CZWMultiLineTooltipPlugin : public CGXCellTipPlugin {
  DECLARE_DYNAMIC(CZWMultiLineTooltipPlugin)

 public:
  // Every grid view passes the library's cell-tip window factory, TRUE, TRUE and 500.
  CZWMultiLineTooltipPlugin(CGXGridCore* pGrid, CRuntimeClass* pTipWndFactory, BOOL bTextTips, BOOL bCellTips,
                            UINT nDelay);

  // Whether the cell under the mouse has a tip text.
  BOOL NeedsTip() override;
  BOOL AcceptsTip(CGXCellTipWnd* pTipWnd) override;
  // Fills a text tip: the cell's tip text with tabs shown as blanks, in the
  // status bar's font, sized in the context's font and placed 18 pixels
  // below the mouse pointer.
  void InitializeTip(CGXCellTipWnd* pTipWnd) override;

  // The widest line plus half the width of "A", by the number of lines
  // times the height of "A"; 0 x 0 without a context.
  CSize MeasureTipText(CDC* pDC, CString text);
};
