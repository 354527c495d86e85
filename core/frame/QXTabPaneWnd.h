#pragma once
// A pane of an analysis window that holds a tab window filling it: the
// tabs are views made from the frame's creation context, whose classes,
// labels and icons the derived pane lists. It tells the view of the tab
// that became active (WM_TABSELECTED).

#include <vector>

#include "platform/toolkit/SEC3DTabWnd.h"

class CView;

class CQXTabPaneWnd : public CWnd {
  DECLARE_DYNAMIC(CQXTabPaneWnd)

 public:
  static constexpr DWORD kTabWindowStyle = 0x50000420;
  static constexpr DWORD kTabStyleBit = 0x100;
  static constexpr int kIconSize = 16;

  // The view of a tab; null for an index without one.
  CView* GetTabView(int nIndex) const;
  // The active tab, -1 without tabs.
  int GetActiveTab() const;
  void ActivateTab(int nIndex) { m_tabs.ActivateTab(nIndex); }
  SEC3DTabWnd& GetTabs() { return m_tabs; }

 protected:
  struct TabInfo {
    CRuntimeClass* viewClass;
    const char* label;
    UINT icon;
  };
  CQXTabPaneWnd() = default;
  // The tabs, first to last; the first is active at the start.
  virtual std::vector<TabInfo> GetTabInfos() const = 0;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg LRESULT OnTabSelected(WPARAM wParam, LPARAM lParam);

 private:
  SEC3DTabWnd m_tabs;

  DECLARE_MESSAGE_MAP()
};
