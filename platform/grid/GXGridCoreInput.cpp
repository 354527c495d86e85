// Mouse and keyboard handling of the grid core.

#include <algorithm>

#include "platform/grid/CharText.h"
#include "platform/grid/GXGridCore.h"
#include "platform/grid/GXPluginComponent.h"
#include "platform/win32/InputState.h"
#include "platform/win32/Message.h"

namespace {

// GetKeyState sets the high bit, making the value negative, while the key is down, as of the
// message being handled.
bool KeyDown(int key) { return GetKeyState(key) < 0; }

}  // namespace

// ---- Mouse -----------------------------------------------------------------------

BOOL CGXGridCore::DoLButtonDown(UINT flags, CPoint point) {
  // Column and row border grabs are tried first, then a click handed to the current cell's
  // control, and selection last. Each path records in m_drag what the following mouse moves and
  // the button up will act on.
  ROWCOL row = 0, col = 0;
  int hit = HitTest(point, &row, &col);
  if (hit == GX_VERTLINE && OnTrackColWidth(col)) {
    // The start width and point let DoLButtonUp compute the new width from the distance the mouse
    // travelled.
    m_drag = DragState{DragKind::ColWidth, row, col, row, col, point, GetColWidth(col), FALSE};
    return TRUE;
  }
  if (hit == GX_HORZLINE && OnTrackRowHeight(row)) {
    m_drag = DragState{DragKind::RowHeight, row, col, row, col, point, GetRowHeight(row), FALSE};
    return TRUE;
  }
  // HitTest may have reported a border's index, so the cell under the point is found again.
  hit = CellAt(point, row, col);
  if (hit == GX_NOHIT) return FALSE;
  if (hit == GX_CELLHIT && IsCurrentCell(row, col)) {
    CGXControl* control = GetCurrentCellControl();
    if (control && control->LButtonDown(flags, point, GX_HITSTART)) {
      m_drag = DragState{DragKind::Control, row, col, row, col, point, 0, FALSE};
      return TRUE;
    }
  }
  // Taken before BeginSelectionDrag, which may move the current cell; a release on a cell that was
  // already current can then start editing.
  bool wasCurrent = IsCurrentCell(row, col) != FALSE;
  BeginSelectionDrag(row, col, flags, point);
  m_bClickOnCurrent = wasCurrent && hit == GX_CELLHIT;
  return TRUE;
}

