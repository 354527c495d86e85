/*
 * Stores the workbook flag and applies it to the MDI area whenever that area exists.
 * SetWorkbookMode applies it at once, and OnCreateClient applies it after the base frame has made
 * the area, so a mode set earlier still takes effect.
 */
#include "platform/toolkit/SECWorkbookWnd.h"

#include <QMdiArea>

#include "platform/toolkit/WorkbookTabs.h"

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
  // The tab helper is made on the first application only and refreshed on every change.
  if (!m_pTabs) m_pTabs = new corvant::toolkit::WorkbookTabs(area);
  m_pTabs->Refresh();
}
