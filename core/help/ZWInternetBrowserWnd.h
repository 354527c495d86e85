#pragma once
// The docking help-browser bar: the help pages in an HTML view under a
// navigation toolbar (Back, Forward, Stop, Home, Refresh, Print and the
// Freeze Topic check button). While Freeze Topic is down, the dynamic help
// cannot change the page; Home still can.
//
// Docked, the toolbar's commands come to the bar; floating, they go to the
// main window, which routes the ones it does not handle back to the bar.

#include <memory>

#include "core/frame/ZWDockWnd.h"
#include "core/help/ZWWebBrowserWnd.h"
#include "platform/toolkit/SECCustomToolBar.h"

class CZWInternetBrowserWnd : public CZWDockWnd {
  DECLARE_DYNAMIC(CZWInternetBrowserWnd)

 public:
  static constexpr UINT kToolBarId = 26844;
  static constexpr UINT kBrowserId = 26857;
  // The navigation commands, in the toolbar's order.
  static constexpr UINT ID_HELP_BACK = 26850;
  static constexpr UINT ID_HELP_FORWARD = 26851;
  static constexpr UINT ID_HELP_STOP = 26852;
  static constexpr UINT ID_HELP_HOME = 26853;
  static constexpr UINT ID_HELP_REFRESH = 26854;
  static constexpr UINT ID_HELP_PRINT = 26855;
  static constexpr UINT ID_HELP_FREEZE = 26856;

  explicit CZWInternetBrowserWnd(LPCTSTR lpszHomeUrl);
  // Destroys and deletes the browser window, then the toolbar.
  ~CZWInternetBrowserWnd() override;

  // Starts showing the address; FALSE when the bar or its view is missing,
  // the address is empty, or bRespectFrozen is set while Freeze Topic is
  // down. TRUE means the page was asked for, not that it could be read.
  BOOL Navigate(LPCTSTR lpszAddress, BOOL bRespectFrozen);
  // Shows the bar through the main window when the command has the show
  // bits of SW_SHOW, else hides it, and lays the main window out. Showing
  // before the browser exists returns FALSE and lays nothing out. Returns
  // TRUE when the bar ends up hidden.
  BOOL ShowPane(int nCmdShow);
  // The bar's window exists and its HTML view can be reached.
  BOOL IsBrowserReady() const;
  // Makes the calling thread's main window the target of the toolbar's
  // commands; done after a workspace load and whenever the bar floats.
  void SetToolBarOwner();

  const CString& GetHomeUrl() const { return m_strHomeUrl; }
  void SetHomeUrl(LPCTSTR lpszHomeUrl) { m_strHomeUrl = lpszHomeUrl; }
  // Freeze Topic is down. The toolbar toggles the button, which holds the state.
  BOOL IsFrozen() const;
  CZWWebBrowserWnd* GetBrowserWnd() const { return m_pBrowser.get(); }
  SECCustomToolBar* GetToolBar() const { return m_pToolBar.get(); }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnGoBack();
  afx_msg void OnGoForward();
  afx_msg void OnStop();
  afx_msg void OnHome();
  afx_msg void OnRefresh();
  afx_msg void OnPrint();
  afx_msg void OnFreezeTopic();

  CString m_strHomeUrl;
  std::unique_ptr<CZWWebBrowserWnd> m_pBrowser;
  std::unique_ptr<SECCustomToolBar> m_pToolBar;

 private:
  BOOL CreateToolBar(CFrameWnd* pFrame);
  // Follows the dock widget: a bar that starts floating hands its toolbar's
  // commands to the main window.
  void WatchFloating();

  DECLARE_MESSAGE_MAP()
};
