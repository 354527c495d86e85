/*
 * Implements the grid core's set-up, its row and column structure, its registry of cell controls
 * and plug-ins, redraw gating and undo. Most calls return FALSE or do nothing while there is no
 * parameter object; OnGridInitialUpdate creates one. Structural edits first end the current cell's
 * editing. They then either store the change directly or run a command whose Execute returns its
 * inverse. AddCommand files that inverse in the innermost open transaction or in the parameter
 * object's undo list. Undo and Redo pop a command from one list, run it with undo off, and push
 * its inverse onto the other list.
 */
#include "platform/grid/GXGridCore.h"

#include <QTimer>
#include <algorithm>

#include "platform/grid/GXCheckBox.h"
#include "platform/grid/GXComboBoxWnd.h"
#include "platform/grid/GXEditControl.h"
#include "platform/grid/GXProgressCtrl.h"
#include "platform/grid/GXStatic.h"
#include "platform/grid/GridCommands.h"
#include "platform/mfc/Wnd.h"

using corvant::grid::CompositeCommand;
using corvant::grid::DetachCommand;
using corvant::grid::MoveCommand;

CGXGridCore::CGXGridCore() = default;

// Open transactions and registered controls are released before an owned parameter object is
// deleted.
CGXGridCore::~CGXGridCore() {
  // Rows still waiting would be written by a view that has gone.
  if (m_pSliceTimer) DropRowsToWrite();
  m_transactions.clear();
  m_controls.clear();
  if (m_bOwnParam) delete m_pParam;
}

void CGXGridCore::SetParam(CGXGridParam* pParam, BOOL bMustDelete) {
  // The same object passed again only changes who deletes it, so the object in use is never
  // deleted.
  if (pParam == m_pParam) {
    m_bOwnParam = bMustDelete;
    return;
  }
  // The current cell's edit belongs to the old parameter object, so it is dropped unsaved before
  // the object goes.
  ResetCurrentCell(FALSE);
  if (m_bOwnParam) delete m_pParam;
  m_pParam = pParam;
  m_bOwnParam = bMustDelete;
  InvalidateGrid(GX_INVALIDATE);
}

void CGXGridCore::OnGridInitialUpdate() {
  if (!m_pParam) SetParam(new CGXGridParam, TRUE);
  if (!m_pTooltip) m_pTooltip = std::make_unique<CGXToolTip>();
  // A control already registered under the id wins, and the new one is deleted, so each pointer
  // passed here is owned either way.
  auto registerDefault = [this](WORD id, CGXControl* control) {
    if (!GetRegisteredControl(id)) RegisterControl(id, control);
    else delete control;
  };
  registerDefault(GX_IDS_CTRL_EDIT, new CGXEditControl(this, GX_IDS_CTRL_EDIT));
  registerDefault(GX_IDS_CTRL_STATIC, new CGXStatic(this));
  registerDefault(GX_IDS_CTRL_HEADER, new CGXHeaderControl(this));
  registerDefault(GX_IDS_CTRL_CHECKBOX, new CGXCheckBox(this));
  registerDefault(GX_IDS_CTRL_PROGRESS, new CGXProgressCtrl(this));
  registerDefault(GX_IDS_CTRL_HOTSPOT, new CGXHotSpotEdit(this, GX_IDS_CTRL_HOTSPOT));
  if (!GetRegisteredControl(GX_IDS_CTRL_CBS_DROPDOWNLIST)) {
    auto* combo = new CGXComboBoxWnd(this);
    // Without a window handle the combo box is registered without being created.
    if (m_pGridWnd && m_pGridWnd->GetSafeHwnd()) {
      combo->Create(WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 0, 0), m_pGridWnd, GX_IDS_CTRL_CBS_DROPDOWNLIST);
    }
    RegisterControl(GX_IDS_CTRL_CBS_DROPDOWNLIST, combo);
  }
}

