// Analysis grids size their columns to what they show: a value or a
// measurement's name is never cut short at the size a window opens with.

#include <algorithm>

#include "core/grid/QXGridView.h"
#include "platform/grid/GXData.h"
#include "platform/mfc/DC.h"

void CQXGridView::OnDraw(CDC* pDC) {
  if (!pDC->IsPrinting()) FitColumnsToContent();
  CZWGridView::OnDraw(pDC);
}

void CQXGridView::FitColumnsToContent() {
  CGXGridParam* param = GetParam();
  if (!param || !param->GetData() || param->GetData()->GetChangeCount() == m_nFittedChanges) return;
  const ROWCOL lastRow = std::min(GetRowCount(), kFittedRows);
  // Only growing: a column the user or the workspace made wider stays so.
  ResizeColWidthsToFit(CGXRange(0, 1, lastRow, GetColCount()), FALSE, GX_NOREDRAW);
  m_nFittedChanges = param->GetData()->GetChangeCount();
}
