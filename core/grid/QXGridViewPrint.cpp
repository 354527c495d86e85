// Printing an analysis grid as a section of the document's printout: inside
// the document's page frame (its shared margins, header and footer, and the
// grid's title above the grid), with neither the rows below the data, the
// arrow column nor the grey shading of read-only cells; the screen shows
// them again when printing ends.

#include "core/document/QXDocumentServices.h"
#include "core/grid/QXGridView.h"
#include "core/print/QXPrintInfo.h"

void CQXGridView::HideScreenOnlyParts(BOOL bHide) {
  if (!GetParam()) return;
  BulkChange change(*this, true);
  HideRowsBelowData(bHide);
  HideArrowColumn(bHide);
}

void CQXGridView::SetCellsShaded(const std::vector<std::pair<ROWCOL, ROWCOL>>& cells, bool bShaded) {
  if (cells.empty() || !GetParam()) return;
  BulkChange change(*this, true);
  for (const auto& [row, col] : cells) {
    if (bShaded) MakeReadOnly(CGXRange(row, col), TRUE, FALSE);
    else MakeEditable(CGXRange(row, col), TRUE);
  }
}

void CQXGridView::PrintPrepareDC(CDC* pDC, CPrintInfo* pInfo) { CZWGridView::OnPrepareDC(pDC, pInfo); }

void CQXGridView::PrintBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  HideScreenOnlyParts(TRUE);
  if (!GetParam() || !GetParam()->GetProperties()) return;
  CZWGridView::OnPrepareDC(pDC, pInfo);
  if (CQXDocumentServices* document = GetDocumentServices()) {
    document->GetPrintInfo().SetGridMargins(pDC, GetParam()->GetProperties());
  }
  // Where the user moved the naming column, the columns before it go along.
  const int keyColumn = m_nPrintKeyColumnId < 0 ? -1 : FindColumn(m_nPrintKeyColumnId);
  SetPrintKeyCols(keyColumn > static_cast<int>(GetHeaderCols()) ? static_cast<ROWCOL>(keyColumn) - GetHeaderCols() : 0);
  OnGridBeginPrinting(pDC, pInfo);
}

void CQXGridView::PrintPage(CDC* pDC, CPrintInfo* pInfo) {
  if (CQXDocumentServices* document = GetDocumentServices()) {
    document->GetPrintInfo().DrawTitle(pDC, pInfo, m_strTitle);
  }
  std::vector<std::pair<ROWCOL, ROWCOL>> shaded;
  CollectShadedReadOnlyCells(shaded);
  SetCellsShaded(shaded, false);
  OnGridPrint(pDC, pInfo);
  SetCellsShaded(shaded, true);
}

void CQXGridView::PrintEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  OnGridEndPrinting(pDC, pInfo);
  HideScreenOnlyParts(FALSE);
  if (CQXDocumentServices* document = GetDocumentServices()) document->GetPrintInfo().DeleteFonts(pDC);
}

void CQXGridView::OnPrintHeaderAndFooter(CDC* pDC, CPrintInfo* pInfo) {
  CQXDocumentServices* document = GetDocumentServices();
  if (!document) {
    CZWGridView::OnPrintHeaderAndFooter(pDC, pInfo);
    return;
  }
  document->GetPrintInfo().DrawHeader(pDC, pInfo);
  document->GetPrintInfo().DrawFooter(pDC, pInfo);
}
