// Sorting, the clipboard and clearing of the grid core.

#include <algorithm>

#include "platform/grid/GXGridCore.h"
#include "platform/grid/GridClipboard.h"
#include "platform/grid/GridCommands.h"
#include "platform/grid/SortKeys.h"

using corvant::grid::CellsCommand;
using corvant::grid::ReorderCommand;

// ---- Sorting ---------------------------------------------------------------------

void CGXGridCore::GetSortKey(ROWCOL, ROWCOL, const CGXSortInfo&, const CGXStyle& style, CString& sKey) {
  // The default key is the cell's value alone; the position and sort info are not used.
  sKey = style.GetValue();
}

std::vector<ROWCOL> CGXGridCore::SortedOrder(ROWCOL nFirst, ROWCOL nLast, const CGXSortInfoArray& sortInfo,
                                             BOOL bRows) {
  // Entries of the returned order are relative to nFirst: for rows 5-9, count is 5 and an entry 2
  // stands for row 7.
  std::size_t count = nLast - nFirst + 1;
  std::vector<corvant::grid::SortKeyColumn> keys;
  CGXStyle cell;
  CString key;
  // There is one key column per sort criterion, each holding a key for every item in the range.
  // When sorting rows, info.nRC names the column whose cells are read.
  for (const CGXSortInfo& info : sortInfo) {
    corvant::grid::SortKeyColumn column(info, count);
    for (ROWCOL i = nFirst; i <= nLast; ++i) {
      ROWCOL row = bRows ? i : info.nRC;
      ROWCOL col = bRows ? info.nRC : i;
      // Only the value is loaded into the reused style, so GetSortKey sees no other attribute.
      cell.SetValue(GetValueRowCol(row, col));
      key.Empty();
      GetSortKey(row, col, info, cell, key);
      column.Add(key.str());
    }
    keys.push_back(std::move(column));
  }
  return corvant::grid::StableSortOrder(keys, count);
}

namespace {

CRowColArray ToArray(const std::vector<ROWCOL>& order) {
  CRowColArray array;
  array.SetSize(static_cast<INT_PTR>(order.size()));
  std::copy(order.begin(), order.end(), array.begin());
  return array;
}

bool IsIdentity(const std::vector<ROWCOL>& order) {
  for (std::size_t i = 0; i < order.size(); ++i) {
    // An entry equal to its index stays in place. When every entry does, sorting would change
    // nothing, and the callers record no command.
    if (order[i] != i) return false;
  }
  return true;
}

}  // namespace

void CGXGridCore::ApplyRowOrder(const CGXRange& range, const CRowColArray& order, UINT nUndoName) {
  // The reorder is executed and its command then added, so the sort can be undone under nUndoName.
  AddCommand(ReorderCommand(nUndoName, true, range, order).Execute(*this));
}

void CGXGridCore::ApplyColOrder(const CGXRange& range, const CRowColArray& order, UINT nUndoName) {
  AddCommand(ReorderCommand(nUndoName, false, range, order).Execute(*this));
}

void CGXGridCore::SortRows(CGXRange sortRange, CGXSortInfoArray& sortInfo, UINT flags) {
  if (!m_pParam || sortInfo.IsEmpty() || !sortRange.IsValid()) return;
  ROWCOL first = GetHeaderRows() + 1;
  ROWCOL last = GetRowCount();
  // Only a row or cell range narrows the sort; any other valid range sorts every body row.
  if (sortRange.IsRows() || sortRange.IsCells()) {
    first = std::max(first, sortRange.top);
    last = std::min(last, sortRange.bottom);
  }
  // Fewer than two rows leave nothing to sort. A pending edit that fails to store also cancels the
  // sort, so the sort reads only stored values.
  if (first >= last || !TransferCurrentCell()) return;
  std::vector<ROWCOL> order = SortedOrder(first, last, sortInfo, TRUE);
  if (IsIdentity(order)) return;
  ApplyRowOrder(CGXRange().SetRows(first, last), ToArray(order), GX_IDS_CMD_SORTROWS);
  InvalidateGrid(flags);
}