// Where the clicked cell lies among the headers picks the action: a column header selects columns
// or starts a column move, a row header selects rows, the corner selects the table, and any other
// cell becomes current. Ctrl adds to the selection and Shift extends from the anchor, each only
// when that kind of selection is enabled.
void CGXGridCore::BeginSelectionDrag(ROWCOL nRow, ROWCOL nCol, UINT flags, CPoint point) {
  bool ctrl = (flags & MK_CONTROL) && m_pParam->IsEnableSelection(GX_SELMULTIPLE);
  bool shift = (flags & MK_SHIFT) && m_pParam->IsEnableSelection(GX_SELSHIFT);
  bool headerRow = nRow <= GetHeaderRows();
  bool headerCol = nCol <= GetHeaderCols();
  m_drag = DragState{DragKind::Select, nRow, nCol, nRow, nCol, point, 0, FALSE};
  if (headerRow && !headerCol) {
    CGXRangeList* list = m_pParam->GetRangeList();
    bool selected = false;
    // A column counts as selected when a whole-column range holds it; row 0 serves as the test
    // row.
    for (const CGXRange& range : *list) selected = selected || (range.IsCols() && range.IsCellInRange(0, nCol));
    if (selected && m_pParam->IsEnableMoveCols() && OnSelDragStart(nRow, nCol)) {
      m_drag.kind = DragKind::MoveCols;
      return;
    }
    if (!m_pParam->IsEnableSelection(GX_SELCOL)) return;
    // With Shift and anchor column 3, a click on column 7 selects columns 3 to 7 and the anchor
    // stays at 3. Without Shift, only column 7 is selected and it becomes the anchor.
    CGXRange cols = CGXRange().SetCols(shift ? std::min(m_nAnchorCol, nCol) : nCol,
                                       shift ? std::max(m_nAnchorCol, nCol) : nCol);
    if (!ctrl) list->RemoveAll();
    if (!shift) m_nAnchorCol = nCol;
    SelectRange(cols, TRUE, TRUE);
    return;
  }
  if (headerCol && !headerRow) {
    if (IsListBoxMode()) {
      PickRowByHeader(nRow, shift, ctrl);
      return;
    }
    if (!m_pParam->IsEnableSelection(GX_SELROW)) return;
    CGXRange rows = CGXRange().SetRows(shift ? std::min(m_nAnchorRow, nRow) : nRow,
                                       shift ? std::max(m_nAnchorRow, nRow) : nRow);
    if (!ctrl) m_pParam->GetRangeList()->RemoveAll();
    if (!shift) m_nAnchorRow = nRow;
    SelectRange(rows, TRUE, TRUE);
    return;
  }
  if (headerRow && headerCol) {
    if (m_pParam->IsEnableSelection(GX_SELTABLE)) {
      m_pParam->GetRangeList()->RemoveAll();
      SelectRange(CGXRange().SetTable(), TRUE, TRUE);
    }
    return;
  }
  // A veto from the override empties m_drag, so the following moves and the button up do nothing.
  if (!OnLButtonHitRowCol(nRow, nCol, nRow, nCol, point, flags, GX_HITSTART)) {
    m_drag = DragState();
    return;
  }
  if (IsListBoxMode()) {
    if (SetCurrentCell(nRow, nCol)) SelectListBoxRow(nRow, shift, ctrl);
    return;
  }
  // Shift-click replaces the last range with the rectangle from the anchor to the clicked cell.
  // The drag start moves to the anchor, so dragging on keeps extending from there.
  if (shift && m_bHasCurrentCell && m_pParam->IsEnableSelection(GX_SELCELL)) {
    CGXRangeList* list = m_pParam->GetRangeList();
    if (!list->IsEmpty()) list->RemoveTail();
    m_drag.startRow = m_nAnchorRow;
    m_drag.startCol = m_nAnchorCol;
    SelectRange(CGXRange(m_nAnchorRow, m_nAnchorCol, nRow, nCol), TRUE, TRUE);
    return;
  }
  // A plain click drops the selection, while Ctrl keeps it and adds the clicked cell. The anchor
  // moves only when the cell actually became current.
  if (!ctrl) ClearSelection(TRUE);
  if (!SetCurrentCell(nRow, nCol)) return;
  if (ctrl) SelectRange(CGXRange(nRow, nCol), TRUE, TRUE);
  m_nAnchorRow = nRow;
  m_nAnchorCol = nCol;
}

// Plugins hear of every move, with or without a drag. Size drags change nothing until the button
// is released, and a move within the last cell reached does no work.
BOOL CGXGridCore::DoMouseMove(UINT flags, CPoint point) {
  for (CGXPluginComponent* plugin : m_plugins) plugin->OnGridMouseMove(flags, point);
  if (m_drag.kind == DragKind::None) return FALSE;
  if (m_drag.kind == DragKind::Control) {
    if (CGXControl* control = GetCurrentCellControl()) control->MouseMove(flags, point, GX_HITMOVE);
    return TRUE;
  }
  if (m_drag.kind == DragKind::ColWidth || m_drag.kind == DragKind::RowHeight) return TRUE;
  ROWCOL row = 0, col = 0;
  if (CellAt(point, row, col) == GX_NOHIT || (row == m_drag.lastRow && col == m_drag.lastCol)) return TRUE;
  if (m_drag.kind == DragKind::MoveCols) {
    ROWCOL first = m_drag.startCol;
    // A refused target is stored as GX_INVALID, so the button up drops nothing there.
    m_drag.lastCol = OnSelDragMove(0, first, 0, col) ? col : GX_INVALID;
    m_drag.lastRow = row;
    return TRUE;
  }
  ContinueDrag(row, col, point, flags);
  return TRUE;
}

void CGXGridCore::OnGridMouseLeave() {
  for (CGXPluginComponent* plugin : m_plugins) plugin->OnGridMouseLeave();
  if (m_pTooltip) m_pTooltip->Pop();
}

