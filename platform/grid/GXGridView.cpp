/*
 * Passes the view's initial update, drawing and printing hooks on to the grid core's matching
 * steps.
 */
#include "platform/grid/GXGridView.h"

#include "platform/grid/GridWidget.h"
#include "platform/mfc/DC.h"

IMPLEMENT_DYNAMIC(CGXGridView, CView)

void CGXGridView::OnInitialUpdate() {
  // The grid is set up before the base update, which may ask for a repaint of the view.
  OnGridInitialUpdate();
  CView::OnInitialUpdate();
}

void CGXGridView::OnDraw(CDC* pDC) {
  // The scroll bars belong to the on-screen widget, so they are synced only when not printing.
  if (!pDC->IsPrinting()) {
    if (corvant::grid::GridWidget* widget = Widget()) widget->SyncScrollBars();
  }
  OnGridDraw(pDC);
}

void CGXGridView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  CView::OnPrepareDC(pDC, pInfo);
  OnGridPrepareDC(pDC, pInfo);
}

void CGXGridView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) { OnGridBeginPrinting(pDC, pInfo); }

void CGXGridView::OnPrint(CDC* pDC, CPrintInfo* pInfo) { OnGridPrint(pDC, pInfo); }

void CGXGridView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) { OnGridEndPrinting(pDC, pInfo); }