// ---- Rows and columns ----------------------------------------------------

ROWCOL CGXGridCore::GetRowCount() { return m_pParam ? m_pParam->GetData()->GetRowCount() : 0; }

ROWCOL CGXGridCore::GetColCount() { return m_pParam ? m_pParam->GetData()->GetColCount() : 0; }

BOOL CGXGridCore::SetRowCount(ROWCOL nRows, UINT flags) {
  if (!m_pParam) return FALSE;
  ROWCOL current = GetRowCount();
  // Shrinking drops any edit unsaved, since the cell may vanish; growing leaves the current cell
  // alone. The change is not recorded for undo.
  if (nRows < current) TransferCurrentCell(FALSE);
  if (!m_pParam->GetData()->StoreRowCount(nRows)) return FALSE;
  // Rows nRows+1..current went: 10 rows set to 7 reports rows 8..10.
  if (nRows < current) OnRowsRemoved(nRows + 1, current);
  InvalidateGrid(flags);
  return TRUE;
}

BOOL CGXGridCore::SetColCount(ROWCOL nCols, UINT flags) {
  if (!m_pParam) return FALSE;
  ROWCOL current = GetColCount();
  if (nCols < current) TransferCurrentCell(FALSE);
  if (!m_pParam->GetData()->StoreColCount(nCols)) return FALSE;
  if (nCols < current) OnColsRemoved(nCols + 1, current);
  InvalidateGrid(flags);
  return TRUE;
}

ROWCOL CGXGridCore::GetHeaderRows() const { return m_pParam ? m_pParam->m_nHeaderRows : 0; }

ROWCOL CGXGridCore::GetHeaderCols() const { return m_pParam ? m_pParam->m_nHeaderCols : 0; }

ROWCOL CGXGridCore::GetFrozenRows() const { return m_pParam ? m_pParam->m_nFrozenRows : 0; }

ROWCOL CGXGridCore::GetFrozenCols() const { return m_pParam ? m_pParam->m_nFrozenCols : 0; }

BOOL CGXGridCore::SetFrozenRows(ROWCOL nFrozenRows, ROWCOL nHeaderRows, UINT flags) {
  // Header rows are part of the frozen rows, so more headers than frozen rows is refused.
  if (!m_pParam || nHeaderRows > nFrozenRows) return FALSE;
  m_pParam->m_nFrozenRows = nFrozenRows;
  m_pParam->m_nHeaderRows = nHeaderRows;
  // The top row only moves down past the frozen rows: with 2 frozen rows it becomes at least 3. It
  // is not moved back when fewer rows are frozen.
  m_nTopRow = std::max(m_nTopRow, nFrozenRows + 1);
  InvalidateGrid(flags);
  return TRUE;
}

BOOL CGXGridCore::SetFrozenCols(ROWCOL nFrozenCols, ROWCOL nHeaderCols, UINT flags) {
  if (!m_pParam || nHeaderCols > nFrozenCols) return FALSE;
  m_pParam->m_nFrozenCols = nFrozenCols;
  m_pParam->m_nHeaderCols = nHeaderCols;
  m_nLeftCol = std::max(m_nLeftCol, nFrozenCols + 1);
  InvalidateGrid(flags);
  return TRUE;
}

BOOL CGXGridCore::InsertRows(ROWCOL nRow, ROWCOL nCount, UINT flags) {
  // A refused edit of the current cell cancels the insertion.
  if (!m_pParam || nCount == 0 || !TransferCurrentCell()) return FALSE;
  if (!m_pParam->GetData()->StoreInsertRows(nRow, nCount)) return FALSE;
  OnRowsInserted(nRow, nCount);
  // The recorded inverse detaches exactly the new rows: 3 rows inserted at 5 record rows 5..7.
  AddCommand(std::make_unique<DetachCommand>(GX_IDS_CMD_INSERTROWS, true, nRow, nRow + nCount - 1));
  InvalidateGrid(flags);
  return TRUE;
}

