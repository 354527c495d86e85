/*
 * Keeps a list of ranges, such as the grid's selection and covered cells. It reports which rows or
 * columns the list touches and can cut a block out of it. When rows or columns are inserted or
 * removed, it moves the ranges so they stay on the same cells.
 */
#include "platform/grid/GXRangeList.h"

#include <algorithm>

BOOL CGXRangeList::IsCellInList(ROWCOL nRow, ROWCOL nCol) const {
  return std::any_of(ranges_.begin(), ranges_.end(),
                     [&](const CGXRange& r) { return r.IsCellInRange(nRow, nCol); });
}

void CGXRangeList::Subtract(const CGXRange& range, ROWCOL nMaxRow, ROWCOL nMaxCol) {
  // The cut and each kept range are first expanded to the grid's size. Afterwards the list holds
  // only Cells ranges, and any range lying wholly outside the grid is gone.
  CGXRange cut = range;
  cut.ExpandRange(0, 0, nMaxRow, nMaxCol);
  std::vector<CGXRange> kept;
  for (CGXRange r : ranges_) {
    r.ExpandRange(0, 0, nMaxRow, nMaxCol);
    CGXRange common;
    if (!common.IntersectRange(r, cut)) {
      if (r.IsValid()) kept.push_back(r);
      continue;
    }
    // Example: r is 1,1 to 5,5 and the cut is 2,2 to 3,3. Above gives 1,1-1,5, below 4,1-5,5, left
    // 2,1-3,1 and right 2,4-3,5, so the four pieces never overlap.
    if (common.top > r.top) kept.push_back(CGXRange(r.top, r.left, common.top - 1, r.right));
    if (common.bottom < r.bottom) kept.push_back(CGXRange(common.bottom + 1, r.left, r.bottom, r.right));
    if (common.left > r.left) kept.push_back(CGXRange(common.top, r.left, common.bottom, common.left - 1));
    if (common.right < r.right) kept.push_back(CGXRange(common.top, common.right + 1, common.bottom, r.right));
  }
  ranges_ = std::move(kept);
}

// Sorts the runs and joins those that overlap or touch: (5,7), (1,3) and (4,4) merge into the
// single run 1 to 7.
void MergeRuns(std::vector<std::pair<ROWCOL, ROWCOL>>& runs, CRowColArray& starts, CRowColArray& ends) {
  starts.RemoveAll();
  ends.RemoveAll();
  std::sort(runs.begin(), runs.end());
  for (const auto& [from, to] : runs) {
    if (!starts.IsEmpty() && from <= ends[ends.GetUpperBound()] + 1) {
      ends[ends.GetUpperBound()] = std::max(ends[ends.GetUpperBound()], to);
    } else {
      starts.Add(from);
      ends.Add(to);
    }
  }
}

void CGXRangeList::GetRowRuns(CRowColArray& starts, CRowColArray& ends, BOOL bFullOnly, ROWCOL nFirstCol,
                              ROWCOL nLastCol, ROWCOL nMaxRow) const {
  std::vector<std::pair<ROWCOL, ROWCOL>> runs;
  for (const CGXRange& r : ranges_) {
    // Whole-column ranges cross every row, so they count as rows 0 to nMaxRow unless only full
    // rows are wanted.
    if (!r.IsValid() || r.IsCols()) {
      if (r.IsValid() && !bFullOnly) runs.emplace_back(0, nMaxRow);
      continue;
    }
    // A row counts as full when the range spans columns nFirstCol to nLastCol.
    bool full = r.IsRows() || r.IsTable() || (r.left <= nFirstCol && r.right >= nLastCol);
    if (bFullOnly && !full) continue;
    if (r.top > nMaxRow) continue;
    runs.emplace_back(r.top, std::min(r.bottom, nMaxRow));
  }
  MergeRuns(runs, starts, ends);
}

void CGXRangeList::GetColRuns(CRowColArray& starts, CRowColArray& ends, BOOL bFullOnly, ROWCOL nFirstRow,
                              ROWCOL nLastRow, ROWCOL nMaxCol) const {
  std::vector<std::pair<ROWCOL, ROWCOL>> runs;
  for (const CGXRange& r : ranges_) {
    if (!r.IsValid() || r.IsRows()) {
      if (r.IsValid() && !bFullOnly) runs.emplace_back(0, nMaxCol);
      continue;
    }
    bool full = r.IsCols() || r.IsTable() || (r.top <= nFirstRow && r.bottom >= nLastRow);
    if (bFullOnly && !full) continue;
    if (r.left > nMaxCol) continue;
    runs.emplace_back(r.left, std::min(r.right, nMaxCol));
  }
  MergeRuns(runs, starts, ends);
}

namespace {

// Shifts the bounds [first, last] of one axis for an insertion.
void ShiftForInsert(ROWCOL& first, ROWCOL& last, ROWCOL at, ROWCOL count) {
  // Example: inserting 2 rows at 5 turns 3..6 into 3..8 and 5..6 into 7..8.
  if (first >= at) first += count;
  if (last >= at) last += count;
}

// Shifts [first, last] for a removal of [from, to]; false when nothing of it is left.
bool ShiftForRemove(ROWCOL& first, ROWCOL& last, ROWCOL from, ROWCOL to) {
  ROWCOL count = to - from + 1;
  if (last < from) return true;
  if (first > to) {
    first -= count;
    last -= count;
    return true;
  }
  // A range inside the removed block is dropped, and one that overlaps it shrinks: removing 5..6
  // from 3..8 leaves 3..6.
  if (first >= from && last <= to) return false;
  last = last > to ? last - count : from - 1;
  first = std::min(first, from);
  return true;
}

}  // namespace

void CGXRangeList::InsertRows(ROWCOL nAt, ROWCOL nCount) {
  for (CGXRange& r : ranges_) {
    // Whole-column and table ranges span every row, so they are not shifted.
    if (!r.IsCols() && !r.IsTable()) ShiftForInsert(r.top, r.bottom, nAt, nCount);
  }
}

void CGXRangeList::RemoveRows(ROWCOL nFrom, ROWCOL nTo) {
  std::erase_if(ranges_, [&](CGXRange& r) {
    return !r.IsCols() && !r.IsTable() && !ShiftForRemove(r.top, r.bottom, nFrom, nTo);
  });
}

void CGXRangeList::InsertCols(ROWCOL nAt, ROWCOL nCount) {
  for (CGXRange& r : ranges_) {
    if (!r.IsRows() && !r.IsTable()) ShiftForInsert(r.left, r.right, nAt, nCount);
  }
}

void CGXRangeList::RemoveCols(ROWCOL nFrom, ROWCOL nTo) {
  std::erase_if(ranges_, [&](CGXRange& r) {
    return !r.IsRows() && !r.IsTable() && !ShiftForRemove(r.left, r.right, nFrom, nTo);
  });
}
