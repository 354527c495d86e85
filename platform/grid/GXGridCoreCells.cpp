// The current cell, in-place editing and the selection of the grid core.

#include <algorithm>

#include "platform/grid/CellEditorHost.h"
#include "platform/grid/GXGridCore.h"

// ---- Current cell ----------------------------------------------------------------

BOOL CGXGridCore::GetCurrentCell(ROWCOL* pRow, ROWCOL* pCol) {
  if (pRow) *pRow = m_bHasCurrentCell ? m_nCurrentRow : 0;
  if (pCol) *pCol = m_bHasCurrentCell ? m_nCurrentCol : 0;
  return m_bHasCurrentCell;
}

BOOL CGXGridCore::IsCurrentCell(ROWCOL nRow, ROWCOL nCol) {
  return m_bHasCurrentCell && (nRow == GX_INVALID || nRow == m_nCurrentRow) &&
         (nCol == GX_INVALID || nCol == m_nCurrentCol);
}

// Only the target row and column are checked here; the leading flag and the old position are
// ignored. The target must lie below the header rows, be shown in both axes and have an enabled
// style.
BOOL CGXGridCore::CanSelectCurrentCell(BOOL, ROWCOL dwSelectRow, ROWCOL dwSelectCol, ROWCOL, ROWCOL) {
  // A row's header may be current: a click on it in whole-row mode makes it
  // so, and the keys then act on the row it picked, not on a cell of it.
  return dwSelectRow > GetHeaderRows() && dwSelectCol >= GetHeaderCols() && !IsRowHidden(dwSelectRow) &&
         !IsColHidden(dwSelectCol) && LookupStyleRowCol(dwSelectRow, dwSelectCol).GetEnabled();
}

// Returning FALSE vetoes the move. SetCurrentCell calls this after the old edit has been stored
// but before the position changes, so a veto leaves the grid on the old cell with its text saved.
BOOL CGXGridCore::OnLeftCell(ROWCOL, ROWCOL, ROWCOL, ROWCOL) { return TRUE; }

void CGXGridCore::OnMovedCurrentCell(ROWCOL, ROWCOL) {}

// The steps run in order: snap to a covered block, skip if the cell is already current, check
// permission, store the old edit, ask the leave hook, unbind the old control, and bind the new
// one.
BOOL CGXGridCore::SetCurrentCell(ROWCOL nRow, ROWCOL nCol, UINT flags) {
  if (!m_pParam || nRow > GetRowCount() || nCol > GetColCount()) return FALSE;
  CGXRange covering;
  // A cell inside a covered block redirects to the block's top-left cell. With rows 4-6 and
  // columns 2-3 covered, asking for (5,3) makes (4,2) current.
  if (GetCoveredCellsRowCol(nRow, nCol, covering)) {
    nRow = covering.top;
    nCol = covering.left;
  }
  // Choosing the current cell again only scrolls. It neither stores the edit nor fires
  // OnMovedCurrentCell.
  if (IsCurrentCell(nRow, nCol)) {
    if (flags & GX_SCROLLINVIEW) ScrollCellInView(nRow, nCol, flags);
    return TRUE;
  }
  // With no current cell, the old position is reported as 0,0, the same convention GetCurrentCell
  // uses.
  ROWCOL oldRow = m_bHasCurrentCell ? m_nCurrentRow : 0;
  ROWCOL oldCol = m_bHasCurrentCell ? m_nCurrentCol : 0;
  if (!CanSelectCurrentCell(TRUE, nRow, nCol, oldRow, oldCol)) return FALSE;
  if (m_bHasCurrentCell) {
    // If the old cell's edit is refused, TransferCurrentCell drops the text and returns FALSE. The
    // move then fails and the old cell stays current.
    if (!TransferCurrentCell(TRUE, flags)) return FALSE;
    if (!OnLeftCell(oldRow, oldCol, nRow, nCol)) return FALSE;
    // Init(0, 0) detaches the old cell's control before the new cell is bound, the same way
    // ResetCurrentCell does.
    if (CGXControl* old = GetCurrentCellControl()) old->Init(0, 0);
  }
  // The flag is set before binding, so the hooks and StartEditing below see a current cell at the
  // new position.
  m_bHasCurrentCell = TRUE;
  MoveCurrentCellBinding(nRow, nCol);
  if (flags & GX_SCROLLINVIEW) ScrollCellInView(nRow, nCol, flags);
  OnMovedCurrentCell(nRow, nCol);
  InvalidateGrid(flags);
  if (flags & GX_DISPLAYEDITWND) StartEditing();
  return TRUE;
}

