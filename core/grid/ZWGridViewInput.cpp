// How the framework grid view meets the user: whole-row selection, the
// mouse and key handling that keeps the current cell and the selection in
// the data rows, and the common context menu.

#include "core/grid/ZWGridView.h"

#include "platform/mfc/Document.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/WinThread.h"
#include "platform/win32/InputState.h"
#include "platform/win32/Message.h"

namespace {

// Menu texts are copied up to this length.
const int kMenuTextLimit = 1024;
// Current-cell flags when the current cell is set again after a Ctrl-click.
const UINT kReselectFlags = 10;

bool KeyDown(int key) { return GetKeyState(key) < 0; }

// Appends copies of the source's items; sub-menus are copied too, so that
// each menu owns what it holds.
void CopyMenuItems(CMenu& target, const CMenu& source) {
  const UINT count = source.GetMenuItemCount();
  for (UINT i = 0; i < count; ++i) {
    const int position = static_cast<int>(i);
    CString text;
    source.GetMenuString(i, text, MF_BYPOSITION);
    if (text.GetLength() > kMenuTextLimit) text = text.Left(kMenuTextLimit);
    if (source.GetMenuState(i, MF_BYPOSITION) & MF_POPUP) {
      CMenu copy;
      copy.CreatePopupMenu();
      if (CMenu* sub = source.GetSubMenu(position)) CopyMenuItems(copy, *sub);
      target.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(copy.Detach()), text);
      continue;
    }
    const UINT id = source.GetMenuItemID(position);
    if (id == 0) target.AppendMenu(MF_SEPARATOR);
    else if (!text.IsEmpty()) target.AppendMenu(MF_STRING, id, text);
  }
}

}  // namespace

// ---- Whole-row selection -----------------------------------------------------------

BOOL CZWGridView::SetListBoxMode(BOOL bOn) {
  CGXGridParam* param = GetParam();
  if (!param) return FALSE;
  const WORD mode = param->GetSpecialMode();
  if (bOn) {
    if (mode & GX_MODELBOX_SS) return FALSE;
    param->SetSpecialMode(GX_MODELBOX_SS);
    return TRUE;
  }
  if (!(mode & GX_MODELBOX_MASK)) return FALSE;
  param->SetSpecialMode(0);
  return TRUE;
}

void CZWGridView::EnableRowSelection(BOOL bEnable) {
  m_bRowSelection = bEnable != FALSE;
  SetListBoxMode(bEnable);
}

void CZWGridView::SwitchRowSelectionByKey(BOOL bShift) {
  if (m_bRowSelection) SetListBoxMode(!(bShift && GetParam()->IsEnableSelection(GX_SELKEYBOARD)));
}

// ---- Mouse ---------------------------------------------------------------------------

ROWCOL CZWGridView::LastClickableRow() const {
  return static_cast<ROWCOL>(HasInstructions() ? m_nInstructionsRow : m_nDataRowCount);
}

BOOL CZWGridView::DoLButtonDown(UINT flags, CPoint point) {
  ROWCOL row = 0, col = 0;
  const int hit = GetParam() ? HitTest(point, &row, &col) : GX_NOHIT;
  if (hit != GX_NOHIT && row > LastClickableRow()) return TRUE;
  if (m_bRowSelection && (hit == GX_HEADERHIT || hit == GX_CELLHIT)) {
    const bool rowHeader = col <= GetHeaderCols() && row > GetHeaderRows();
    if (rowHeader) {
      const bool shiftClick = (flags & MK_SHIFT) && GetParam()->IsEnableSelection(GX_SELSHIFT);
      const bool ctrlClick = (flags & MK_CONTROL) && GetParam()->IsEnableSelection(GX_SELMULTIPLE);
      ROWCOL currentRow = 0, currentCol = 0;
      if (!(flags & (MK_SHIFT | MK_CONTROL))) {
        SetListBoxMode(TRUE);
      } else if ((shiftClick || ctrlClick) && GetCurrentCell(currentRow, currentCol)) {
        // Leaving whole-row mode with Ctrl adds the clicked row to the rows
        // picked: the current row stays picked when its header picked it,
        // and is no longer shown whole (all of it) when the keys or a click
        // in a cell only showed it so.
        const bool shownOnly = IsRowShownWholeOnly();
        if (SetListBoxMode(FALSE) && (flags & MK_CONTROL) && shownOnly) {
          SelectRange(CGXRange().SetRows(currentRow), FALSE);
          SetCurrentCell(currentRow, currentCol, kReselectFlags);
        }
      }
    } else if (hit == GX_CELLHIT) {
      SetListBoxMode(FALSE);
    }
  }
  // The instructions row spans the columns and shows none of their borders:
  // a press where one lies hidden is a click on the row, not a width drag.
  m_bPressOnInstructions = HasInstructions() && hit == GX_VERTLINE && row == static_cast<ROWCOL>(m_nInstructionsRow);
  const BOOL handled = CGXGridView::DoLButtonDown(flags, point);
  m_bPressOnInstructions = false;
  return handled;
}