BOOL CGXGridCore::InsertCols(ROWCOL nCol, ROWCOL nCount, UINT flags) {
  if (!m_pParam || nCount == 0 || !TransferCurrentCell()) return FALSE;
  if (!m_pParam->GetData()->StoreInsertCols(nCol, nCount)) return FALSE;
  OnColsInserted(nCol, nCount);
  AddCommand(std::make_unique<DetachCommand>(GX_IDS_CMD_INSERTCOLS, false, nCol, nCol + nCount - 1));
  InvalidateGrid(flags);
  return TRUE;
}

BOOL CGXGridCore::RemoveRows(ROWCOL nFromRow, ROWCOL nToRow, UINT flags) {
  // Rows are numbered from 1 here and must lie within the row count.
  if (!m_pParam || nFromRow == 0 || nFromRow > nToRow || nToRow > GetRowCount()) return FALSE;
  // A current cell inside the removed rows loses its edit unsaved; elsewhere the edit is left as
  // it is.
  if (IsCurrentCell() && m_nCurrentRow >= nFromRow && m_nCurrentRow <= nToRow) TransferCurrentCell(FALSE);
  return RunCommand(DetachCommand(GX_IDS_CMD_REMOVEROWS, true, nFromRow, nToRow), flags);
}

BOOL CGXGridCore::RemoveCols(ROWCOL nFromCol, ROWCOL nToCol, UINT flags) {
  if (!m_pParam || nFromCol == 0 || nFromCol > nToCol || nToCol > GetColCount()) return FALSE;
  if (IsCurrentCell() && m_nCurrentCol >= nFromCol && m_nCurrentCol <= nToCol) TransferCurrentCell(FALSE);
  return RunCommand(DetachCommand(GX_IDS_CMD_REMOVECOLS, false, nFromCol, nToCol), flags);
}

// The command does the change itself and returns its inverse. A null inverse means it failed:
// nothing is recorded or redrawn.
BOOL CGXGridCore::RunCommand(CGXCommand&& command, UINT flags) {
  std::unique_ptr<CGXCommand> inverse = command.Execute(*this);
  if (!inverse) return FALSE;
  AddCommand(std::move(inverse));
  InvalidateGrid(flags);
  return TRUE;
}

void CGXGridCore::OnRowsInserted(ROWCOL nAt, ROWCOL nCount) {
  m_pParam->GetCoveredCellsList()->InsertRows(nAt, nCount);
  m_pParam->GetRangeList()->InsertRows(nAt, nCount);
  // A current cell at or below the insertion point follows its cell down by nCount.
  if (m_bHasCurrentCell && m_nCurrentRow >= nAt) MoveCurrentCellBinding(m_nCurrentRow + nCount, m_nCurrentCol);
}

void CGXGridCore::OnRowsRemoved(ROWCOL nFrom, ROWCOL nTo) {
  m_pParam->GetCoveredCellsList()->RemoveRows(nFrom, nTo);
  m_pParam->GetRangeList()->RemoveRows(nFrom, nTo);
  if (m_bHasCurrentCell) {
    // A current cell below the range moves up by the removed count: removing 3..5 with current row
    // 8 leaves it at 5. One inside the range is dropped.
    if (m_nCurrentRow > nTo) MoveCurrentCellBinding(m_nCurrentRow - (nTo - nFrom + 1), m_nCurrentCol);
    else if (m_nCurrentRow >= nFrom) ResetCurrentCell(FALSE);
  }
  // The top row is kept between the first scrolling row and the last row; the upper bound is
  // raised so the range stays valid when the grid has no scrolling rows.
  m_nTopRow = std::clamp<ROWCOL>(m_nTopRow, GetFrozenRows() + 1, std::max(GetRowCount(), GetFrozenRows() + 1));
}

