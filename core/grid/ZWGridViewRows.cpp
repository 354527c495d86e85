// The framework grid view's row model: data rows, the instructions row and
// the spare rows; adding and deleting rows, and the undo bookkeeping that
// keeps the data-row count right when the grid's own commands are undone.

#include "core/grid/ZWGridView.h"

#include <algorithm>
#include <deque>
#include <memory>

#include "platform/grid/GXCommand.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/FrameworkIds.h"

namespace {

// The kinds of the grid's commands that the current undo may reverse.
enum UndoKind {
  kUndoNone = 0,
  kUndoRemoveRows = 1,
  kUndoRemoveCols = 2,
  kUndoMoveRows = 3,
  kUndoMoveCols = 4,
  kUndoInsertRows = 5,
  kUndoInsertCols = 6,
};

// The kind of the command on top of an undo or redo list, kUndoNone for an
// empty list or a command of another kind.
int UndoKindOf(const std::deque<std::unique_ptr<CGXCommand>>& commands) {
  static const struct {
    int kind;
    UINT nameId;
  } kinds[] = {
      {kUndoRemoveRows, GX_IDS_CMD_REMOVEROWS}, {kUndoRemoveCols, GX_IDS_CMD_REMOVECOLS},
      {kUndoMoveRows, GX_IDS_CMD_MOVEROWS},     {kUndoMoveCols, GX_IDS_CMD_MOVECOLS},
      {kUndoInsertRows, GX_IDS_CMD_INSERTROWS}, {kUndoInsertCols, GX_IDS_CMD_INSERTCOLS},
  };
  if (commands.empty()) return kUndoNone;
  const UINT nameId = commands.back()->GetNameId();
  for (const auto& entry : kinds) {
    if (entry.nameId == nameId) return entry.kind;
  }
  return kUndoNone;
}

}  // namespace

// ---- Counts ----------------------------------------------------------------------

void CZWGridView::CountModelRows() {
  m_nRowCount = m_nDataRowCount + m_nSpareRows + (HasInstructions() ? 1 : 0);
  m_nInstructionsRow = m_nDataRowCount + 1;
}

BOOL CZWGridView::SetDataRowCount(int n) {
  m_nDataRowCount = n;
  CountModelRows();
  return TRUE;
}

BOOL CZWGridView::SetColCount(ROWCOL nCols, UINT flags) {
  return CGXGridView::SetColCount(m_bExtraColumn ? nCols + 1 : nCols, flags);
}

BOOL CZWGridView::SetRowCount(ROWCOL, UINT flags) {
  if (!GetParam()) return FALSE;
  BulkChange change(*this);
  CountModelRows();
  BOOL result = CGXGridView::SetRowCount(static_cast<ROWCOL>(m_nRowCount), flags);
  const ROWCOL lastRow = GetRowCount();
  const ROWCOL lastCol = GetColCount();
  if (lastRow >= 1 && lastCol >= 1) MakeEditable(CGXRange(1, 1, lastRow, lastCol), TRUE);
  ClearInstructionsRow(FALSE);
  ROWCOL firstSpare = static_cast<ROWCOL>(m_nDataRowCount + 1);
  if (HasInstructions()) {
    BuildInstructionsRow();
    ++firstSpare;
  }
  if (firstSpare <= lastRow && lastCol >= 1) MakeReadOnly(CGXRange(firstSpare, 1, lastRow, lastCol), TRUE, TRUE);
  return result;
}

int CZWGridView::AddRows(int nCount) {
  if (nCount <= 0 || !GetParam()) return m_nDataRowCount;
  const int old = m_nDataRowCount;
  BulkChange change(*this, true);
  ClearInstructionsRow(FALSE);
  // The rows that become data rows were spare rows (and the instructions
  // row): they lose that part's look before they are styled as data.
  const ROWCOL firstNew = static_cast<ROWCOL>(old + 1);
  const ROWCOL lastReused = std::min<ROWCOL>(GetRowCount(), static_cast<ROWCOL>(old + nCount));
  if (firstNew <= lastReused && GetColCount() >= 1) {
    SetStyleRange(CGXRange(firstNew, 1, lastReused, GetColCount()), CGXStyle(), gxCopy, GX_NOREDRAW);
  }
  SetDataRowCount(old + nCount);
  SetRowCount(static_cast<ROWCOL>(m_nRowCount));
  InitRowStyles(old + 1, m_nDataRowCount);
  return old + 1;
}

// ---- The instructions row ------------------------------------------------------------

void CZWGridView::SetInstructionsText(CString strText) { m_strInstructions = strText; }

CGXRange* CZWGridView::FindInstructionsRow(CGXRange& range) {
  if (!GetParam()) return nullptr;
  const ROWCOL firstCol = GetHeaderCols() + 1;
  const CGXRange* found = nullptr;
  for (const CGXRange& covering : *GetParam()->GetCoveredCellsList()) {
    if (covering.left != firstCol || covering.top > static_cast<ROWCOL>(m_nRowCount)) continue;
    if (found && found->top <= covering.top) continue;
    bool matches = m_bInstructionsBySpan ? covering.right == GetColCount()
                                         : GetValueRowCol(covering.top, covering.left) == m_strInstructions;
    if (matches) found = &covering;
  }
  if (!found) return nullptr;
  range = *found;
  return &range;
}