// Drags begun in a header skip the override's veto. The new range replaces the one this drag keeps
// at the list's tail, so the selection follows the mouse instead of piling up ranges. In list-box
// mode the position is recorded but no range is built here.
void CGXGridCore::ContinueDrag(ROWCOL nRow, ROWCOL nCol, CPoint point, UINT flags) {
  bool headerRow = m_drag.startRow <= GetHeaderRows();
  bool headerCol = m_drag.startCol <= GetHeaderCols();
  if (!headerRow && !headerCol &&
      !OnLButtonHitRowCol(m_drag.startRow, m_drag.startCol, nRow, nCol, point, flags, GX_HITMOVE)) {
    return;
  }
  m_drag.lastRow = nRow;
  m_drag.lastCol = nCol;
  m_drag.moved = TRUE;
  if (IsListBoxMode()) return;
  CGXRange range;
  if (headerRow && !headerCol) {
    range.SetCols(std::min(m_drag.startCol, nCol), std::max(m_drag.startCol, nCol));
  } else if (headerCol && !headerRow) {
    range.SetRows(std::min(m_drag.startRow, nRow), std::max(m_drag.startRow, nRow));
  } else if (!headerRow && !headerCol && m_pParam->IsEnableSelection(GX_SELCELL)) {
    // The end cell is kept out of the headers: with one header row, dragging up to row 0 ends the
    // range at row 1.
    range.SetCells(m_drag.startRow, m_drag.startCol, std::max(nRow, GetHeaderRows() + 1),
                   std::max(nCol, GetHeaderCols() + 1));
  } else {
    return;
  }
  CGXRangeList* list = m_pParam->GetRangeList();
  if (!list->IsEmpty() && (list->GetTail().IsCellInRange(m_drag.startRow, m_drag.startCol) ||
                           (headerRow && list->GetTail().IsCols()) || (headerCol && list->GetTail().IsRows()))) {
    list->RemoveTail();
  }
  list->AddTail(range);
  InvalidateGrid(GX_INVALIDATE);
  OnChangedSelection(&range, TRUE, FALSE);
}

// m_drag is copied and cleared before any handler runs, so none of them sees a drag still in
// progress.
BOOL CGXGridCore::DoLButtonUp(UINT flags, CPoint point) {
  DragState drag = m_drag;
  m_drag = DragState();
  switch (drag.kind) {
    case DragKind::None: return FALSE;
    case DragKind::ColWidth:
      // The new size is the start size plus the travel: a column 80 wide, grabbed at x 200 and
      // released at x 230, becomes 110. SetColWidth stores a negative result as 0.
      TrackColWidth(drag.startCol, drag.startSize + point.x - drag.startPoint.x);
      return TRUE;
    case DragKind::RowHeight:
      if (OnTrackRowHeight(drag.startRow)) {
        SetRowHeight(drag.startRow, drag.startRow, drag.startSize + point.y - drag.startPoint.y);
      }
      return TRUE;
    case DragKind::MoveCols:
      if (drag.lastCol != GX_INVALID && drag.lastCol != drag.startCol) OnSelDragDrop(0, drag.startCol, 0, drag.lastCol);
      return TRUE;
    case DragKind::Control:
      if (CGXControl* control = GetCurrentCellControl()) control->LButtonUp(flags, point, GX_HITEND);
      return TRUE;
    default: break;
  }
  ROWCOL row = 0, col = 0;
  int hit = CellAt(point, row, col);
  bool headers = drag.startRow <= GetHeaderRows() || drag.startCol <= GetHeaderCols();
  // The override hears of the release for drags begun outside the headers, whether or not the
  // release counts as a click.
  if (!headers) OnLButtonHitRowCol(drag.startRow, drag.startCol, row, col, point, flags, GX_HITEND);
  // A selection drag counts as a click only when it is released on the cell it began on, without
  // having moved.
  if (hit == GX_NOHIT || row != drag.startRow || col != drag.startCol || drag.moved) return TRUE;
  if (hit == GX_CELLHIT && IsCurrentCell(row, col)) {
    CGXControl* control = GetCurrentCellControl();
    if (control && !control->IsActive()) control->LButtonUp(flags, point, GX_HITEND);
  }
  OnLButtonClickedRowCol(row, col, flags, point);
  // Editing starts on the release of a second click on a cell that was already current when
  // pressed, if the activation flags allow it.
  if (m_bClickOnCurrent && IsCurrentCell(row, col) &&
      (m_pParam->GetActivateCellFlags() & GX_CAFOCUS_CLICKONCELL)) {
    StartEditing();
  }
  m_bClickOnCurrent = FALSE;
  return TRUE;
}

