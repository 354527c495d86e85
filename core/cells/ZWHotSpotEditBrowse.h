#pragma once
// The browse edit cell: an edit cell with a small "..." button at its right
// end. A click on the button reaches the grid as a clicked button of the
// cell's row and column; what it does is the view's business. The analysis
// grids register it under the library's hot-spot edit id (52518) so that
// every cell styled as a hot-spot edit gets it.

#include "platform/grid/GXEditControl.h"

class CZWHotSpotBrowseButton : public CGXButton {
 public:
  explicit CZWHotSpotBrowseButton(CGXControl* pOwner) : CGXButton(pOwner) {}
  // A button face with three dots; the dots are left out of a button less
  // than 7 pixels high.
  void Draw(CDC* pDC, BOOL bActive) override;
};

class CZWHotSpotEditBrowse : public CGXEditControl {
  GRID_DECLARE_CONTROL(CZWHotSpotEditBrowse)

 public:
  CZWHotSpotEditBrowse(CGXGridCore* pGrid, int nButtonWidth, UINT nID);

  void Init(ROWCOL nRow, ROWCOL nCol) override;
  // The text never runs under the button.
  CRect GetCellRect(ROWCOL nRow, ROWCOL nCol, LPRECT rectItem = nullptr, const CGXStyle* pStyle = nullptr) override;
  // A cell's ideal size includes the button.
  CSize AddBorders(CSize size, const CGXStyle& style) override;
  BOOL CanFloatCell(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, BOOL bFloatCell) override;
  void OnInitChildren(ROWCOL nRow, ROWCOL nCol, const CRect& rect) override;

  CZWHotSpotBrowseButton* GetButton() const { return m_pButton; }

 private:
  int m_nButtonWidth;
  CZWHotSpotBrowseButton* m_pButton;  // owned by the control as its child
};
