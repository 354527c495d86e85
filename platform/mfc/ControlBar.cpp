/*
 * Keeps a control bar's place in its frame and dock site. On creation the bar registers with its
 * parent frame. On destroy, and again in the destructor, it removes itself from the dock site
 * recorded in m_pDockSite.
 */
#include "platform/mfc/ControlBar.h"

#include "platform/mfc/FrameWnd.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CControlBar::~CControlBar() { LeaveDockSite(); }

void CControlBar::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }

BOOL CControlBar::IsFloating() const { return (m_dwStyle & CBRS_FLOATING) != 0; }

void CControlBar::PostNcDestroy() {
  if (m_bAutoDelete) delete this;
}

int CControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The bar belongs to the frame it was made in.
  if (CFrameWnd* frame = GetParentFrame()) frame->AddControlBar(this);
  return 0;
}

void CControlBar::OnDestroy() {
  LeaveDockSite();
  CWnd::OnDestroy();
}

void CControlBar::LeaveDockSite() {
  if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
  // Cleared so a second LeaveDockSite, as from the destructor after OnDestroy, does nothing.
  m_pDockSite = nullptr;
}