// The grid's own handler, which sorts from a header, goes first. Only if it declines does the
// current cell's control get the double-click, and editing starts when the control ignores it too
// and the flags allow it.
BOOL CGXGridCore::DoLButtonDblClk(UINT flags, CPoint point) {
  ROWCOL row = 0, col = 0;
  int hit = CellAt(point, row, col);
  if (hit == GX_NOHIT) return FALSE;
  BOOL handled = OnLButtonDblClkRowCol(row, col, flags, point);
  if (!handled && hit == GX_CELLHIT && IsCurrentCell(row, col)) {
    CGXControl* control = GetCurrentCellControl();
    if (control && !control->LButtonDblClk(flags, point) &&
        (m_pParam->GetActivateCellFlags() & GX_CAFOCUS_DBLCLICKONCELL)) {
      StartEditing();
    }
  }
  return TRUE;
}

BOOL CGXGridCore::DoRButtonDown(UINT, CPoint point) {
  ROWCOL row = 0, col = 0;
  int hit = CellAt(point, row, col);
  if (hit == GX_NOHIT) return FALSE;
  // Right clicks in header rows leave the current cell alone.
  if (row > GetHeaderRows()) MakeRowCurrentForMenu(row, col);
  return TRUE;
}

void CGXGridCore::PickRowByHeader(ROWCOL nRow, BOOL bExtend, BOOL bToggle) {
  if (SetCurrentCell(nRow, GetHeaderCols())) SelectListBoxRow(nRow, bExtend, bToggle);
}

void CGXGridCore::MakeRowCurrentForMenu(ROWCOL nRow, ROWCOL nCol) {
  // The context menu speaks of the row clicked: a row other than the
  // current one becomes current first, as a left click makes it; a click
  // inside the selection keeps the selection for the menu's commands. In
  // whole-row mode a click on a row's header picks that row, as a left
  // click there does, so that the menu's Delete takes it.
  if (IsListBoxMode() && nCol <= GetHeaderCols()) {
    PickRowByHeader(nRow, FALSE, FALSE);
    return;
  }
  if (m_bHasCurrentCell && nRow == m_nCurrentRow) return;
  // The clicked column is used unless it is a header column; then the current column is used, or
  // the first non-header column when there is no current cell. With one header column, a click on
  // the row header while column 5 is current uses column 5.
  ROWCOL col = nCol > GetHeaderCols() ? nCol : (m_bHasCurrentCell ? m_nCurrentCol : GetHeaderCols() + 1);
  if (m_pParam->GetRangeList()->IsCellInList(nRow, col)) return;
  if (!IsListBoxMode()) ClearSelection(TRUE);
  if (!SetCurrentCell(nRow, col)) return;
  if (IsListBoxMode()) SelectListBoxRow(nRow, FALSE, FALSE);
  m_nAnchorRow = nRow;
  m_nAnchorCol = col;
}

BOOL CGXGridCore::DoRButtonUp(UINT flags, CPoint point) {
  ROWCOL row = 0, col = 0;
  if (CellAt(point, row, col) == GX_NOHIT) return FALSE;
  OnRButtonClickedRowCol(row, col, flags, point);
  return TRUE;
}

BOOL CGXGridCore::DoRButtonDblClk(UINT flags, CPoint point) {
  ROWCOL row = 0, col = 0;
  if (CellAt(point, row, col) == GX_NOHIT) return FALSE;
  OnRButtonDblClkRowCol(row, col, flags, point);
  return TRUE;
}

BOOL CGXGridCore::OnLButtonHitRowCol(ROWCOL, ROWCOL, ROWCOL, ROWCOL, CPoint, UINT, WORD) { return TRUE; }

BOOL CGXGridCore::OnLButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint) { return FALSE; }

BOOL CGXGridCore::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint) { return FALSE; }

BOOL CGXGridCore::OnRButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) { return FALSE; }

BOOL CGXGridCore::OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT, CPoint) {
  // Sorting happens only when it is enabled, and only for a double-click in a header row over a
  // non-header column.
  if (!m_pParam || !m_pParam->GetSortRowsOnDblClk() || nRow > GetHeaderRows() || nCol <= GetHeaderCols()) {
    return FALSE;
  }
  // Repeated double-clicks on the same column alternate: column 3 sorts ascending, then
  // descending, then ascending again; column 4 after that starts ascending.
  CGXSortInfo::SortOrder order = nCol == m_nDblClkSortCol && m_dblClkSortOrder == CGXSortInfo::ascending
                                     ? CGXSortInfo::descending
                                     : CGXSortInfo::ascending;
  CGXSortInfoArray keys;
  keys.Add(CGXSortInfo(nCol, CGXSortInfo::autodetect, order));
  SortRows(CGXRange().SetTable(), keys);
  m_nDblClkSortCol = nCol;
  m_dblClkSortOrder = order;
  return TRUE;
}

