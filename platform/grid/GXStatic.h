#pragma once
// Cells that show their text and cannot be edited; the base of the edit cells.

#include <map>
#include <memory>

#include "platform/grid/GXControl.h"
#include "platform/mfc/Bitmap.h"

// A cell whose value is "#BMP(id)" shows the bitmap resource of that id
// instead of text, placed by the cell's alignment.
class CGXStatic : public CGXControl {
  GRID_DECLARE_CONTROL(CGXStatic)

 public:
  explicit CGXStatic(CGXGridCore* pGrid) : CGXControl(pGrid) {}
  void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
  // The bitmap id of a "#BMP(id)" value, 0 for any other value.
  static UINT BitmapIdOf(const CString& value);
  // Cells of this control show their tip text (user attribute 51022).
  void ImplementCellTips(BOOL bEnable = TRUE) { m_bCellTips = bEnable; }
  BOOL HasCellTips() const { return m_bCellTips; }

 private:
  BOOL m_bCellTips = FALSE;
  std::map<UINT, std::unique_ptr<CBitmap>> m_bitmaps;  // loaded on first use
};

// The row and column headers: a button face with the cell's text.
class CGXHeaderControl : public CGXStatic {
  GRID_DECLARE_CONTROL(CGXHeaderControl)

 public:
  explicit CGXHeaderControl(CGXGridCore* pGrid) : CGXStatic(pGrid) {}
  void DrawBackground(CDC* pDC, const CRect& rect, const CGXStyle& style, BOOL bErase = FALSE) override;
};