// Paste and clear also call this with the unchanged position, to rebind the control after the
// cell's data was rewritten.
void CGXGridCore::MoveCurrentCellBinding(ROWCOL nRow, ROWCOL nCol) {
  m_nCurrentRow = nRow;
  m_nCurrentCol = nCol;
  if (CGXControl* control = GetControl(nRow, nCol)) control->Init(nRow, nCol);
}

// The result of TransferCurrentCell is ignored, so the cell stops being current even when storing
// fails.
void CGXGridCore::ResetCurrentCell(BOOL bStoreChanges) {
  if (!m_bHasCurrentCell) return;
  TransferCurrentCell(bStoreChanges);
  if (CGXControl* control = GetCurrentCellControl()) control->Init(0, 0);
  m_bHasCurrentCell = FALSE;
  m_nCurrentRow = 0;
  m_nCurrentCol = 0;
  InvalidateGrid(GX_INVALIDATE);
}

namespace {

// The next shown item from index in steps of one, count times, within
// [low, high]; index itself when there is none.
ROWCOL StepVisible(const corvant::grid::Axis& axis, ROWCOL index, bool forward, UINT count, ROWCOL low) {
  // With rows 5 and 6 hidden, stepping forward twice from 4 goes 4 to 7 to 8. If no shown row lies
  // past the current one, the walk stops there instead of failing.
  ROWCOL at = index;
  for (UINT i = 0; i < count; ++i) {
    ROWCOL next = forward ? corvant::grid::NextVisible(axis, at) : corvant::grid::PreviousVisible(axis, at, low - 1);
    // Stopping below low keeps moves out of the header rows and columns.
    if (next == GX_INVALID || next < low) break;
    at = next;
  }
  return at;
}

}  // namespace

BOOL CGXGridCore::MoveCurrentCell(GXDirectionType direction, UINT nCell) {
  // A grid with nothing but headers has no cell to move to.
  if (!m_pParam || GetRowCount() <= GetHeaderRows() || GetColCount() <= GetHeaderCols()) return FALSE;
  corvant::grid::Axis rows = RowAxis();
  corvant::grid::Axis cols = ColAxis();
  ROWCOL firstRow = GetHeaderRows() + 1;
  ROWCOL firstCol = GetHeaderCols() + 1;
  // With no current cell, the first body cell is chosen and no step is taken, whatever the
  // direction.
  ROWCOL row = m_bHasCurrentCell ? m_nCurrentRow : firstRow;
  ROWCOL col = m_bHasCurrentCell ? m_nCurrentCol : firstCol;
  if (m_bHasCurrentCell) {
    CGXRange covering;
    // Inside a covered block, down and right step from the block's far edge, so the move leaves
    // the block instead of landing back in it.
    bool covered = GetCoveredCellsRowCol(row, col, covering) != nullptr;
    switch (direction) {
      case GX_UP: row = StepVisible(rows, row, false, nCell, firstRow); break;
      case GX_DOWN: row = StepVisible(rows, covered ? covering.bottom : row, true, nCell, firstRow); break;
      case GX_LEFT: col = StepVisible(cols, col, false, nCell, firstCol); break;
      case GX_RIGHT: col = StepVisible(cols, covered ? covering.right : col, true, nCell, firstCol); break;
      // Starting just outside the range and stepping once finds the first or last shown row or
      // column: forward from firstRow-1, backward from count+1.
      case GX_TOP: row = StepVisible(rows, firstRow - 1, true, 1, firstRow); break;
      case GX_BOTTOM: row = StepVisible(rows, GetRowCount() + 1, false, 1, firstRow); break;
      case GX_MOSTLEFT: col = StepVisible(cols, firstCol - 1, true, 1, firstCol); break;
      case GX_MOSTRIGHT: col = StepVisible(cols, GetColCount() + 1, false, 1, firstCol); break;
      case GX_PGUP:
      case GX_PGDOWN: {
        ROWCOL last = corvant::grid::LastFullyVisible(rows);
        // A page is the distance from the top row to the last fully shown row. With top row 10 and
        // last row 30, it moves 20 rows; if nothing is fully shown, it moves one.
        UINT page = last != GX_INVALID && last > m_nTopRow ? last - m_nTopRow : 1;
        row = StepVisible(rows, row, direction == GX_PGDOWN, page, firstRow);
        break;
      }
    }
  }
  // SetCurrentCell snaps to covered blocks and runs every permission check, so a move onto a
  // disabled cell fails and the current cell stays put.
  return SetCurrentCell(row, col);
}

