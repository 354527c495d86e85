/*
 * Runs one two-column derate grid laid out as row 0 for the headers, rows 1..n for data, row n+1
 * for instructions and then kSpareRows shaded spare rows. SetDataRowCount sets the row count and
 * restyles every row, so each call that adds or removes rows ends there. User actions such as
 * validating, changing, entering, deleting, clicking the instructions row and double-clicking a
 * header are forwarded to the DerateGridOwner, which holds the file's contents. Each write lifts
 * the grid's read-only lock and restores it afterwards. m_bModifying keeps changes made while a
 * change is being handled from reaching the owner again.
 */
#include "smoke/editor/DerateGridWnd.h"

#include <algorithm>

#include "messages/CatalogMessageBox.h"
#include "messages/CatalogPrefixes.h"
#include "platform/grid/GXSortInfo.h"
#include "platform/win32/InputState.h"
#include "platform/mfc/ComboBox.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kInstructionsBack = RGB(255, 251, 240);
constexpr COLORREF kSpareBack = RGB(230, 230, 230);
constexpr int kSparePattern = 26;
constexpr int kColumns = 2;
// The room the grid's frame and bar leave beside the last column.
constexpr int kLastColumnMargin = 18;
// The row headers show nothing but take the clicks that select rows.
constexpr int kRowHeaderWidth = 16;
// The first column gives up room for the second down to this.
constexpr int kFewestFirstWidth = 40;
constexpr UINT kCtrlX = 24;
// "The derate editor takes no pasted text: ..."
constexpr unsigned long kNoPasteMessage = 2090;
constexpr const char* kInstructionsTip = "Instructions";

}  // namespace

// Must run before the row methods, as it fixes the owner, each column's cell control and the
// instructions text that StyleRows uses. Undo is switched off, columns can be dragged but rows
// cannot, and the first column title decides IsTypeGrid.
void CDerateGridWnd::Setup(DerateGridOwner* pOwner, const char* firstTitle, const char* secondTitle, int firstWidth,
                           WORD firstControl, WORD secondControl, const char* instructions) {
  m_pOwner = pOwner;
  m_controls[0] = firstControl;
  m_controls[1] = secondControl;
  m_nFirstWidth = firstWidth;
  m_strInstructions = instructions;
  CGXGridParam* param = GetParam();
  param->EnableUndo(FALSE);
  param->EnableTrackColWidth(GX_TRACK_INDIVIDUAL);
  param->EnableTrackRowHeight(GX_TRACK_NONE);
  param->SetSpreadsheetCurrentCell(TRUE);
  // As in a spreadsheet: a click picks a cell and typing replaces its text;
  // a double-click or F2 edits the text in place.
  param->SetActivateCellFlags(GX_CAFOCUS_DBLCLICKONCELL);
  param->EnableMoveCols(TRUE);
  param->EnableMoveRows(FALSE);
  param->GetProperties()->SetDisplayHorzLines(FALSE);
  param->GetProperties()->SetDisplayVertLines(FALSE);
  // The lock is saved and put back, so the caller's read-only setting survives the header writes.
  const BOOL lock = param->SetLockReadOnly(FALSE);
  SetColCount(kColumns);
  SetValueRange(CGXRange(0, 1), firstTitle);
  SetValueRange(CGXRange(0, 2), secondTitle);
  SetStyleRange(CGXRange().SetRows(0), CGXStyle().SetEnabled(FALSE));
  SetColWidth(0, 0, kRowHeaderWidth);
  SetColWidth(1, 1, firstWidth);
  param->SetLockReadOnly(lock);
  // Zero data rows still builds the instructions row 1 and spare rows 2 to 16.
  SetDataRowCount(0);
  // Takes effect only once the window exists, so FitColumnsToData or a later call widens the
  // column again.
  WidenLastColumn();
}

// True only when Setup was given kTypeGridTitle as the first column's title.
BOOL CDerateGridWnd::IsTypeGrid() { return GetParam() && GetValueRowCol(0, 1) == kTypeGridTitle; }

// Example: n = 3 gives 19 rows, with rows 1-3 for data, row 4 for instructions and rows 5-19 as
// spares. A negative n is treated as 0.
void CDerateGridWnd::SetDataRowCount(int n) {
  if (!GetParam()) return;
  const BOOL lock = GetParam()->SetLockReadOnly(FALSE);
  const BOOL update = LockUpdate(TRUE);
  // The old instructions row stops covering its row before the rows change.
  SetCoveredCellsRowCol(InstructionsRow(), 1, InstructionsRow(), 1, GX_NOREDRAW);
  m_nDataRows = std::max(n, 0);
  SetRowCount(static_cast<ROWCOL>(m_nDataRows + 1 + kSpareRows), GX_NOREDRAW);
  // Every row is restyled, because the instructions row and the data/spare boundary may have
  // moved.
  StyleRows(1, GetRowCount());
  LockUpdate(update);
  GetParam()->SetLockReadOnly(lock);
  Redraw(GX_INVALIDATE);
}

