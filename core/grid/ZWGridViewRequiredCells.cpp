// The cells a row cannot be without: a row's name, the profile it is
// measured with, a weight. Delete, Cut and Edit > Delete leave such a cell
// as it is, and so does an edit that empties it; the user is told why,
// and how a row goes as a whole. A row that comes in without one (a paste,
// Send To) is not taken either.

#include "core/grid/ZWGridView.h"

#include <algorithm>

#include "foundation/types/ZWString.h"
#include "platform/grid/GridGeometry.h"
#include "platform/grid/GXControl.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/win32/WinUser.h"

namespace {

// "%s cannot be left empty: ..."
constexpr UINT kRequiredCellId = 26828;

}  // namespace

BOOL CZWGridView::IsRequiredCell(ROWCOL, ROWCOL) { return FALSE; }

void CZWGridView::RefuseEmptyCell(ROWCOL nCol) {
  CString message;
  message.Format(CZWString(kRequiredCellId).GetString(), GetValueRowCol(GetHeaderRows(), nCol).GetString());
  AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

ROWCOL CZWGridView::FirstEmptyRequiredCell(ROWCOL nRow) {
  for (ROWCOL col = GetHeaderCols() + 1; col <= GetColCount(); ++col) {
    if (IsRequiredCell(nRow, col) && CString(GetValueRowCol(nRow, col)).Trim().IsEmpty()) return col;
  }
  return 0;
}

ROWCOL CZWGridView::FirstRequiredCellToClear() {
  if (!GetParam()) return 0;
  CGXRangeList cells;
  // Whole-row mode clears the current cell alone, as Clear does.
  ROWCOL row = 0, col = 0;
  if (IsListBoxMode() && GetCurrentCell(row, col)) {
    cells.AddTail(CGXRange(row, col));
  } else if (!CopyRangeList(cells, TRUE)) {
    return 0;
  }
  const ROWCOL lastData = static_cast<ROWCOL>(m_nDataRowCount);
  for (const CGXRange& range : cells) {
    const CGXRange within = corvant::grid::CellsOf(range, GetHeaderRows() + 1, GetHeaderCols() + 1, lastData,
                                                   GetColCount());
    if (!within.IsValid()) continue;
    for (ROWCOL r = std::max(within.top, GetHeaderRows() + 1); r <= within.bottom; ++r) {
      for (ROWCOL c = std::max(within.left, GetHeaderCols() + 1); c <= within.right; ++c) {
        if (IsRequiredCell(r, c) && !IsReadOnlyStyleRowCol(r, c)) return c;
      }
    }
  }
  return 0;
}

BOOL CZWGridView::Clear(BOOL bStyleOrValue) {
  if (!bStyleOrValue) {
    if (const ROWCOL col = FirstRequiredCellToClear()) {
      RefuseEmptyCell(col);
      return FALSE;
    }
  }
  return CGXGridView::Clear(bStyleOrValue);
}

BOOL CZWGridView::OnValidateCell(ROWCOL nRow, ROWCOL nCol) {
  CGXControl* control = GetCurrentCellControl();
  CString text;
  if (control && IsRequiredCell(nRow, nCol) && control->GetCurrentText(text) && text.Trim().IsEmpty()) {
    RefuseEmptyCell(nCol);
    return FALSE;
  }
  return CGXGridView::OnValidateCell(nRow, nCol);
}