void CGXGridCore::OnColsInserted(ROWCOL nAt, ROWCOL nCount) {
  m_pParam->GetCoveredCellsList()->InsertCols(nAt, nCount);
  m_pParam->GetRangeList()->InsertCols(nAt, nCount);
  if (m_bHasCurrentCell && m_nCurrentCol >= nAt) MoveCurrentCellBinding(m_nCurrentRow, m_nCurrentCol + nCount);
}

void CGXGridCore::OnColsRemoved(ROWCOL nFrom, ROWCOL nTo) {
  m_pParam->GetCoveredCellsList()->RemoveCols(nFrom, nTo);
  m_pParam->GetRangeList()->RemoveCols(nFrom, nTo);
  if (m_bHasCurrentCell) {
    if (m_nCurrentCol > nTo) MoveCurrentCellBinding(m_nCurrentRow, m_nCurrentCol - (nTo - nFrom + 1));
    else if (m_nCurrentCol >= nFrom) ResetCurrentCell(FALSE);
  }
  m_nLeftCol = std::clamp<ROWCOL>(m_nLeftCol, GetFrozenCols() + 1, std::max(GetColCount(), GetFrozenCols() + 1));
}

BOOL CGXGridCore::MoveRows(ROWCOL nFromRow, ROWCOL nToRow, ROWCOL nDestRow, UINT flags) {
  // Moving a block onto its own start would change nothing, so it is refused.
  if (!m_pParam || nFromRow > nToRow || nFromRow == nDestRow) return FALSE;
  TransferCurrentCell();
  return RunCommand(MoveCommand(GX_IDS_CMD_MOVEROWS, true, nFromRow, nToRow, nDestRow), flags);
}

BOOL CGXGridCore::MoveCols(ROWCOL nFromCol, ROWCOL nToCol, ROWCOL nDestCol, UINT flags) {
  if (!m_pParam || nFromCol > nToCol || nFromCol == nDestCol) return FALSE;
  TransferCurrentCell();
  return RunCommand(MoveCommand(GX_IDS_CMD_MOVECOLS, false, nFromCol, nToCol, nDestCol), flags);
}

// The flag is ignored; overrides add their own data after this succeeds.
BOOL CGXGridCore::StoreMoveRows(ROWCOL nFromRow, ROWCOL nToRow, ROWCOL nDestRow, BOOL) {
  return m_pParam && m_pParam->GetData()->StoreMoveRows(nFromRow, nToRow, nDestRow);
}

BOOL CGXGridCore::StoreMoveCols(ROWCOL nFromCol, ROWCOL nToCol, ROWCOL nDestCol, BOOL) {
  return m_pParam && m_pParam->GetData()->StoreMoveCols(nFromCol, nToCol, nDestCol);
}

BOOL CGXGridCore::StoreMoveDataRows(const CGXRange& sortRange, const CRowColArray& awRowIndex) {
  // Only the range's first row matters: the index array gives the new order from there.
  return m_pParam && m_pParam->GetData()->StoreMoveDataRows(sortRange.top, awRowIndex);
}

BOOL CGXGridCore::StoreMoveDataCols(const CGXRange& sortRange, const CRowColArray& awColIndex) {
  return m_pParam && m_pParam->GetData()->StoreMoveDataCols(sortRange.left, awColIndex);
}

// ---- Switches --------------------------------------------------------------

BOOL CGXGridCore::SetReadOnly(BOOL bReadOnly) { return m_pParam ? m_pParam->SetReadOnly(bReadOnly) : FALSE; }

BOOL CGXGridCore::IsReadOnly() const { return m_pParam && m_pParam->IsReadOnly(); }

BOOL CGXGridCore::LockUpdate(BOOL bLock) {
  // The previous state is returned so callers can restore nested locks.
  BOOL previous = m_bLockUpdate;
  m_bLockUpdate = bLock ? TRUE : FALSE;
  return previous;
}

// ---- Controls ----------------------------------------------------------------