// ---- Editing -----------------------------------------------------------------------------

BOOL CGXGridCore::OnStartEditing(ROWCOL, ROWCOL) { return TRUE; }

BOOL CGXGridCore::OnEndEditing(ROWCOL, ROWCOL) { return TRUE; }

void CGXGridCore::OnModifyCell(ROWCOL, ROWCOL) {}

BOOL CGXGridCore::OnValidateCell(ROWCOL, ROWCOL) { return TRUE; }

void CGXGridCore::OnCanceledEditing(ROWCOL, ROWCOL) {}

BOOL CGXGridCore::OnDeleteCell(ROWCOL nRow, ROWCOL nCol) {
  // Deletion goes to the control only for the current cell; any other cell answers FALSE.
  CGXControl* control = IsCurrentCell(nRow, nCol) ? GetCurrentCellControl() : nullptr;
  return control && control->OnDeleteCell();
}

BOOL CGXGridCore::IsActiveCurrentCell() {
  CGXControl* control = GetCurrentCellControl();
  return control && control->IsActive();
}

BOOL CGXGridCore::StartEditing(const char* pszTyped) {
  CGXControl* control = GetCurrentCellControl();
  // Editing is refused when the grid, the control's cell or the control is read-only, or when
  // OnStartEditing vetoes.
  if (!control || IsReadOnly() || !control->CanEdit() || control->IsReadOnly()) return FALSE;
  // An already active control returns TRUE and keeps the text it holds.
  if (control->IsActive()) return TRUE;
  if (!OnStartEditing(m_nCurrentRow, m_nCurrentCol)) return FALSE;
  control->SetValue(nullptr);
  control->SetActive(TRUE);
  // Given text replaces the control's text and is mirrored into the host's editor window when a
  // host is attached.
  if (pszTyped) {
    control->SetCurrentText(pszTyped);
    if (m_pEditorHost) m_pEditorHost->SetEditorText(control, pszTyped);
  }
  return TRUE;
}

BOOL CGXGridCore::TransferCurrentCell(BOOL bSaveAndValidate, UINT, BOOL bCanHideCurrentCell) {
  CGXControl* control = GetCurrentCellControl();
  // With nothing active or modified there is nothing to transfer, so this counts as success. FALSE
  // comes only from a refused or reentrant save.
  if (!control || (!control->IsActive() && !control->GetModify())) return TRUE;
  ROWCOL row = m_nCurrentRow;
  ROWCOL col = m_nCurrentCol;
  if (bSaveAndValidate) {
    // m_bValidatingCell blocks reentry. A validation hook that moves the current cell calls back
    // here, and that nested save fails instead of validating again.
    if (m_bValidatingCell) return FALSE;
    if (control->GetModify()) {
      // A text the cell refuses, or one it took no text for (it became
      // read-only meanwhile), is dropped: the cell keeps what it held.
      m_bValidatingCell = true;
      // The grid's hook runs first; the control's own check runs only if the hook accepts.
      const bool valid = OnValidateCell(row, col) && control->OnValidate();
      m_bValidatingCell = false;
      if (!valid || !control->Store()) {
        DropEdit(*control, row, col);
        return FALSE;
      }
    }
    // An active but unmodified control is ended without validating or storing.
    OnEndEditing(row, col);
    control->SetModify(FALSE);
  } else {
    if (control->GetModify()) OnCanceledEditing(row, col);
    control->Reset();
  }
  // Passing FALSE for bCanHideCurrentCell keeps the editor open after the text is stored.
  if (bCanHideCurrentCell && control->IsActive()) control->SetActive(FALSE);
  InvalidateGrid(GX_INVALIDATE);
  return TRUE;
}