// Always returns the row after the old last data row, even when n is 0 or negative and nothing is
// added.
int CDerateGridWnd::AddRows(int n) {
  const int first = m_nDataRows + 1;
  if (n <= 0 || !GetParam()) return first;
  const BOOL lock = GetParam()->SetLockReadOnly(FALSE);
  // The instructions and spare rows that become data rows lose their values.
  SetStyleRange(CGXRange(InstructionsRow(), 1, InstructionsRow() + static_cast<ROWCOL>(n) - 1, kColumns),
                CGXStyle().SetValue(""), gxOverride, GX_NOREDRAW);
  GetParam()->SetLockReadOnly(lock);
  SetDataRowCount(m_nDataRows + n);
  return first;
}

void CDerateGridWnd::RemoveDataRows(std::vector<int> rows) {
  // The vector is taken by value and cleaned here: rows outside 1..m_nDataRows are dropped, and
  // duplicates are removed after sorting.
  std::erase_if(rows, [&](int row) { return row < 1 || row > m_nDataRows; });
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  if (!GetParam() || rows.empty()) return;
  const BOOL lock = GetParam()->SetLockReadOnly(FALSE);
  ResetCurrentCell(FALSE);
  // The instructions span is undone before rows shift, as in SetDataRowCount.
  SetCoveredCellsRowCol(InstructionsRow(), 1, InstructionsRow(), 1, GX_NOREDRAW);
  // From the last up, so that each row is still where it was picked.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    RemoveRows(static_cast<ROWCOL>(*row), static_cast<ROWCOL>(*row), GX_NOREDRAW);
  }
  ClearSelection(FALSE);
  GetParam()->SetLockReadOnly(lock);
  // RemoveRows shortened the grid, so resetting the count restores the 15 spare rows and restyles
  // them. Removing rows 2 and 4 of 5 gives 3 data rows and 19 rows in all.
  SetDataRowCount(m_nDataRows - static_cast<int>(rows.size()));
}

// Each of the three parts is clipped to nFirst..nLast, so a partial range restyles only what lies
// inside it.
void CDerateGridWnd::StyleRows(ROWCOL nFirst, ROWCOL nLast) {
  const ROWCOL lastData = static_cast<ROWCOL>(m_nDataRows);
  if (nFirst <= lastData) {
    for (ROWCOL col = 1; col <= kColumns; ++col) {
      CGXStyle data;
      data.SetInterior(kWhite)
          .SetEnabled(TRUE)
          .SetReadOnly(FALSE)
          .SetHorizontalAlignment(DT_LEFT)
          .SetControl(m_controls[col - 1])
          .SetBorders(gxBorderRight, CGXPen(PS_SOLID, 1, kBlack))
          .SetBorders(gxBorderBottom, CGXPen(PS_SOLID, 1, kBlack));
      // Data cells get the cell control that Setup gave their column, with solid right and bottom
      // borders.
      SetStyleRange(CGXRange(nFirst, col, std::min(lastData, nLast), col), data, gxOverride, GX_NOREDRAW);
    }
  }
  const ROWCOL instructions = InstructionsRow();
  if (instructions >= nFirst && instructions <= nLast) {
    // The row is made read-only across both columns before being covered, so column 2 under the
    // span cannot be edited either.
    SetStyleRange(CGXRange(instructions, 1, instructions, kColumns), CGXStyle().SetReadOnly(TRUE), gxOverride,
                  GX_NOREDRAW);
    SetCoveredCellsRowCol(instructions, 1, instructions, kColumns, GX_NOREDRAW);
    CGXStyle style;
    style.SetControl(GX_IDS_CTRL_STATIC)
        .SetReadOnly(TRUE)
        .SetInterior(kInstructionsBack)
        .SetHorizontalAlignment(DT_CENTER)
        .SetVerticalAlignment(DT_VCENTER)
        .SetWrapText(TRUE)
        .SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, kInstructionsTip)
        .SetValue(m_strInstructions);
    // The instructions text and tooltip go on column 1, the cell that covers the row.
    SetStyleRange(CGXRange(instructions, 1), style, gxOverride, GX_NOREDRAW);
  }
  // Spare rows start after the instructions row, or at nFirst when the range begins further down.
  const ROWCOL firstSpare = std::max(nFirst, instructions + 1);
  if (firstSpare <= nLast) {
    CGXStyle spare;
    spare.SetControl(GX_IDS_CTRL_STATIC)
        .SetReadOnly(TRUE)
        .SetValue("")
        .SetInterior(CGXBrush(kSpareBack).SetPattern(kSparePattern))
        .SetBorders(gxBorderRight, CGXPen(PS_DOT, 1, kBlack))
        .SetBorders(gxBorderBottom, CGXPen(PS_DOT, 1, kBlack));
    SetStyleRange(CGXRange(firstSpare, 1, nLast, kColumns), spare, gxOverride, GX_NOREDRAW);
  }
}