void CGXGridCore::RegisterControl(WORD nID, CGXControl* pControl) {
  // A null control is ignored, so a slot never holds null because of this call.
  if (!pControl) return;
  auto& slot = m_controls[nID];
  // Registering the stored pointer again must not reset it, or the live control would be deleted.
  if (slot.get() == pControl) return;
  // The current cell's control is about to be deleted, so the current cell is dropped first rather
  // than left bound to it.
  if (slot && IsCurrentCell() && GetCurrentCellControl() == slot.get()) ResetCurrentCell(FALSE);
  slot.reset(pControl);
}

CGXControl* CGXGridCore::GetRegisteredControl(WORD nID) const {
  auto it = m_controls.find(nID);
  return it == m_controls.end() ? nullptr : it->second.get();
}

CGXControl* CGXGridCore::ControlFor(WORD nID) const {
  // Null only when neither the requested id nor the edit control is registered.
  if (CGXControl* control = GetRegisteredControl(nID)) return control;
  return GetRegisteredControl(GX_IDS_CTRL_EDIT);
}

CGXControl* CGXGridCore::GetControl(ROWCOL nRow, ROWCOL nCol) {
  return ControlFor(LookupStyleRowCol(nRow, nCol).GetControl());
}

CGXControl* CGXGridCore::GetCurrentCellControl() {
  return m_bHasCurrentCell ? GetControl(m_nCurrentRow, m_nCurrentCol) : nullptr;
}

// ---- Plug-ins ----------------------------------------------------------------

void CGXGridCore::AddPlugin(CGXPluginComponent* pPlugin) {
  // Duplicates are ignored, and plug-ins keep the order they were added in.
  if (pPlugin && std::find(m_plugins.begin(), m_plugins.end(), pPlugin) == m_plugins.end()) {
    m_plugins.push_back(pPlugin);
  }
}

void CGXGridCore::RemovePlugin(CGXPluginComponent* pPlugin) { std::erase(m_plugins, pPlugin); }

void CGXGridCore::EnableCellTips(BOOL bEnable, UINT nDelay) {
  m_bCellTips = bEnable;
  m_nCellTipDelay = nDelay;
}

// ---- Redrawing -----------------------------------------------------------------

void CGXGridCore::InvalidateGrid(UINT flags) {
  // Without a window handle there is nothing to invalidate. Locked drawing and GX_NOREDRAW
  // suppress it too.
  if (m_bLockUpdate || flags == GX_NOREDRAW || !m_pGridWnd || !m_pGridWnd->GetSafeHwnd()) return;
  m_pGridWnd->Invalidate(FALSE);
}

// An explicit Redraw paints even when asked for GX_NOREDRAW; only the lock stops it.
void CGXGridCore::Redraw(UINT flags) { InvalidateGrid(flags == GX_NOREDRAW ? GX_INVALIDATE : flags); }

// The whole window is invalidated whatever the range.
void CGXGridCore::RedrawRowCol(const CGXRange&, UINT flags) { InvalidateGrid(flags); }

// ---- Undo --------------------------------------------------------------------------

void CGXGridCore::AddCommand(std::unique_ptr<CGXCommand> pCmd) {
  // With undo off the command is dropped, and the redo list is kept.
  if (!pCmd || !m_pParam || !m_pParam->IsEnableUndo()) return;
  if (!m_transactions.empty()) {
    // Inside a transaction the command joins the innermost one and the lists stay untouched until
    // commit.
    m_transactions.back()->Add(std::move(pCmd));
    return;
  }
  auto& undo = m_pParam->GetUndoList();
  undo.push_back(std::move(pCmd));
  while (undo.size() > m_pParam->GetMaxUndo()) undo.pop_front();
  m_pParam->GetRedoList().clear();
}

BOOL CGXGridCore::CanUndo() const { return m_pParam && !m_pParam->GetUndoList().empty(); }

