// Analysis grids size their columns to what they show: a value or a
// measurement's name is never cut short at the size a window opens with.

#include <algorithm>

#include "core/grid/QXGridView.h"
#include "platform/grid/GXData.h"
#include "platform/grid/GridWidget.h"
#include "platform/mfc/DC.h"

void CQXGridView::OnDraw(CDC* pDC) {
  if (!pDC->IsPrinting()) FitColumnsToContent();
  CZWGridView::OnDraw(pDC);
}

int CQXGridView::ColumnsOverrun() {
  FitColumnsToContent();
  if (corvant::grid::GridWidget* widget = Widget()) widget->SyncScrollBars();
  return CalcSumOfColWidths(0, GetColCount()) - GetGridRect().Width();
}

void CQXGridView::FitColumnsToContent() {
  CGXGridParam* param = GetParam();
  if (!param || !param->GetData() || param->GetData()->GetChangeCount() == m_nFittedChanges) return;
  const ROWCOL lastRow = std::min(GetRowCount(), kFittedRows);
  for (ROWCOL col = 1; col <= GetColCount(); ++col) {
    // The fixed-width columns show pictures (status, check boxes, padlocks)
    // whose values are no text to make room for.
    bool fixed = false;
    for (INT_PTR i = 0; i < m_awFixedWidthColumnIds.GetSize() && !fixed; ++i) fixed = IsColumnOf(m_awFixedWidthColumnIds[i], col);
    // Only growing: a column the user or the workspace made wider stays so.
    if (!fixed) ResizeColWidthsToFit(CGXRange(0, col, lastRow, col), FALSE, GX_NOREDRAW);
  }
  m_nFittedChanges = param->GetData()->GetChangeCount();
}
