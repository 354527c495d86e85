/*
 * Builds its tab window while handling WM_CREATE from the derived pane's GetTabInfos list, and
 * forwards the tab window's selection notice to the active tab's view. The creation parameters
 * must carry the frame's creation context. Any failure during creation returns -1, which makes the
 * window's creation fail.
 */
#include "core/frame/QXTabPaneWnd.h"

#include "platform/mfc/CreateContext.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/View.h"
#include "platform/win32/WinUser.h"

IMPLEMENT_DYNAMIC(CQXTabPaneWnd, CWnd)

BEGIN_MESSAGE_MAP(CQXTabPaneWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_TABSELECTED, OnTabSelected)
END_MESSAGE_MAP()

int CQXTabPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
  if (!m_tabs.Create(this, kTabWindowStyle, AFX_IDW_PANE_FIRST)) return -1;
  m_tabs.SetTabStyle(m_tabs.GetTabStyle() | kTabStyleBit);
  // The list's order gives the tab indices, icons included; the first entry becomes the front tab
  // below.
  const std::vector<TabInfo> tabs = GetTabInfos();
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (!m_tabs.AddTab(tabs[i].viewClass, tabs[i].label, context)) return -1;
    m_tabs.SetTabIcon(static_cast<int>(i), tabs[i].icon, kIconSize, kIconSize);
  }
  m_tabs.ActivateTab(0);
  return 0;
}

void CQXTabPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // WM_SIZE can arrive before OnCreate has created the tab window.
  if (!m_tabs.m_hWnd) return;
  m_tabs.SetWindowPos(&wndTop, 0, 0, cx, cy, SWP_SHOWWINDOW);
}

BOOL CQXTabPaneWnd::OnEraseBkgnd(CDC* pDC) {
  // One brush for the program's life, as every such pane paints alike; it
  // is never freed, so no exit order can leave it behind its drawing table.
  static auto* brush = new CBrush(::GetSysColor(COLOR_WINDOW));
  CRect client;
  GetClientRect(&client);
  // Returning TRUE tells the system the background is already painted.
  pDC->FillRect(&client, brush);
  return TRUE;
}

LRESULT CQXTabPaneWnd::OnTabSelected(WPARAM wParam, LPARAM lParam) {
  CView* view = GetTabView(GetActiveTab());
  // 0 tells the sender that no view took the notice, 1 that it was handed on.
  if (!view) return 0;
  view->SendMessage(WM_TABSELECTED, wParam, lParam);
  return 1;
}

CView* CQXTabPaneWnd::GetTabView(int nIndex) const {
  CString label;
  BOOL selected = FALSE;
  CWnd* window = nullptr;
  // Only negative indices are rejected here; an index past the last tab answers null only when
  // GetTabInfo fails for it.
  if (nIndex < 0 || !m_tabs.GetTabInfo(nIndex, label, selected, window)) return nullptr;
  return DYNAMIC_DOWNCAST(CView, window);
}

int CQXTabPaneWnd::GetActiveTab() const {
  // Stays -1 unless the tab window writes an index.
  int index = -1;
  m_tabs.GetActiveTab(index);
  return index;
}
