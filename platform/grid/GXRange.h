#pragma once
// A block of cells: a rectangle of cells, whole rows, whole columns or the
// whole table. Rows and columns ranges keep only their row or column bounds;
// ExpandRange turns any range into the rectangle of cells it covers in a grid
// of a given size.

#include "platform/grid/GridTypes.h"

class CGXRange {
 public:
  enum RangeType { Cells, Rows, Cols, Table };

  CGXRange() = default;
  CGXRange(ROWCOL nRow, ROWCOL nCol) { SetCells(nRow, nCol); }
  CGXRange(ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom, ROWCOL nRight) { SetCells(nTop, nLeft, nBottom, nRight); }

  // Each setter orders its bounds, so (5, 1, 2, 3) is rows 2 to 5, columns 1 to 3.
  CGXRange& SetCells(ROWCOL nRow, ROWCOL nCol) { return SetCells(nRow, nCol, nRow, nCol); }
  CGXRange& SetCells(ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom, ROWCOL nRight);
  CGXRange& SetRows(ROWCOL nRow) { return SetRows(nRow, nRow); }
  CGXRange& SetRows(ROWCOL nFromRow, ROWCOL nToRow);
  CGXRange& SetCols(ROWCOL nCol) { return SetCols(nCol, nCol); }
  CGXRange& SetCols(ROWCOL nFromCol, ROWCOL nToCol);
  CGXRange& SetTable();

  BOOL IsValid() const { return m_bValid; }
  BOOL IsCells() const { return m_bValid && m_type == Cells; }
  BOOL IsRows() const { return m_bValid && m_type == Rows; }
  BOOL IsCols() const { return m_bValid && m_type == Cols; }
  BOOL IsTable() const { return m_bValid && m_type == Table; }

  // Cells: the rectangle; Rows: every column; Cols: every row; Table: all.
  BOOL IsCellInRange(ROWCOL nRow, ROWCOL nCol) const;
  // The rectangle of cells the range covers in a grid whose last row and
  // column are given; a range wholly outside the grid becomes invalid.
  CGXRange& ExpandRange(ROWCOL nMinRow, ROWCOL nMinCol, ROWCOL nMaxRow, ROWCOL nMaxCol);
  // The common cells of two cell rectangles; FALSE (and invalid) when none.
  BOOL IntersectRange(const CGXRange& a, const CGXRange& b);
  // The smallest cell rectangle holding both.
  CGXRange& UnionRange(const CGXRange& a, const CGXRange& b);

  ROWCOL GetHeight() const { return bottom - top + 1; }
  ROWCOL GetWidth() const { return right - left + 1; }

  bool operator==(const CGXRange& other) const;
  bool operator!=(const CGXRange& other) const { return !(*this == other); }

  ROWCOL top = 0;
  ROWCOL left = 0;
  ROWCOL bottom = 0;
  ROWCOL right = 0;

 private:
  RangeType m_type = Cells;
  BOOL m_bValid = FALSE;
};