void CGXGridCore::DropEdit(CGXControl& control, ROWCOL nRow, ROWCOL nCol) {
  OnCanceledEditing(nRow, nCol);
  control.Reset();
  if (control.IsActive()) control.SetActive(FALSE);
  InvalidateGrid(GX_INVALIDATE);
}

BOOL CGXGridCore::SetControlTextRowCol(ROWCOL nRow, ROWCOL nCol, const CString& str, UINT flags) {
  // RefusesChange is checked for each cell. Paste counts only the cells that took the text, so a
  // refused cell is simply skipped.
  if (!m_pParam || nRow > GetRowCount() || nCol > GetColCount() || RefusesChange(nRow, nCol)) return FALSE;
  CGXControl* control = GetControl(nRow, nCol);
  return control && control->SetControlText(nRow, nCol, str, flags);
}

// ---- Selection ----------------------------------------------------------------------

BOOL CGXGridCore::SelectRange(const CGXRange& range, BOOL bSelect, BOOL bUpdate) {
  if (!m_pParam || !range.IsValid()) return FALSE;
  CGXRangeList* list = m_pParam->GetRangeList();
  // Selecting appends the range even if it overlaps others. Deselecting cuts it out of the stored
  // ranges, bounded by the grid size.
  if (bSelect) list->AddTail(range);
  else list->Subtract(range, GetRowCount(), GetColCount());
  if (bUpdate) InvalidateGrid(GX_INVALIDATE);
  // The hook fires whether or not the grid was redrawn.
  OnChangedSelection(&range, FALSE, FALSE);
  return TRUE;
}

void CGXGridCore::ClearSelection(BOOL bUpdate) {
  // An empty selection returns without a redraw or a notification.
  if (!m_pParam || m_pParam->GetRangeList()->IsEmpty()) return;
  m_pParam->GetRangeList()->RemoveAll();
  if (bUpdate) InvalidateGrid(GX_INVALIDATE);
  OnChangedSelection(nullptr, FALSE, FALSE);
}

namespace {

// Keeps the runs within [low, high]; when none is left, a fallback other
// than GX_INVALID stands in as a run of its own.
void ClipRuns(CRowColArray& starts, CRowColArray& ends, ROWCOL low, ROWCOL high, ROWCOL fallback) {
  CRowColArray s, e;
  for (INT_PTR i = 0; i < starts.GetSize(); ++i) {
    // Runs 0-3 and 8-12 clipped to [2,10] become 2-3 and 8-10. A run lying wholly outside the
    // bounds is dropped.
    ROWCOL from = std::max(starts[i], low);
    ROWCOL to = std::min(ends[i], high);
    if (from <= to) {
      s.Add(from);
      e.Add(to);
    }
  }
  if (s.IsEmpty() && fallback != GX_INVALID) {
    s.Add(fallback);
    e.Add(fallback);
  }
  starts.Copy(s);
  ends.Copy(e);
}

}  // namespace

ROWCOL CGXGridCore::GetSelectedRows(CRowColArray& awRowStart, CRowColArray& awRowEnd, BOOL bRangeRowsOnly,
                                    BOOL bCanUseCurrentCell) {
  awRowStart.RemoveAll();
  awRowEnd.RemoveAll();
  if (!m_pParam) return 0;
  m_pParam->GetRangeList()->GetRowRuns(awRowStart, awRowEnd, bRangeRowsOnly, GetHeaderCols() + 1, GetColCount(),
                                       GetRowCount());
  // Header rows are clipped away. When nothing is selected and bCanUseCurrentCell is set, the
  // current row stands in as a one-row run.
  ClipRuns(awRowStart, awRowEnd, GetHeaderRows() + 1, GetRowCount(),
           bCanUseCurrentCell && m_bHasCurrentCell ? m_nCurrentRow : GX_INVALID);
  // The return value counts runs, not rows.
  return static_cast<ROWCOL>(awRowStart.GetSize());
}