BOOL CZWGridView::CanSelectCurrentCell(BOOL bSelect, ROWCOL dwSelectRow, ROWCOL dwSelectCol, ROWCOL dwOldRow,
                                       ROWCOL dwOldCol) {
  if (dwSelectRow > static_cast<ROWCOL>(m_nDataRowCount)) return FALSE;
  return CGXGridView::CanSelectCurrentCell(bSelect, dwSelectRow, dwSelectCol, dwOldRow, dwOldCol);
}

void CZWGridView::DrawInvertCell(CDC* pDC, ROWCOL nRow, ROWCOL nCol, CRect rectItem) {
  if (nRow > static_cast<ROWCOL>(m_nDataRowCount)) return;
  // A status flag keeps its colour in a selected row: inverted, a red flag
  // reads as cyan and a green one as magenta.
  if (static_cast<int>(nCol) == FindStatusTipColumn()) return;
  CGXGridView::DrawInvertCell(pDC, nRow, nCol, rectItem);
}

BOOL CZWGridView::GetInvertStateRowCol(ROWCOL nRow, ROWCOL nCol, const CGXRangeList* pSelList) {
  return nRow > GetHeaderRows() && CGXGridView::GetInvertStateRowCol(nRow, nCol, pSelList);
}

BOOL CZWGridView::OnLButtonHitRowCol(ROWCOL nHitRow, ROWCOL nHitCol, ROWCOL nDragRow, ROWCOL nDragCol,
                                     CPoint point, UINT flags, WORD nHitState) {
  if (nDragRow != nHitRow && nDragRow > static_cast<ROWCOL>(m_nDataRowCount)) return FALSE;
  const bool toOtherCell = nDragRow != nHitRow || nDragCol != nHitCol;
  if (m_bRowSelection && toOtherCell && GetParam()->IsEnableSelection(GX_SELSHIFT)) SetListBoxMode(FALSE);
  return CGXGridView::OnLButtonHitRowCol(nHitRow, nHitCol, nDragRow, nDragCol, point, flags, nHitState);
}

BOOL CZWGridView::OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) {
  BOOL result = CGXGridView::OnLButtonClickedRowCol(nRow, nCol, nFlags, pt);
  if (HasInstructions() && nRow == static_cast<ROWCOL>(m_nInstructionsRow)) return OnInstructionsRowClick(nRow, nCol);
  const int statusColumn = FindStatusTipColumn();
  if (statusColumn >= 0 && nCol == static_cast<ROWCOL>(statusColumn)) return ShowCellToolTip(nRow, nCol);
  return result;
}

BOOL CZWGridView::OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) {
  if (ShowContextMenu(nullptr, pt.x, pt.y, 0)) return TRUE;
  return CGXGridView::OnRButtonClickedRowCol(nRow, nCol, nFlags, pt);
}

BOOL CZWGridView::OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) {
  // Any header row sorts as the column titles do.
  BOOL handled = CGXGridView::OnLButtonDblClkRowCol(nRow <= GetHeaderRows() ? 0 : nRow, nCol, nFlags, pt);
  if (handled) m_nLastSortCol = static_cast<int>(nCol);
  return handled;
}

BOOL CZWGridView::OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) {
  SetModified(TRUE);
  return CGXGridView::OnClickedButtonRowCol(nRow, nCol);
}

