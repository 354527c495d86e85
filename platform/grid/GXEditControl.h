#pragma once
// Cells whose text the user edits in place; and the same with a small
// button at the right end (the hot-spot edit) that reports its clicks to the
// grid as OnClickedButtonRowCol.

#include "platform/grid/GXStatic.h"

class CGXEditControl : public CGXStatic {
  GRID_DECLARE_CONTROL(CGXEditControl)

 public:
  // The second argument is the id the control is registered under; the
  // grid's registry keeps it.
  CGXEditControl(CGXGridCore* pGrid, UINT) : CGXStatic(pGrid) {}

  BOOL CanEdit() override { return TRUE; }
  // Shows the editor of the host window over the cell, or hides it.
  void SetActive(BOOL bActive) override;
  // Typing without an editor window: characters append, backspace removes.
  BOOL KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;
};

class CGXHotSpotEdit : public CGXEditControl {
  GRID_DECLARE_CONTROL(CGXHotSpotEdit)

 public:
  CGXHotSpotEdit(CGXGridCore* pGrid, UINT nID, int nButtonWidth = 15);
  CRect GetCellRect(ROWCOL nRow, ROWCOL nCol, LPRECT rectItem = nullptr, const CGXStyle* pStyle = nullptr) override;
  void OnInitChildren(ROWCOL nRow, ROWCOL nCol, const CRect& rect) override;

 private:
  int m_nButtonWidth;
};
