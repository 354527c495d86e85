/*
 * Hosts a tab window that fills the pane and forwards the tab window's selection notice to the
 * active tab's view. A derived pane calls AddTabs from its own creation handler. Until then the
 * tab window has no handle, which OnSize guards against, and the tab count stays 0, so GetTabView
 * answers null.
 */
#include "core/frame/QXTabPane.h"

#include "platform/mfc/CreateContext.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/View.h"
#include "platform/win32/WinUser.h"

IMPLEMENT_DYNAMIC(CQXTabPane, CWnd)

BEGIN_MESSAGE_MAP(CQXTabPane, CWnd)
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_TABSELECTED, OnTabSelected)
END_MESSAGE_MAP()

bool CQXTabPane::AddTabs(LPCREATESTRUCT lpCreateStruct, std::initializer_list<Tab> tabs) {
  // The pane must be created with the frame's creation context as its parameters; each tab's view
  // is built from it.
  auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
  if (!m_tabs.Create(this, kTabWindowStyle, AFX_IDW_PANE_FIRST)) return false;
  m_tabs.SetTabStyle(m_tabs.GetTabStyle() | kTabStyleBit);
  int index = 0;
  for (const Tab& tab : tabs) {
    // On a failure the tabs added so far stay, but m_nTabCount keeps its earlier value (0 on a
    // first call), so GetTabView does not reach them.
    if (!m_tabs.AddTab(tab.viewClass, tab.label, context)) return false;
    // Icons are set by position, so the list order gives each tab its index.
    m_tabs.SetTabIcon(index++, tab.icon, 16, 16);
  }
  m_nTabCount = index;
  m_tabs.ActivateTab(0);
  return true;
}

void CQXTabPane::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // WM_SIZE can arrive before AddTabs has created the tab window.
  if (!m_tabs.m_hWnd) return;
  m_tabs.SetWindowPos(&wndTop, 0, 0, cx, cy, SWP_SHOWWINDOW);
}

BOOL CQXTabPane::OnEraseBkgnd(CDC* pDC) {
  // One brush for the program's life, as every such pane paints alike; it
  // is never freed, so no exit order can leave it behind its drawing table.
  static auto* brush = new CBrush(::GetSysColor(COLOR_WINDOW));
  CRect client;
  GetClientRect(&client);
  // Returning TRUE tells the system the background is already painted.
  pDC->FillRect(&client, brush);
  return TRUE;
}

LRESULT CQXTabPane::OnTabSelected(WPARAM wParam, LPARAM lParam) {
  CView* view = GetTabView(GetActiveTab());
  // 0 tells the sender that no view took the notice, 1 that it was handed on.
  if (!view) return 0;
  view->SendMessage(WM_TABSELECTED, wParam, lParam);
  return 1;
}

CView* CQXTabPane::GetTabView(int nIndex) const {
  // Indices past the tabs AddTabs counted answer null without asking the tab window.
  if (nIndex < 0 || nIndex >= m_nTabCount) return nullptr;
  CString label;
  BOOL selected = FALSE;
  CWnd* window = nullptr;
  if (!m_tabs.GetTabInfo(nIndex, label, selected, window)) return nullptr;
  return DYNAMIC_DOWNCAST(CView, window);
}

int CQXTabPane::GetActiveTab() const {
  // Stays -1 unless the tab window writes an index.
  int index = -1;
  m_tabs.GetActiveTab(index);
  return index;
}