void CZWGridView::OnModifyCell(ROWCOL nRow, ROWCOL nCol) {
  // The profile counts as changed from the first key of an edit on; what
  // it was before is kept for an edit that is dropped.
  if (!m_bEditMarkedModified) {
    CDocument* document = GetDocument();
    m_bModifiedBeforeEdit = document && document->IsModified();
    m_bEditMarkedModified = true;
  }
  SetModified(TRUE);
  CGXGridView::OnModifyCell(nRow, nCol);
}

BOOL CZWGridView::OnEndEditing(ROWCOL nRow, ROWCOL nCol) {
  m_bEditMarkedModified = false;
  return CGXGridView::OnEndEditing(nRow, nCol);
}

void CZWGridView::OnCanceledEditing(ROWCOL nRow, ROWCOL nCol) {
  // An edit dropped (Escape, or a text the cell refused) changed nothing:
  // the profile is as changed as it was before it.
  if (m_bEditMarkedModified) SetModified(m_bModifiedBeforeEdit);
  m_bEditMarkedModified = false;
  CGXGridView::OnCanceledEditing(nRow, nCol);
}

BOOL CZWGridView::OnStartEditing(ROWCOL nRow, ROWCOL nCol) {
  if (LookupStyleRowCol(nRow, nCol).GetReadOnly()) return FALSE;
  return CGXGridView::OnStartEditing(nRow, nCol);
}

// ---- Keys ---------------------------------------------------------------------------------

BOOL CZWGridView::OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!GetParam()) return FALSE;
  const BOOL ctrl = KeyDown(VK_CONTROL);
  const BOOL shift = KeyDown(VK_SHIFT);
  ROWCOL row = 0, col = 0;
  switch (nChar) {
    case VK_TAB:
      if (m_bRowSelection) SetListBoxMode(TRUE);
      break;
    case VK_PRIOR:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
      SwitchRowSelectionByKey(shift);
      break;
    case VK_DOWN:
    case VK_NEXT: {
      SwitchRowSelectionByKey(shift);
      if (!GetCurrentCell(row, col)) break;
      // Down moves one row, PageDown and Ctrl+Down to the last data row;
      // neither ever leaves the data rows.
      const ROWCOL lastData = static_cast<ROWCOL>(m_nDataRowCount);
      if (row < lastData) MoveByKeyTo(nChar == VK_DOWN && !ctrl ? row + 1 : lastData, col, shift);
      return TRUE;
    }
    case VK_DELETE:
      if (shift) {
        if (CanCut()) Cut();
        return TRUE;
      }
      if (IsActiveCurrentCell()) break;
      // Selected rows go whatever the current cell's control would say to
      // clearing it: a row selected by its header keeps the current cell
      // where it was, maybe in a column no one may clear.
      if (CanDeleteSelectedRows() ||
          (GetCurrentCell(row, col) && CanClear() && OnDeleteCell(row, col))) {
        OnEditClear();
        return TRUE;
      }
      break;
    default:
      break;
  }
  return CGXGridView::OnGridKeyDown(nChar, nRepCnt, nFlags);
}

// ---- Context menu ---------------------------------------------------------------------------

CMenu* CZWGridView::LoadCommonPopup(CMenu& resource) {
  return resource.LoadMenu(kContextMenuId) ? resource.GetSubMenu(0) : nullptr;
}

BOOL CZWGridView::ShowContextMenu(CMenu* pMenu, int x, int y, UINT nMode) {
  CMenu resource;
  CMenu* common = LoadCommonPopup(resource);
  CMenu* shown = nullptr;
  switch (nMode) {
    case 0: shown = common; break;
    case 1:
      AppendMenuItems(common, pMenu);
      shown = common;
      break;
    case 2:
      AppendMenuItems(pMenu, common);
      shown = pMenu;
      break;
    case 3: shown = pMenu; break;
    default: break;
  }
  if (!shown) return FALSE;
  POINT at{x, y};
  if (GetSafeHwnd()) ClientToScreen(&at);
  shown->TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, AfxGetMainWnd());
  return TRUE;
}

void CZWGridView::AppendMenuItems(CMenu* pTarget, CMenu* pSource) {
  if (!pTarget || !pSource || !pTarget->GetSafeHmenu() || !pSource->GetSafeHmenu()) return;
  if (pSource->GetMenuItemCount() > 0) pTarget->AppendMenu(MF_SEPARATOR);
  CopyMenuItems(*pTarget, *pSource);
}