ROWCOL CGXGridCore::GetSelectedCols(CRowColArray& awColStart, CRowColArray& awColEnd, BOOL bRangeColsOnly,
                                    BOOL bCanUseCurrentCell) {
  awColStart.RemoveAll();
  awColEnd.RemoveAll();
  if (!m_pParam) return 0;
  m_pParam->GetRangeList()->GetColRuns(awColStart, awColEnd, bRangeColsOnly, GetHeaderRows() + 1, GetRowCount(),
                                       GetColCount());
  ClipRuns(awColStart, awColEnd, GetHeaderCols() + 1, GetColCount(),
           bCanUseCurrentCell && m_bHasCurrentCell ? m_nCurrentCol : GX_INVALID);
  return static_cast<ROWCOL>(awColStart.GetSize());
}

std::vector<ROWCOL> CGXGridCore::GetSelectedRowList(BOOL bRangeRowsOnly, BOOL bCanUseCurrentCell) {
  CRowColArray starts, ends;
  GetSelectedRows(starts, ends, bRangeRowsOnly, bCanUseCurrentCell);
  std::vector<ROWCOL> rows;
  for (INT_PTR i = 0; i < starts.GetSize(); ++i) {
    // Each run is expanded one index at a time: runs 2-4 and 7-7 give 2, 3, 4, 7.
    for (ROWCOL row = starts[i]; row <= ends[i]; ++row) rows.push_back(row);
  }
  return rows;
}

BOOL CGXGridCore::CopyRangeList(CGXRangeList& list, BOOL bCanUseCurrentCell) {
  list.RemoveAll();
  if (!m_pParam) return FALSE;
  for (const CGXRange& range : *m_pParam->GetRangeList()) list.AddTail(range);
  // The current cell stands in only when nothing is selected, so copy and clear then act on that
  // cell alone.
  if (list.IsEmpty() && bCanUseCurrentCell && m_bHasCurrentCell) {
    list.AddTail(CGXRange(m_nCurrentRow, m_nCurrentCol));
  }
  return !list.IsEmpty();
}

BOOL CGXGridCore::GetInvertStateRowCol(ROWCOL nRow, ROWCOL nCol, const CGXRangeList* pSelList) {
  return pSelList && pSelList->IsCellInList(nRow, nCol);
}

void CGXGridCore::OnChangedSelection(const CGXRange*, BOOL, BOOL) {}

BOOL CGXGridCore::IsListBoxMode() const {
  return m_pParam && (m_pParam->GetSpecialMode() & GX_MODELBOX_MASK) != 0;
}

void CGXGridCore::SelectListBoxRow(ROWCOL nRow, BOOL bExtend, BOOL bToggle) {
  CGXRangeList* list = m_pParam->GetRangeList();
  bool multiple = (m_pParam->GetSpecialMode() & GX_MODELBOX_MS) != 0;
  CGXRange rows;
  // Extending replaces the selection with the rows between the anchor and nRow. The anchor is left
  // unchanged, so further extends pivot on it.
  if (multiple && bExtend) {
    rows.SetRows(m_nAnchorRow, nRow);
    list->RemoveAll();
  } else if (multiple && bToggle && list->IsCellInList(nRow, GetHeaderCols() + 1)) {
    list->Subtract(CGXRange().SetRows(nRow), GetRowCount(), GetColCount());
    InvalidateGrid(GX_INVALIDATE);
    OnChangedSelection(nullptr, FALSE, FALSE);
    return;
  } else {
    rows.SetRows(nRow);
    // Toggling an unselected row adds it to the rows already selected; any other click starts a
    // new one-row selection.
    if (!multiple || !bToggle) list->RemoveAll();
    // The row is picked where its current cell stands, its header for a
    // header click: Shift and a key extend from there, not from a cell
    // clicked before.
    m_nAnchorRow = nRow;
    m_nAnchorCol = m_nCurrentCol;
  }
  list->AddTail(rows);
  InvalidateGrid(GX_INVALIDATE);
  OnChangedSelection(&rows, FALSE, FALSE);
}
