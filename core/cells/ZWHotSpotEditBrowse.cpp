/*
 * Draws the browse button and places it. The control reserves m_nButtonWidth pixels at the right
 * of the cell for its single child button. It shrinks the text rectangle by that width and grows
 * the ideal size by the same width. OnInitChildren places the square button in that strip each
 * time the children are set up. The button paints its face through CGXButton and adds the dots
 * only when it is active.
 */
#include "core/cells/ZWHotSpotEditBrowse.h"

#include "platform/grid/GXGridCore.h"
#include "platform/grid/GridDrawing.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/Wnd.h"

GRID_IMPLEMENT_CONTROL(CZWHotSpotEditBrowse, CGXEditControl)

void CZWHotSpotBrowseButton::Draw(CDC* pDC, BOOL bActive) {
  CGXButton::Draw(pDC, bActive);
  if (!bActive || !pDC) return;
  const CRect& face = m_rect;
  int l = face.left;
  int t = face.top;
  // A pressed face shows its dots one pixel down and right.
  if (HasFocus() && IsPressed()) {
    ++l;
    ++t;
  }
  const int r = face.right;
  const int b = face.bottom;
  const int h = b - t;
  if (h < 7) return;
  const int width = r - l;
  // The dot size is a sixth of the width. Example: with width 18, dot is 3, x is l + 7 (7.5
  // truncated), and the outer dots sit 4 pixels either side.
  const int dot = width / 6;
  const int x = l + static_cast<int>(width * 0.5 - dot * 0.5);
  const int y = static_cast<int>(b - h / 2.5);
  // The dots are the centre one and one a quarter of the width to each side.
  for (int offset : {0, width / 4, -(width / 4)}) GXPatB(pDC, x + offset, y, dot, dot, RGB(0, 0, 0));
}

CZWHotSpotEditBrowse::CZWHotSpotEditBrowse(CGXGridCore* pGrid, int nButtonWidth, UINT nID)
    : CGXEditControl(pGrid, nID), m_nButtonWidth(nButtonWidth), m_pButton(new CZWHotSpotBrowseButton(this)) {
  // Registering the button as a child makes it take part in the control's child handling.
  AddChild(m_pButton);
  ImplementCellTips();
}

void CZWHotSpotEditBrowse::Init(ROWCOL nRow, ROWCOL nCol) {
  CGXEditControl::Init(nRow, nCol);
  CWnd* window = m_pGrid->GridWnd();
  // When the control is bound to a new cell, the button's area is repainted, but only once the
  // grid window exists.
  if (window && window->GetSafeHwnd()) window->InvalidateRect(&m_pButton->GetRect(), TRUE);
}

CRect CZWHotSpotEditBrowse::GetCellRect(ROWCOL nRow, ROWCOL nCol, LPRECT rectItem, const CGXStyle* pStyle) {
  CRect rect = CGXEditControl::GetCellRect(nRow, nCol, rectItem, pStyle);
  rect.right -= m_nButtonWidth;
  return rect;
}

CSize CZWHotSpotEditBrowse::AddBorders(CSize size, const CGXStyle& style) {
  return CGXEditControl::AddBorders(CSize(size.cx + m_nButtonWidth, size.cy), style);
}

// The text never spills into neighbouring cells, so it cannot reach past the button.
BOOL CZWHotSpotEditBrowse::CanFloatCell(ROWCOL, ROWCOL, const CGXStyle&, BOOL) { return FALSE; }

void CZWHotSpotEditBrowse::OnInitChildren(ROWCOL, ROWCOL, const CRect& rect) {
  // The button is a square of the button width, one pixel in from the right edge. Example: a cell
  // from 0 to 100 with width 16 gives a button from x 83 to 99 and from top to top + 16.
  CRect button(rect.right - m_nButtonWidth - 1, rect.top, rect.right - 1, rect.top + m_nButtonWidth);
  // The button is clipped to the cell, so a row lower than the width gets a shorter button.
  button &= rect;
  // A button shorter than the cell sits one pixel below the cell's top.
  if (button.Height() < rect.Height() - 1) button.OffsetRect(0, 1);
  m_pButton->SetRect(button);
}