BOOL CGXGridCore::CanRedo() const { return m_pParam && !m_pParam->GetRedoList().empty(); }

BOOL CGXGridCore::RunCommandFrom(std::deque<std::unique_ptr<CGXCommand>>& from,
                                 std::deque<std::unique_ptr<CGXCommand>>& to) {
  if (!m_pParam || from.empty()) return FALSE;
  // A refused edit of the current cell stops the undo, and the command stays in its list.
  if (!TransferCurrentCell()) return FALSE;
  std::unique_ptr<CGXCommand> command = std::move(from.back());
  from.pop_back();
  // Undo is off while the command runs, so its own changes are not recorded and do not empty the
  // redo list; the earlier state is restored afterwards.
  BOOL undo = m_pParam->EnableUndo(FALSE);
  std::unique_ptr<CGXCommand> inverse = command->Execute(*this);
  m_pParam->EnableUndo(undo);
  // The command has already left its list, so a command that yields no inverse is gone from both.
  if (inverse) to.push_back(std::move(inverse));
  ClampToGrid();
  // The current cell is moved to the cell the command concerned.
  OnCellUndone(command->m_nRow, command->m_nCol, FALSE);
  InvalidateGrid(GX_INVALIDATE);
  return TRUE;
}

BOOL CGXGridCore::Undo() { return m_pParam && RunCommandFrom(m_pParam->GetUndoList(), m_pParam->GetRedoList()); }

BOOL CGXGridCore::Redo() { return m_pParam && RunCommandFrom(m_pParam->GetRedoList(), m_pParam->GetUndoList()); }

void CGXGridCore::OnCellUndone(ROWCOL nRow, ROWCOL nCol, BOOL) {
  // Only data cells get focus: header rows and columns, and cells beyond the grid, are skipped.
  if (nRow > GetHeaderRows() && nCol > GetHeaderCols() && nRow <= GetRowCount() && nCol <= GetColCount()) {
    SetCurrentCell(nRow, nCol);
  }
}

// Transactions nest, so each BeginTrans needs its own CommitTrans or Rollback.
void CGXGridCore::BeginTrans(UINT nNameId) { m_transactions.push_back(std::make_unique<CompositeCommand>(nNameId)); }

void CGXGridCore::CommitTrans() {
  if (m_transactions.empty()) return;
  std::unique_ptr<CompositeCommand> done = std::move(m_transactions.back());
  m_transactions.pop_back();
  // An empty transaction records nothing. A nested one is passed to AddCommand and so joins the
  // transaction around it.
  if (!done->Empty()) AddCommand(std::move(done));
}

void CGXGridCore::Rollback() {
  if (m_transactions.empty()) return;
  std::unique_ptr<CompositeCommand> done = std::move(m_transactions.back());
  m_transactions.pop_back();
  if (!m_pParam) return;
  BOOL undo = m_pParam->EnableUndo(FALSE);
  // The transaction holds the inverses of its changes; running them with undo off reverts the
  // changes, and nothing is recorded.
  done->Execute(*this);
  m_pParam->EnableUndo(undo);
  ClampToGrid();
  InvalidateGrid(GX_INVALIDATE);
}

void CGXGridCore::ClampToGrid() {
  ROWCOL rows = GetRowCount();
  ROWCOL cols = GetColCount();
  // A current cell beyond the new counts is dropped without storing, because its row or column no
  // longer exists.
  if (m_bHasCurrentCell && (m_nCurrentRow > rows || m_nCurrentCol > cols)) ResetCurrentCell(FALSE);
  m_nTopRow = std::clamp<ROWCOL>(m_nTopRow, GetFrozenRows() + 1, std::max(rows, GetFrozenRows() + 1));
  m_nLeftCol = std::clamp<ROWCOL>(m_nLeftCol, GetFrozenCols() + 1, std::max(cols, GetFrozenCols() + 1));
}