CString CDerateGridWnd::CellText(ROWCOL nRow, ROWCOL nCol) {
  CString text = GetValueRowCol(nRow, nCol);
  text.Trim();
  return text;
}

// Uses the active control's text while a cell is being edited. With no control, or when the
// control reports no text, it falls back to the current cell's stored value, and to an empty
// string with no current cell.
CString CDerateGridWnd::EditText() {
  CString text;
  CGXControl* control = GetCurrentCellControl();
  if (!control || !control->GetCurrentText(text)) {
    ROWCOL row = 0, col = 0;
    if (GetCurrentCell(row, col)) text = GetValueRowCol(row, col);
  }
  return text;
}

void CDerateGridWnd::ReplaceEditText(const CString& text, bool modified) {
  CGXControl* control = GetCurrentCellControl();
  if (!control) return;
  // The flag makes OnModifyCell ignore the change that SetCurrentText causes, so the owner is not
  // called back for its own replacement.
  m_bModifying = true;
  control->SetCurrentText(text);
  m_bModifying = false;
  control->SetModify(modified ? TRUE : FALSE);
  auto* combo = dynamic_cast<CComboBox*>(control);
  // A combo cell shows the matching list entry. With no exact match FindStringExact gives CB_ERR,
  // and the selection is cleared.
  if (combo && combo->GetSafeHwnd()) combo->SetCurSel(combo->FindStringExact(-1, text));
  if (corvant::grid::CellEditorHost* host = GetEditorHost()) host->SetEditorText(control, text);
}

// Needs Setup to have run: unlike most methods here, it does not check GetParam.
void CDerateGridWnd::PutCell(ROWCOL nRow, ROWCOL nCol, const CString& text) {
  const BOOL lock = GetParam()->SetLockReadOnly(FALSE);
  const BOOL undo = GetParam()->EnableUndo(FALSE);
  SetValueRange(CGXRange(nRow, nCol), text);
  GetParam()->EnableUndo(undo);
  GetParam()->SetLockReadOnly(lock);
}

void CDerateGridWnd::SetChoices(ROWCOL nRow, ROWCOL nCol, const CString& choices) {
  // With nRow 0 and no data rows there is no range to set, so the call does nothing.
  if (!GetParam() || (nRow == 0 && m_nDataRows == 0)) return;
  const ROWCOL first = nRow == 0 ? 1 : nRow;
  // nRow 0 covers rows 1..m_nDataRows of the column. Any other row covers that row alone.
  const ROWCOL last = nRow == 0 ? static_cast<ROWCOL>(m_nDataRows) : nRow;
  const BOOL lock = GetParam()->SetLockReadOnly(FALSE);
  SetStyleRange(CGXRange(first, nCol, last, nCol), CGXStyle().SetChoiceList(choices), gxOverride, GX_NOREDRAW);
  GetParam()->SetLockReadOnly(lock);
}

void CDerateGridWnd::WidenLastColumn() {
  if (!GetSafeHwnd() || !GetParam()) return;
  CRect client;
  GetClientRect(&client);
  // Example: a 400-pixel client with columns 16 and 120 wide gives 400 - 16 - 120 - 18 = 246.
  const int wanted = client.Width() - GetColWidth(0) - GetColWidth(1) - kLastColumnMargin;
  // The last column is only widened, never narrowed.
  if (wanted >= GetColWidth(kColumns)) SetColWidth(kColumns, kColumns, wanted, GX_NOREDRAW);
}

void CDerateGridWnd::FitColumnsToData() {
  if (!GetParam()) return;
  // The range runs from the header row to the last data row, so titles count but the instructions
  // and spare rows do not.
  ResizeColWidthsToFit(CGXRange(0, 1, static_cast<ROWCOL>(m_nDataRows), kColumns), FALSE, GX_NOREDRAW);
  KeepColumnsInView();
  WidenLastColumn();
  Redraw(GX_INVALIDATE);
}