BOOL CGXGridCore::OnClickedButtonRowCol(ROWCOL, ROWCOL) { return TRUE; }

BOOL CGXGridCore::OnSelDragStart(ROWCOL, ROWCOL) { return m_pParam && m_pParam->IsEnableMoveCols(); }

BOOL CGXGridCore::OnSelDragMove(ROWCOL, ROWCOL, ROWCOL, ROWCOL) { return TRUE; }

// Only the selected column block holding the dragged column moves, and a drop inside that block is
// refused. Moving right, dest is shifted back by the block's width less one: block 2 to 4 dropped
// on 8 gives dest 6 and selects 6 to 8; dropped on 1 it gives dest 1 and selects 1 to 3.
BOOL CGXGridCore::OnSelDragDrop(ROWCOL, ROWCOL nFirstCol, ROWCOL, ROWCOL nDropCol) {
  CRowColArray starts, ends;
  GetSelectedCols(starts, ends, TRUE, FALSE);
  for (INT_PTR i = 0; i < starts.GetSize(); ++i) {
    if (nFirstCol < starts[i] || nFirstCol > ends[i]) continue;
    ROWCOL from = starts[i];
    ROWCOL to = ends[i];
    if (nDropCol >= from && nDropCol <= to) return FALSE;
    ROWCOL dest = nDropCol < from ? nDropCol : nDropCol - (to - from);
    if (!MoveCols(from, to, dest)) return FALSE;
    m_pParam->GetRangeList()->RemoveAll();
    SelectRange(CGXRange().SetCols(dest, dest + (to - from)), TRUE, TRUE);
    return TRUE;
  }
  return FALSE;
}

// ---- Keys -------------------------------------------------------------------------------

BOOL CGXGridCore::ProcessKeys(CWnd*, UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags) {
  // The current cell's control sees the keys first, edited or not: a
  // drop-down opens on Alt+Down, a check box toggles on the space bar.
  CGXControl* control = IsCurrentCell() ? GetCurrentCellControl() : nullptr;
  // System key presses reach only the control, never the grid's own handling, and key releases
  // reach only the grid.
  switch (nMessage) {
    case WM_KEYDOWN:
      if (control && control->KeyPressed(nMessage, nChar, nRepCnt, flags)) return TRUE;
      return OnGridKeyDown(nChar, nRepCnt, flags);
    case WM_SYSKEYDOWN: return control && control->KeyPressed(nMessage, nChar, nRepCnt, flags);
    case WM_KEYUP: return OnGridKeyUp(nChar, nRepCnt, flags);
    case WM_CHAR:
      if (control && control->KeyPressed(nMessage, nChar, nRepCnt, flags)) return TRUE;
      return OnGridChar(nChar, nRepCnt, flags);
    default: return FALSE;
  }
}

BOOL CGXGridCore::MoveByKey(GXDirectionType direction, BOOL bShift) {
  return KeyMove(bShift, [this, direction] { return MoveCurrentCell(direction); });
}

BOOL CGXGridCore::MoveByKeyTo(ROWCOL nRow, ROWCOL nCol, BOOL bShift) {
  return KeyMove(bShift, [this, nRow, nCol] { return SetCurrentCell(nRow, nCol); });
}

// A failed commit of the edited cell consumes the key and leaves the cell where it is. With no
// current cell the anchor is reset to 0, and an extending move then sets it to the new current
// cell. Returns TRUE whatever the move did, so the key counts as handled.
BOOL CGXGridCore::KeyMove(BOOL bShift, const std::function<BOOL()>& move) {
  if (IsActiveCurrentCell() && !TransferCurrentCell()) return TRUE;
  bool extend = bShift && m_pParam->IsEnableSelection(GX_SELKEYBOARD);
  if (!extend && !IsListBoxMode()) ClearSelection(TRUE);
  if (!m_bHasCurrentCell) {
    m_nAnchorRow = 0;
    m_nAnchorCol = 0;
  }
  if (!move()) return TRUE;
  if (IsListBoxMode()) {
    SelectListBoxRow(m_nCurrentRow, extend, FALSE);
  } else if (extend) {
    CGXRangeList* list = m_pParam->GetRangeList();
    if (m_nAnchorRow == 0) {
      m_nAnchorRow = m_nCurrentRow;
      m_nAnchorCol = m_nCurrentCol;
    }
    list->RemoveAll();
    // The selection is replaced by a single range: anchor (2,2) with the current cell moved to
    // (5,4) gives cells (2,2) to (5,4).
    CGXRange range(m_nAnchorRow, m_nAnchorCol, m_nCurrentRow, m_nCurrentCol);
    // From a row picked by its header the keys pick whole rows, as a
    // Shift-click on another header does, not the header cells alone.
    if (m_nAnchorCol <= GetHeaderCols() && m_nAnchorRow > GetHeaderRows())
      range.SetRows(std::min(m_nAnchorRow, m_nCurrentRow), std::max(m_nAnchorRow, m_nCurrentRow));
    list->AddTail(range);
    InvalidateGrid(GX_INVALIDATE);
    OnChangedSelection(&range, FALSE, TRUE);
  } else {
    m_nAnchorRow = m_nCurrentRow;
    m_nAnchorCol = m_nCurrentCol;
  }
  return TRUE;
}

