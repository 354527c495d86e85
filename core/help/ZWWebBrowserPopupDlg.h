#pragma once
// The popup help dialog: one help page in a modal window, placed over the
// top of its parent's client area.

#include "core/help/ZWWebBrowserWnd.h"
#include "platform/mfc/Dialog.h"

class CZWWebBrowserPopupDlg : public CDialog {
  DECLARE_DYNAMIC(CZWWebBrowserPopupDlg)

 public:
  static constexpr UINT IDD = 26830;
  static constexpr int kBrowserControlId = 26826;

  // A null address is empty.
  CZWWebBrowserPopupDlg(CWnd* pParent, LPCTSTR lpszAddress);

  CZWWebBrowserWnd& GetBrowserWnd() { return m_wndBrowser; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Places the dialog and shows the page; returns TRUE.
  BOOL OnInitDialog() override;

  CString m_strAddress;
  CZWWebBrowserWnd m_wndBrowser;
};
