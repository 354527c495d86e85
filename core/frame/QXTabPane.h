#pragma once
// The lower pane of an analysis window: a 3-D tab window filling the pane,
// one view per tab made with the frame's creation context. It hands the tab
// window's selection notice on to the view of the tab that became active.
// Each analysis window's tab pane derives from it and adds its tabs when it
// is created (AddTabs).

#include <initializer_list>

#include "platform/toolkit/SEC3DTabWnd.h"

struct CCreateContext;
class CView;

class CQXTabPane : public CWnd {
  DECLARE_DYNAMIC(CQXTabPane)

 public:
  static constexpr DWORD kTabWindowStyle = 0x50000420;
  static constexpr DWORD kTabStyleBit = 0x100;

  // A tab: its view's class, label and 16 x 16 icon.
  struct Tab {
    CRuntimeClass* viewClass;
    const char* label;
    UINT icon;
  };

  // The view of a tab; null for an index without a tab.
  CView* GetTabView(int nIndex) const;
  // The active tab, -1 without tabs.
  int GetActiveTab() const;
  void ActivateTab(int nIndex) { m_tabs.ActivateTab(nIndex); }
  SEC3DTabWnd& GetTabs() { return m_tabs; }

 protected:
  CQXTabPane() = default;

  // Creates the tab window and its tabs from the creation parameters of the
  // pane's own creation, then shows the first tab; false when any of it fails.
  bool AddTabs(LPCREATESTRUCT lpCreateStruct, std::initializer_list<Tab> tabs);

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg LRESULT OnTabSelected(WPARAM wParam, LPARAM lParam);

 private:
  SEC3DTabWnd m_tabs;
  int m_nTabCount = 0;

  DECLARE_MESSAGE_MAP()
};
