#include "montecarlo/MonteCarloTabWnd.h"

#include "montecarlo/MonteCarloRawMeasView.h"
#include "montecarlo/MonteCarloStatisticsView.h"
#include "platform/mfc/CreateContext.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/win32/WinUser.h"

IMPLEMENT_DYNCREATE(CMonteCarloTabWnd, CWnd)

BEGIN_MESSAGE_MAP(CMonteCarloTabWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_TABSELECTED, OnTabSelected)
END_MESSAGE_MAP()

int CMonteCarloTabWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
  if (!m_tabs.Create(this, kTabWindowStyle, AFX_IDW_PANE_FIRST)) return -1;
  m_tabs.SetTabStyle(m_tabs.GetTabStyle() | kTabStyleBit);
  if (!m_tabs.AddTab(RUNTIME_CLASS(CMonteCarloStatisticsView), "Statistics", context) ||
      !m_tabs.AddTab(RUNTIME_CLASS(CMonteCarloRawMeasView), "Raw Meas", context)) {
    return -1;
  }
  m_tabs.SetTabIcon(0, kStatisticsIcon, 16, 16);
  m_tabs.SetTabIcon(1, kRawMeasIcon, 16, 16);
  m_tabs.ActivateTab(0);
  return 0;
}

void CMonteCarloTabWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (!m_tabs.m_hWnd) return;
  m_tabs.SetWindowPos(&wndTop, 0, 0, cx, cy, SWP_SHOWWINDOW);
}

BOOL CMonteCarloTabWnd::OnEraseBkgnd(CDC* pDC) {
  // One brush for the program's life, as every such pane paints alike; it
  // is never freed, so no exit order can leave it behind its drawing table.
  static auto* brush = new CBrush(::GetSysColor(COLOR_WINDOW));
  CRect client;
  GetClientRect(&client);
  pDC->FillRect(&client, brush);
  return TRUE;
}

LRESULT CMonteCarloTabWnd::OnTabSelected(WPARAM wParam, LPARAM lParam) {
  const int active = GetActiveTab();
  CView* view = GetTabView(active);
  if (!view) return 0;
  view->SendMessage(WM_TABSELECTED, wParam, lParam);
  return 1;
}

CView* CMonteCarloTabWnd::GetTabView(int nIndex) const {
  if (nIndex != 0 && nIndex != 1) return nullptr;
  CString label;
  BOOL selected = FALSE;
  CWnd* window = nullptr;
  if (!m_tabs.GetTabInfo(nIndex, label, selected, window)) return nullptr;
  return DYNAMIC_DOWNCAST(CView, window);
}

int CMonteCarloTabWnd::GetActiveTab() const {
  int index = -1;
  m_tabs.GetActiveTab(index);
  return index;
}