void CGXGridCore::SortCols(CGXRange sortRange, CGXSortInfoArray& sortInfo, UINT flags) {
  if (!m_pParam || sortInfo.IsEmpty() || !sortRange.IsValid()) return;
  ROWCOL first = GetHeaderCols() + 1;
  ROWCOL last = GetColCount();
  // Only a column or cell range narrows the sort; other ranges sort every body column.
  if (sortRange.IsCols() || sortRange.IsCells()) {
    first = std::max(first, sortRange.left);
    last = std::min(last, sortRange.right);
  }
  // This mirrors SortRows: one column or a refused edit stops the sort.
  if (first >= last || !TransferCurrentCell()) return;
  std::vector<ROWCOL> order = SortedOrder(first, last, sortInfo, FALSE);
  if (IsIdentity(order)) return;
  ApplyColOrder(CGXRange().SetCols(first, last), ToArray(order), GX_IDS_CMD_SORTCOLS);
  InvalidateGrid(flags);
}

// ---- Clipboard ---------------------------------------------------------------------

using corvant::grid::CellsOf;

BOOL CGXGridCore::CanCopy() {
  CGXRangeList list;
  return m_pParam && CopyRangeList(list, TRUE);
}

CString CGXGridCore::CopyTextFromRange(const CGXRange& range) {
  CGXRange cells = range;
  // The range is bounded by the grid before it is read; an invalid result copies an empty string.
  cells.ExpandRange(0, 0, GetRowCount(), GetColCount());
  if (!cells.IsValid()) return CString();
  corvant::grid::TextTable table;
  CGXStyle style;
  for (ROWCOL row = cells.top; row <= cells.bottom; ++row) {
    std::vector<std::string> line;
    for (ROWCOL col = cells.left; col <= cells.right; ++col) {
      ComposeStyleRowCol(row, col, &style);
      CString text;
      // A cell with a known control gets its text from that control; otherwise its raw value is
      // copied.
      if (CGXControl* control = ControlFor(style.GetControl())) {
        control->GetControlText(text, row, col, nullptr, style);
      } else {
        text = style.GetValue();
      }
      line.push_back(text.str());
    }
    table.push_back(std::move(line));
  }
  return CString(corvant::grid::FormatClipboardText(table));
}

BOOL CGXGridCore::Copy() {
  CGXRangeList list;
  // A pending edit is stored first, so the clipboard gets the stored value.
  if (!m_pParam || !TransferCurrentCell() || !CopyRangeList(list, TRUE)) return FALSE;
  CGXRange bounds;
  for (const CGXRange& range : list) {
    // Several selected ranges are copied as one rectangle that covers them all, cells between them
    // included, clipped to the body.
    bounds.UnionRange(bounds, CellsOf(range, GetHeaderRows() + 1, GetHeaderCols() + 1, GetRowCount(), GetColCount()));
  }
  if (!bounds.IsValid()) return FALSE;
  return corvant::grid::SetClipboardText(CopyTextFromRange(bounds).str());
}

BOOL CGXGridCore::CanCut() { return CanCopy() && CanClear(); }

BOOL CGXGridCore::Cut() {
  if (!CanCut() || !Copy()) return FALSE;
  // The clear runs inside a transaction named for cut; a failed clear still returns FALSE after
  // the copy has been made.
  BeginTrans(GX_IDS_CMD_CUT);
  BOOL cleared = Clear(FALSE);
  CommitTrans();
  return cleared;
}

BOOL CGXGridCore::CanPaste() {
  return m_pParam && !IsReadOnly() && m_bHasCurrentCell && corvant::grid::HasClipboardText();
}

BOOL CGXGridCore::Paste() {
  if (!CanPaste() || !TransferCurrentCell()) return FALSE;
  ROWCOL row = m_nCurrentRow;
  ROWCOL col = m_nCurrentCol;
  const CGXRangeList* selection = m_pParam->GetRangeList();
  // A selection moves the paste target to the top-left body cell of the first selected range;
  // otherwise the text lands at the current cell.
  if (!selection->IsEmpty()) {
    CGXRange first = CellsOf(selection->GetAt(0), GetHeaderRows() + 1, GetHeaderCols() + 1, GetRowCount(),
                             GetColCount());
    if (first.IsValid()) {
      row = first.top;
      col = first.left;
    }
  }
  return PasteTextAt(CString(corvant::grid::GetClipboardText()), row, col);
}