// Shift and Ctrl are read from the keyboard state, not from the flags. Tab never extends the
// selection.
BOOL CGXGridCore::OnGridKeyDown(UINT nChar, UINT, UINT) {
  if (!m_pParam) return FALSE;
  BOOL shift = KeyDown(VK_SHIFT);
  BOOL ctrl = KeyDown(VK_CONTROL);
  switch (nChar) {
    case VK_UP: return MoveByKey(GX_UP, shift);
    case VK_DOWN: return MoveByKey(GX_DOWN, shift);
    case VK_LEFT: return MoveByKey(GX_LEFT, shift);
    case VK_RIGHT: return MoveByKey(GX_RIGHT, shift);
    case VK_PRIOR: return MoveByKey(GX_PGUP, shift);
    case VK_NEXT: return MoveByKey(GX_PGDOWN, shift);
    case VK_HOME: return MoveByKey(ctrl ? GX_TOP : GX_MOSTLEFT, shift);
    case VK_END: return MoveByKey(ctrl ? GX_BOTTOM : GX_MOSTRIGHT, shift);
    case VK_TAB: return MoveByKey(shift ? GX_LEFT : GX_RIGHT, FALSE);
    case VK_RETURN:
      // Enter while editing commits, and in spreadsheet mode it then moves down. Otherwise Enter
      // starts editing, as F2 does.
      if (IsActiveCurrentCell()) {
        if (!TransferCurrentCell()) return TRUE;
        return m_pParam->GetSpreadsheetCurrentCell() ? MoveByKey(GX_DOWN, FALSE) : TRUE;
      }
      return StartEditing();
    case VK_F2: return StartEditing();
    case VK_ESCAPE:
      // Escape is left unhandled unless a cell is being edited.
      if (!IsActiveCurrentCell()) return FALSE;
      TransferCurrentCell(FALSE);
      return TRUE;
    case VK_DELETE: {
      if (IsActiveCurrentCell() || !CanClear()) return FALSE;
      // Rows chosen by their headers leave no current cell behind: the key
      // is then offered for the selection's first cell, so that a grid whose
      // Delete takes rows (not cells) hears of it.
      CGXRange target(m_nCurrentRow, m_nCurrentCol);
      if (!m_bHasCurrentCell) {
        target = corvant::grid::CellsOf(m_pParam->GetRangeList()->GetAt(0), GetHeaderRows() + 1, GetHeaderCols() + 1,
                                        GetRowCount(), GetColCount());
      }
      // The override can refuse the delete; Clear is then not called and the key goes unhandled.
      if (!target.IsValid() || !OnDeleteCell(target.top, target.left)) return FALSE;
      Clear(FALSE);
      return TRUE;
    }
    default: return FALSE;
  }
}

BOOL CGXGridCore::OnGridKeyUp(UINT, UINT, UINT) { return FALSE; }

BOOL CGXGridCore::OnGridChar(UINT nChar, UINT, UINT) {
  // Control characters below 0x20, Ctrl combinations and typing while a cell is already being
  // edited start no editing. Any other character opens the editor with that character's text.
  if (nChar < 0x20 || KeyDown(VK_CONTROL) || IsActiveCurrentCell()) return FALSE;
  return StartEditing(corvant::grid::CharText(nChar));
}

void CGXGridCore::OnActivateGrid(BOOL bActivate) {
  // Deactivation calls TransferCurrentCell, as a key move does before moving.
  if (!bActivate) TransferCurrentCell();
}