void CZWGridView::BuildInstructionsRow() {
  const ROWCOL row = static_cast<ROWCOL>(m_nInstructionsRow);
  const ROWCOL firstCol = GetHeaderCols() + 1;
  if (row > GetRowCount() || firstCol > GetColCount()) return;
  SetCoveredCellsRowCol(row, firstCol, row, GetColCount(), GX_NOREDRAW);
  SetStyleRange(CGXRange(row, firstCol), InstructionsStyle(), gxOverride, GX_NOREDRAW);
  if (m_nColCount >= 1) MakeReadOnly(CGXRange(row, 1, row, static_cast<ROWCOL>(m_nColCount)), FALSE, FALSE);
}

void CZWGridView::ClearInstructionsRow(BOOL bForget) {
  CGXRange row;
  if (HasInstructions() && FindInstructionsRow(row)) {
    // Not undoable as a whole: an undo of a part would leave the row half
    // instructions, half data.
    BulkChange change(*this, true);
    SetCoveredCellsRowCol(row.top, row.left, row.top, row.left, GX_NOREDRAW);
    // The row's cells take the plain data look anew: none of the
    // instructions' attributes (the static control, the tip) stays behind.
    CGXStyle plain = EditableStyle(TRUE);
    plain.SetValue("");
    SetStyleRange(row, plain, gxCopy, GX_NOREDRAW);
  }
  if (bForget) m_strInstructions.Empty();
}

// ---- Deleting ----------------------------------------------------------------------------

BOOL CZWGridView::IsRowShownWholeOnly() {
  ROWCOL row = 0, col = 0;
  return IsListBoxMode() && GetCurrentCell(row, col) && col > GetHeaderCols();
}

BOOL CZWGridView::CanDeleteSelectedRows() {
  // Whole rows the user picked by their headers are what Delete takes; a
  // row that whole-row mode shows whole around the current cell keeps its
  // data, the cell alone is cleared.
  if (!GetParam() || IsReadOnly() || IsRowShownWholeOnly()) return FALSE;
  for (ROWCOL selected : GetSelectedRowList(TRUE, FALSE)) {
    if (selected > GetHeaderRows() && selected <= static_cast<ROWCOL>(m_nDataRowCount)) return TRUE;
  }
  return FALSE;
}

void CZWGridView::OnRowsDeleted() {}

void CZWGridView::OnEditClear() {
  if (!GetParam()) return;
  if (CanDeleteSelectedRows()) {
    const ROWCOL lastData = static_cast<ROWCOL>(m_nDataRowCount);
    ROWCOL removed = 0;
    for (ROWCOL row : GetSelectedRowList(TRUE, FALSE)) {
      if (row <= GetHeaderRows() || row > lastData) continue;
      // Each removal moves the later rows up by one.
      ROWCOL at = row - removed;
      if (RemoveRows(at, at)) ++removed;
    }
    SetDataRowCount(m_nDataRowCount - static_cast<int>(removed));
    SetModified(TRUE);
    OnRowsDeleted();
    return;
  }
  if (IsReadOnly()) return;
  CGXControl* control = GetCurrentCellControl();
  if (control && !control->IsReadOnly() && Clear(FALSE)) SetModified(TRUE);
}

BOOL CZWGridView::Cut() {
  if (!CanDeleteSelectedRows()) {
    // Cells cut are cells cleared, a change as Delete's is.
    const BOOL cut = CGXGridView::Cut();
    if (cut) SetModified(TRUE);
    return cut;
  }
  if (!Copy()) return FALSE;
  // The view's Delete, not this base's: a view that keeps records of its
  // rows lets them go with the rows.
  const int before = m_nDataRowCount;
  OnCmdMsg(ID_EDIT_CLEAR, CN_COMMAND, nullptr, nullptr);
  return m_nDataRowCount < before;
}

void CZWGridView::OnUpdateEditClear(CCmdUI* pCmdUI) { pCmdUI->Enable(!IsReadOnly() && CanClear()); }

// ---- Undo and redo ----------------------------------------------------------------------

void CZWGridView::OnEditUndo() {
  if (!GetParam()) return;
  int kind = UndoKindOf(GetParam()->GetUndoList());
  if (kind != kUndoNone) m_nPendingUndoKind = kind;
  Undo();
  // An undo that did not run leaves nothing pending for a later one.
  m_nPendingUndoKind = kUndoNone;
}

void CZWGridView::OnEditRedo() {
  if (!GetParam()) return;
  int kind = UndoKindOf(GetParam()->GetRedoList());
  if (!Redo()) return;
  if (kind == kUndoRemoveRows) SetDataRowCount(m_nDataRowCount - 1);
  else if (kind == kUndoInsertRows) SetDataRowCount(m_nDataRowCount + 1);
}

void CZWGridView::OnCellUndone(ROWCOL nRow, ROWCOL nCol, BOOL bSetEdit) {
  CGXGridView::OnCellUndone(nRow, nCol, bSetEdit);
  if (m_nPendingUndoKind == kUndoRemoveRows) SetDataRowCount(m_nDataRowCount + 1);
  m_nPendingUndoKind = kUndoNone;
}
