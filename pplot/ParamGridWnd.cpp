/*
 * Edits the sweep of a parameter row. A click on a Sweep Values cell fills a CSweepValuesDlg from
 * the row through PrepareSweepDialog and, once the user accepts, writes the kind and the text back
 * through TakeSweep. Every write goes through SetLocked, which lifts the read-only lock and undo
 * for that one cell and then restores both. The kind drop-down is a CMyComboWnd registered in
 * Initialize, and its change message empties the sweep values of the selected or current row.
 */
#include "pplot/ParamGridWnd.h"

#include "core/cells/MyComboWnd.h"
#include "model/PPlotSweepText.h"
#include "platform/grid/GXGridParam.h"
#include "pplot/PPlotShared.h"
#include "pplot/SweepValuesDlg.h"
#include "pplot/sweep/SweepCount.h"
#include "pplot/sweep/SweepDefaults.h"

IMPLEMENT_DYNAMIC(CParamGridWnd, CGXGridWnd)

using namespace corvant::pplot;

BEGIN_MESSAGE_MAP(CParamGridWnd, CGXGridWnd)
  ON_MESSAGE(CMyComboWnd::kEntryChangedMessage, OnKindChanged)
END_MESSAGE_MAP()

namespace {
// Precision given to CZWDoubleEx for the original value and for the default sweep points.
constexpr int kDigits = 14;
}  // namespace

void CParamGridWnd::Initialize() {
  CGXGridWnd::Initialize();
  auto* combo = new CMyComboWnd(this);
  combo->Create(WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 0, 0), this, kKindControl);
  RegisterControl(kKindControl, combo);
}

void CParamGridWnd::SetLocked(ROWCOL nRow, ROWCOL nCol, const CString& text) {
  // Undo is off, so the grid's own write is not an edit the user can undo. The previous lock state
  // is saved and put back rather than forced on.
  const BOOL undo = GetParam()->EnableUndo(FALSE);
  const BOOL locked = GetParam()->IsLockReadOnly();
  GetParam()->SetLockReadOnly(FALSE);
  SetValueRange(CGXRange(nRow, nCol), text);
  GetParam()->SetLockReadOnly(locked);
  GetParam()->EnableUndo(undo);
}

void CParamGridWnd::PrepareSweepDialog(ROWCOL nRow, CSweepValuesDlg& dialog) {
  CString name = GetValueRowCol(nRow, kKindCol);
  // An empty kind cell counts as a discrete sweep.
  if (name.IsEmpty()) name = SweepKindName(kDiscreteSweep);
  const int kind = SweepKindOfName(name, kDiscreteSweep);
  const CString text = GetValueRowCol(nRow, kValuesCol);
  const CString originalText = GetValueRowCol(nRow, kOriginalCol);
  const double nominal = CZWDoubleEx(originalText.GetString(), kDigits).GetValue();
  dialog.SetKind(kind);
  // m_partKinds starts at row 1, so row n reads element n-1. Rows past its end leave the dialog's
  // part kind unset.
  if (nRow >= 1 && nRow <= m_partKinds.size()) dialog.SetPartKind(m_partKinds[nRow - 1]);
  if (!text.IsEmpty()) {
    dialog.SetSweepText(text);
    return;
  }
  // With no sweep text and an original value of zero, the dialog gets only the kind: no default
  // sweep and no nominal.
  if (nominal == 0) return;
  // A discrete sweep starts from the original value alone. The other kinds get the points
  // DefaultSweepPoints derives from the nominal, formatted as a sweep description.
  if (kind == kDiscreteSweep) {
    dialog.SetSweepText("Values:" + originalText);
  } else {
    std::vector<CZWDoubleEx> points;
    for (double point : DefaultSweepPoints(kind, nominal)) points.emplace_back(point, kDigits);
    dialog.SetSweepText(corvant::model::FormatSweepDescription(kind, points));
  }
  dialog.SetNominal(nominal);
}

void CParamGridWnd::TakeSweep(ROWCOL nRow, const CSweepValuesDlg& dialog) {
  // Both cells are written under one update lock and redrawn once.
  LockUpdate(TRUE);
  SetLocked(nRow, kKindCol, SweepKindName(dialog.GetKind()));
  SetLocked(nRow, kValuesCol, dialog.GetSweepText());
  LockUpdate(FALSE);
  Redraw();
}

bool CParamGridWnd::EditSweep(ROWCOL nRow) {
  CSweepValuesDlg dialog(this);
  PrepareSweepDialog(nRow, dialog);
  if (dialog.DoModal() != IDOK) return false;
  TakeSweep(nRow, dialog);
  return true;
}

BOOL CParamGridWnd::OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) {
  CGXGridWnd::OnLButtonClickedRowCol(nRow, nCol, nFlags, pt);
  // The base handling runs for every click. Only a Sweep Values cell in a data row opens the
  // dialog, and the return value says whether a sweep was taken.
  if (nCol != kValuesCol || nRow < 1 || nRow > GetRowCount()) return FALSE;
  return EditSweep(nRow) ? TRUE : FALSE;
}

BOOL CParamGridWnd::OnRButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) {
  return OnLButtonClickedRowCol(nRow, nCol, nFlags, pt);
}

LRESULT CParamGridWnd::OnKindChanged(WPARAM, LPARAM) {
  ROWCOL row = 0;
  ROWCOL col = 0;
  // The top row of the first selected range wins over the current cell. With neither, the change
  // is ignored.
  const CGXRangeList* selection = GetParam() ? GetParam()->GetRangeList() : nullptr;
  if (selection && selection->GetCount() > 0) {
    row = selection->GetAt(0).top;
  } else if (!GetCurrentCell(row, col)) {
    return 0;
  }
  if (row < 1 || row > GetRowCount()) return 0;
  // The old values may not fit the new kind, so they are cleared; the next click then opens the
  // dialog on the default sweep.
  SetLocked(row, kValuesCol, "");
  Redraw();
  return 0;
}
