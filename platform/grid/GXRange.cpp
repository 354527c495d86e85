/*
 * Each setter orders its bounds and marks the range valid. Rows, Cols and Table store their open
 * axis as 0 to GX_MAXROWCOL, so IsCellInRange and the set operations can treat every type as a
 * rectangle.
 */
#include "platform/grid/GXRange.h"

#include <algorithm>

CGXRange& CGXRange::SetCells(ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom, ROWCOL nRight) {
  top = std::min(nTop, nBottom);
  bottom = std::max(nTop, nBottom);
  left = std::min(nLeft, nRight);
  right = std::max(nLeft, nRight);
  m_type = Cells;
  m_bValid = TRUE;
  return *this;
}

CGXRange& CGXRange::SetRows(ROWCOL nFromRow, ROWCOL nToRow) {
  SetCells(nFromRow, 0, nToRow, GX_MAXROWCOL);
  // The type is set after SetCells, which always leaves it as Cells.
  m_type = Rows;
  return *this;
}

CGXRange& CGXRange::SetCols(ROWCOL nFromCol, ROWCOL nToCol) {
  SetCells(0, nFromCol, GX_MAXROWCOL, nToCol);
  m_type = Cols;
  return *this;
}

CGXRange& CGXRange::SetTable() {
  SetCells(0, 0, GX_MAXROWCOL, GX_MAXROWCOL);
  m_type = Table;
  return *this;
}

BOOL CGXRange::IsCellInRange(ROWCOL nRow, ROWCOL nCol) const {
  return m_bValid && nRow >= top && nRow <= bottom && nCol >= left && nCol <= right;
}

CGXRange& CGXRange::ExpandRange(ROWCOL nMinRow, ROWCOL nMinCol, ROWCOL nMaxRow, ROWCOL nMaxCol) {
  if (!m_bValid) return *this;
  // Example: Rows 3..4 expanded with columns 0..6 becomes cells 3,0 to 4,6. Rows 12..14 in a grid
  // whose last row is 10 has its bottom clipped to 10, so top > bottom and the range turns
  // invalid.
  if (m_type == Rows || m_type == Table) {
    left = nMinCol;
    right = nMaxCol;
  }
  if (m_type == Cols || m_type == Table) {
    top = nMinRow;
    bottom = nMaxRow;
  }
  // Only the far edges are clipped; the top and left of a Cells range stay as given.
  bottom = std::min(bottom, nMaxRow);
  right = std::min(right, nMaxCol);
  m_type = Cells;
  if (top > bottom || left > right) m_bValid = FALSE;
  return *this;
}

BOOL CGXRange::IntersectRange(const CGXRange& a, const CGXRange& b) {
  if (!a.m_bValid || !b.m_bValid || a.top > b.bottom || b.top > a.bottom || a.left > b.right || b.left > a.right) {
    *this = CGXRange();
    return FALSE;
  }
  // Ranges of any type intersect by their stored bounds, and the result is always of type Cells.
  SetCells(std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
           std::min(a.right, b.right));
  return TRUE;
}

CGXRange& CGXRange::UnionRange(const CGXRange& a, const CGXRange& b) {
  if (!a.m_bValid) return *this = b;
  if (!b.m_bValid) return *this = a;
  return SetCells(std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
                  std::max(a.right, b.right));
}

bool CGXRange::operator==(const CGXRange& other) const {
  if (m_bValid != other.m_bValid) return false;
  // All invalid ranges compare equal, whatever their bounds.
  if (!m_bValid) return true;
  return m_type == other.m_type && top == other.top && left == other.left && bottom == other.bottom &&
         right == other.right;
}
