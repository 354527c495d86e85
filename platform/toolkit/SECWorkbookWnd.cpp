#include "platform/toolkit/SECWorkbookWnd.h"

#include <QMdiArea>

IMPLEMENT_DYNCREATE(SECWorkbookWnd, SECMDIFrameWnd)

void SECWorkbookWnd::SetWorkbookMode(BOOL bWorkbookMode) {
  m_bWorkbookMode = bWorkbookMode;
  ApplyWorkbookMode();
}

BOOL SECWorkbookWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
  if (!SECMDIFrameWnd::OnCreateClient(lpcs, pContext)) return FALSE;
  ApplyWorkbookMode();
  return TRUE;
}

void SECWorkbookWnd::ApplyWorkbookMode() {
  QMdiArea* area = GetMdiArea();
  if (!area) return;
  area->setViewMode(m_bWorkbookMode ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
  area->setDocumentMode(m_bWorkbookMode != FALSE);
}
