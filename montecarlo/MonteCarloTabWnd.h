#pragma once
// The lower pane of the Monte Carlo window: a tab window with the tabs
// "Statistics" (the statistics grid) and "Raw Meas" (the raw values), made
// with the frame's creation context. It hands the tab window's selection
// notice on to the view of the tab that became active.

#include "platform/toolkit/SEC3DTabWnd.h"

class CView;

class CMonteCarloTabWnd : public CWnd {
  DECLARE_DYNCREATE(CMonteCarloTabWnd)

 public:
  static constexpr UINT kStatisticsIcon = 255;
  static constexpr UINT kRawMeasIcon = 257;
  static constexpr DWORD kTabWindowStyle = 0x50000420;
  static constexpr DWORD kTabStyleBit = 0x100;

  CMonteCarloTabWnd() = default;

  // The view of tab 0 or 1; null for any other index.
  CView* GetTabView(int nIndex) const;
  // The active tab, -1 without tabs.
  int GetActiveTab() const;
  void ActivateTab(int nIndex) { m_tabs.ActivateTab(nIndex); }
  SEC3DTabWnd& GetTabs() { return m_tabs; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg LRESULT OnTabSelected(WPARAM wParam, LPARAM lParam);

 private:
  SEC3DTabWnd m_tabs;

  DECLARE_MESSAGE_MAP()
};
