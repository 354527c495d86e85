// Printing the chart as one page inside the document's page frame, and the
// print commands, which the main window carries out for the whole analysis
// window.

#include "core/chart/TevraGraphView.h"
#include "core/document/QXDocumentServices.h"
#include "core/print/QXPrintInfo.h"
#include "platform/mfc/FrameworkIds.h"

// On a printer the mapping mode is set to MM_TEXT, so logical units are device pixels, the unit
// the page rectangle of PrintBeginPrinting is reckoned in.
void CTevraGraphView::PrintPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  if (pDC->IsPrinting()) pDC->SetMapMode(MM_TEXT);
  SRGraphView::OnPrepareDC(pDC, pInfo);
}

void CTevraGraphView::PrintBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  if (pDC->IsPrinting()) pDC->SetMapMode(MM_TEXT);
  // Without a document the margins stay zero and the page is the whole printable area.
  CRect margins(0, 0, 0, 0);
  if (CQXDocumentServices* document = GetDocumentServices()) {
    CQXPrintInfo& frame = document->GetPrintInfo();
    frame.CreateFonts(pDC);
    frame.GetContentMargins(pDC, margins);
    frame.MarginsToLogical(pDC, &margins);
  }
  POINT printable{pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES)};
  pDC->DPtoLP(&printable);
  // The printable size, turned into logical units, less the margins: 4800 by 6600 with 300 on each
  // side gives the page (300, 300, 4500, 6300).
  const CRect page(margins.left, margins.top, printable.x - margins.right, printable.y - margins.bottom);
  pInfo->m_rectDraw = page;
  m_graph.SetPrintRect(page);
  SetPrinting(TRUE);
  m_graph.SetPrintFlag(true);
  // Exactly one page is printed and previewed.
  pInfo->m_nCurPage = 1;
  pInfo->m_nNumPreviewPages = 1;
  pInfo->SetMaxPage(1);
}

void CTevraGraphView::PrintPage(CDC* pDC, CPrintInfo* pInfo) {
  if (CQXDocumentServices* document = GetDocumentServices()) {
    document->GetPrintInfo().DrawHeader(pDC, pInfo);
    document->GetPrintInfo().DrawFooter(pDC, pInfo);
  }
  OnDraw(pDC);
}

void CTevraGraphView::PrintEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  SRGraphView::OnEndPrinting(pDC, pInfo);
  // The frame fonts made in PrintBeginPrinting are deleted only after the base view ends printing.
  if (CQXDocumentServices* document = GetDocumentServices()) document->GetPrintInfo().DeleteFonts(pDC);
}

void CTevraGraphView::OnFilePrint() { m_printForwarder.Forward(ID_FILE_PRINT); }

void CTevraGraphView::OnFilePrintPreview() { m_printForwarder.Forward(ID_FILE_PRINT_PREVIEW); }

BOOL CTevraGraphView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // FALSE leaves the command unhandled here, so command routing goes on past this view.
  if (m_printForwarder.IsComingBack(nID)) return FALSE;
  return SRGraphView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
