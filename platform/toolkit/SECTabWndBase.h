#pragma once
// A tab window: a child window holding one window per tab (usually a view,
// made from its run-time class) and a strip of labelled tabs along one edge.
// Only the active tab's window is shown; it fills the area beside the strip.
//
// The first tab added becomes the active one. Whenever another tab becomes
// active, by ActivateTab or by a click on its tab, the window sends its
// parent WM_TABSELECTED with the new tab's index as wParam and the tab's
// window handle as lParam, once the new tab is active and shown. A click
// also gives the tab's window the focus (a view then becomes its frame's
// active view); ActivateTab leaves the focus alone.
//
//   m_tabs.Create(this, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST);
//   m_tabs.AddTab(RUNTIME_CLASS(CMyGridView), "Grid", pContext);
//   m_tabs.SetTabIcon(0, 255);
//   m_tabs.ActivateTab(0);

#include <vector>

#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/String.h"
#include "platform/mfc/Wnd.h"

class QTabBar;

// Sent to the parent when another tab became active: wParam the tab's
// index, lParam its window.
constexpr UINT WM_TABSELECTED = WM_USER + 1000;

class SECTabWndBase : public CWnd {
  DECLARE_DYNAMIC(SECTabWndBase)

 public:
  SECTabWndBase() = default;

  // The window's general creation stays beside the tab window's own.
  using CWnd::Create;
  // A child of the parent with the window style and id.
  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_PANE_FIRST);

  // Makes a window of the class (a CWnd kind; views join the context's
  // document) as a new last tab with the label; with nID 0 the tab's index
  // gives its id, counted from AFX_IDW_PANE_FIRST. Null when the class makes
  // no window or the window cannot be created.
  CWnd* AddTab(CRuntimeClass* pViewClass, LPCTSTR lpszLabel, CCreateContext* pContext = nullptr, UINT nID = 0);
  // Takes an existing child window as a new last tab; the caller keeps it.
  BOOL AddTab(CWnd* pWnd, LPCTSTR lpszLabel);

  // The tab's icon beside its label: an icon handle, or an icon resource
  // at cx x cy pixels. FALSE for an index out of range or no icon.
  BOOL SetTabIcon(int nIndex, HICON hIcon);
  BOOL SetTabIcon(int nIndex, UINT nIDIcon, int cx = 16, int cy = 16);

  // Makes the tab active; nothing for an index out of range or the active tab.
  void ActivateTab(int nIndex);
  void ActivateTab(CWnd* pWnd);
  // The active tab's index (-1 and FALSE without tabs).
  BOOL GetActiveTab(int& nIndex) const;
  // The active tab's window (null and FALSE without tabs).
  BOOL GetActiveTab(CWnd*& pWnd) const;

  int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
  // FALSE for an index out of range.
  BOOL GetTabInfo(int nIndex, CString& label, BOOL& bSelected, CWnd*& pWnd) const;
  // The index of the tab whose window it is; -1 for none.
  int FindTab(const CWnd* pWnd) const;

  // Bits the window keeps for its kinds of tab windows; the base draws
  // nothing differently for any of them.
  DWORD GetTabStyle() const { return m_dwTabStyle; }
  void SetTabStyle(DWORD dwTabStyle) { m_dwTabStyle = dwTabStyle; }

  // Places the strip and the active tab's window in the client area.
  virtual void RecalcLayout();

 protected:
  // The strip's shape; the base puts the tabs along the top.
  virtual bool TabsOnBottom() const { return false; }

  QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();

 private:
  struct Tab {
    CString label;
    HWND hwnd = nullptr;
    // Made by AddTab from a class that does not delete itself with its
    // window: the tab window deletes it.
    CWnd* owned = nullptr;
  };

  QTabBar* TabBar() const;
  // A click on the strip.
  void OnTabClicked(int nIndex);
  // Shows the tab's window, hides the others, marks the strip.
  void ShowActive();
  void Notify();

  std::vector<Tab> m_tabs;
  int m_nActive = -1;
  DWORD m_dwTabStyle = 0;
  QTabBar* m_pTabBar = nullptr;

  DECLARE_MESSAGE_MAP()
};