BOOL CGXGridCore::PasteTextAt(const CString& text, ROWCOL nRow, ROWCOL nCol) {
  if (!m_pParam || nRow > GetRowCount() || nCol > GetColCount()) return FALSE;
  corvant::grid::TextTable table = corvant::grid::ParseClipboardText(text.str());
  if (table.empty()) return FALSE;
  std::size_t width = 0;
  for (const auto& line : table) width = std::max(width, line.size());
  // The block is clipped to the grid. Three lines of up to four fields pasted at (8,2) into a
  // 9-row, 10-column grid cover rows 8-9 and columns 2-5.
  ROWCOL lastRow = std::min<ROWCOL>(GetRowCount(), nRow + static_cast<ROWCOL>(table.size()) - 1);
  ROWCOL lastCol = std::min<ROWCOL>(GetColCount(), nCol + static_cast<ROWCOL>(width) - 1);
  CGXRange block(nRow, nCol, lastRow, lastCol);
  // Undo is off while cells are set, so the paste is recorded as a single command holding the
  // block's earlier cells. That command is added only when some cell changed.
  bool record = m_pParam->IsEnableUndo();
  corvant::grid::CellBlock before = record ? m_pParam->GetData()->TakeCells(block) : corvant::grid::CellBlock();
  m_pParam->EnableUndo(FALSE);
  std::size_t changed = 0;
  for (ROWCOL row = nRow; row <= lastRow; ++row) {
    const auto& line = table[row - nRow];
    // A short line leaves the cells past its end untouched.
    for (ROWCOL col = nCol; col <= lastCol && col - nCol < line.size(); ++col) {
      if (SetControlTextRowCol(row, col, CString(line[col - nCol]), GX_NOREDRAW)) ++changed;
    }
  }
  m_pParam->EnableUndo(record);
  if (changed == 0) return FALSE;
  if (record) AddCommand(std::make_unique<CellsCommand>(GX_IDS_CMD_PASTE, std::move(before)));
  if (m_bHasCurrentCell) MoveCurrentCellBinding(m_nCurrentRow, m_nCurrentCol);
  InvalidateGrid(GX_INVALIDATE);
  return TRUE;
}

BOOL CGXGridCore::CanClear() {
  CGXRangeList list;
  return m_pParam && !IsReadOnly() && CopyRangeList(list, TRUE);
}

BOOL CGXGridCore::Clear(BOOL bStyleOrValue) {
  if (!CanClear() || !TransferCurrentCell()) return FALSE;
  CGXRangeList list;
  // Whole-row mode clears the current cell alone; a row's header, current
  // when the row was picked by it, holds nothing to clear.
  if (IsListBoxMode() && m_bHasCurrentCell) {
    // A row's header may be current after a header click; it holds nothing to clear.
    if (m_nCurrentCol > GetHeaderCols()) list.AddTail(CGXRange(m_nCurrentRow, m_nCurrentCol));
  } else {
    CopyRangeList(list, TRUE);
  }
  CGXStyle empty;
  // Passing TRUE applies an empty style with gxCopy; passing FALSE applies a style holding only an
  // empty value with gxExclude.
  GXModifyType mt = bStyleOrValue ? gxCopy : gxExclude;
  if (!bStyleOrValue) empty.SetValue("");
  BOOL cleared = FALSE;
  BeginTrans(GX_IDS_CMD_CLEARCELLS);
  for (const CGXRange& range : list) {
    CGXRange cells = CellsOf(range, GetHeaderRows() + 1, GetHeaderCols() + 1, GetRowCount(), GetColCount());
    // The result is TRUE if any range was applied, even when others failed.
    if (cells.IsValid() && ApplyCellStyles(cells, empty, mt, GX_IDS_CMD_CLEARCELLS)) cleared = TRUE;
  }
  CommitTrans();
  if (cleared) {
    if (m_bHasCurrentCell) MoveCurrentCellBinding(m_nCurrentRow, m_nCurrentCol);
    InvalidateGrid(GX_INVALIDATE);
  }
  return cleared;
}
