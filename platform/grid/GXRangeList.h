#pragma once
// The selection: an ordered list of ranges, the most recent last.

#include <vector>

#include "platform/grid/GXRange.h"

class CGXRangeList {
 public:
  INT_PTR GetCount() const { return static_cast<INT_PTR>(ranges_.size()); }
  BOOL IsEmpty() const { return ranges_.empty(); }
  void RemoveAll() { ranges_.clear(); }
  void AddTail(const CGXRange& range) { ranges_.push_back(range); }
  const CGXRange& GetAt(INT_PTR index) const { return ranges_.at(static_cast<size_t>(index)); }
  CGXRange& GetTail() { return ranges_.back(); }
  const CGXRange& GetTail() const { return ranges_.back(); }
  void RemoveTail() { ranges_.pop_back(); }

  BOOL IsCellInList(ROWCOL nRow, ROWCOL nCol) const;
  // Removes the cells of range from every listed range, splitting ranges
  // into up to four pieces where the removed block lies inside them. Each
  // range is first expanded to the grid's size.
  void Subtract(const CGXRange& range, ROWCOL nMaxRow, ROWCOL nMaxCol);

  // Keeps the ranges on the same cells when rows (columns) come or go: ranges
  // after the change move, ranges across it grow or shrink, ranges wholly
  // removed go.
  void InsertRows(ROWCOL nAt, ROWCOL nCount);
  void RemoveRows(ROWCOL nFrom, ROWCOL nTo);
  void InsertCols(ROWCOL nAt, ROWCOL nCount);
  void RemoveCols(ROWCOL nFrom, ROWCOL nTo);

  // The rows (or columns) covered by the list, as ascending, merged runs
  // [starts[i], ends[i]]. With bFullOnly only whole-row (whole-column) ranges
  // count, including cell ranges that span every column (row) from nFirst
  // to nLast.
  void GetRowRuns(CRowColArray& starts, CRowColArray& ends, BOOL bFullOnly, ROWCOL nFirstCol, ROWCOL nLastCol,
                  ROWCOL nMaxRow) const;
  void GetColRuns(CRowColArray& starts, CRowColArray& ends, BOOL bFullOnly, ROWCOL nFirstRow, ROWCOL nLastRow,
                  ROWCOL nMaxCol) const;

  auto begin() const { return ranges_.begin(); }
  auto end() const { return ranges_.end(); }

 private:
  std::vector<CGXRange> ranges_;
};

// Merges [from, to] intervals into ascending, non-overlapping, non-touching runs.
void MergeRuns(std::vector<std::pair<ROWCOL, ROWCOL>>& runs, CRowColArray& starts, CRowColArray& ends);