void CDerateGridWnd::KeepColumnsInView() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  // Example: 300 pixels of client leave 266. With the second column at 200 and the first at 100,
  // the first shrinks to 66. With the second at 250 it stops at kFewestFirstWidth (40), and the
  // two can still exceed the room.
  const int room = client.Width() - GetColWidth(0) - kLastColumnMargin;
  const int second = GetColWidth(kColumns);
  if (GetColWidth(1) + second > room) SetColWidth(1, 1, std::max(room - second, kFewestFirstWidth), GX_NOREDRAW);
}

void CDerateGridWnd::SortDataRows(ROWCOL nCol) {
  // Fewer than two data rows, or a column outside 1..2, leaves the order and the sort memory as
  // they are.
  if (m_nDataRows < 2 || nCol < 1 || nCol > kColumns) return;
  // The edit in progress is stored first, so it moves with its row.
  TransferCurrentCell(TRUE);
  // Example: a second sort of column 1 right after an ascending one sorts descending, and a third
  // sorts ascending again. Sorting column 2 in between starts column 1 over at ascending.
  const bool ascending = !(m_nSortedCol == nCol && m_bSortedAscending);
  CGXSortInfoArray keys;
  keys.Add(CGXSortInfo(nCol, CGXSortInfo::autodetect,
                       ascending ? CGXSortInfo::ascending : CGXSortInfo::descending));
  const BOOL lock = GetParam()->SetLockReadOnly(FALSE);
  // Only data rows are sorted, so the instructions and spare rows keep their places.
  SortRows(CGXRange(1, 1, static_cast<ROWCOL>(m_nDataRows), kColumns), keys);
  GetParam()->SetLockReadOnly(lock);
  m_nSortedCol = nCol;
  m_bSortedAscending = ascending;
}

// ---- Grid hooks ---------------------------------------------------------------------

BOOL CDerateGridWnd::OnTrackColWidth(ROWCOL nCol) { return nCol != 0 && CGXGridWnd::OnTrackColWidth(nCol); }

BOOL CDerateGridWnd::OnValidateCell(ROWCOL nRow, ROWCOL nCol) {
  // With no owner, every edit is accepted.
  return !m_pOwner || m_pOwner->ValidateGridCell(*this, nRow, nCol);
}

void CDerateGridWnd::OnModifyCell(ROWCOL nRow, ROWCOL nCol) {
  // Changes the owner makes while it handles a change are not the user's.
  if (!m_pOwner || m_bModifying) return;
  // The flag stays set during the owner's handling, so its own writes to cells do not call it
  // again.
  m_bModifying = true;
  m_pOwner->ModifyGridCell(*this, nRow, nCol);
  m_bModifying = false;
}

BOOL CDerateGridWnd::OnDeleteCell(ROWCOL, ROWCOL) {
  // The owner deletes whatever rows it chooses, and FALSE is returned whatever it does, so the
  // cell passed in is not used.
  if (m_pOwner) m_pOwner->DeleteGridRows(*this);
  return FALSE;
}

void CDerateGridWnd::OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol) {
  if (m_pOwner) m_pOwner->GridCellEntered(*this, nRow, nCol);
}

BOOL CDerateGridWnd::OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) {
  // A click anywhere in the instructions row adds a row and skips the grid's own click handling.
  if (nRow == InstructionsRow() && m_pOwner) {
    m_pOwner->AddGridRow(*this);
    return TRUE;
  }
  return CGXGridWnd::OnLButtonClickedRowCol(nRow, nCol, nFlags, pt);
}

BOOL CDerateGridWnd::OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) {
  // Double-clicks below the header keep their usual meaning, such as editing a cell.
  if (nRow != 0) return CGXGridWnd::OnLButtonDblClkRowCol(nRow, nCol, nFlags, pt);
  if (m_pOwner) m_pOwner->SortGrid(*this, nCol);
  return TRUE;
}

BOOL CDerateGridWnd::Paste() {
  ShowCatalogMessage(kCorvantCatalog, kNoPasteMessage, 0, 0);
  return FALSE;
}

BOOL CDerateGridWnd::OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Ctrl+V is caught only while no cell is being edited. Inside an active cell the key goes to the
  // base handler. A negative GetKeyState means the key is down.
  if (nChar == 'V' && GetKeyState(VK_CONTROL) < 0 && !IsActiveCurrentCell()) {
    Paste();
    return TRUE;
  }
  return CGXGridWnd::OnGridKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CDerateGridWnd::OnGridChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The character that Ctrl+X produces is swallowed, so the grid cuts nothing.
  if (nChar == kCtrlX) return TRUE;
  return CGXGridWnd::OnGridChar(nChar, nRepCnt, nFlags);
}
