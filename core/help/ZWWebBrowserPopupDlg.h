#pragma once
// The popup help dialog: one help page in a modal window, placed beside the
// dialog that asked for it rather than over it, so that the page and the
// dialog it explains can be read together.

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
  // The page fills the dialog at any size.
  afx_msg void OnSize(UINT nType, int cx, int cy);

  CString m_strAddress;
  CZWWebBrowserWnd m_wndBrowser;

 private:
  // Beside the parent, as the help viewer stands beside its asker; where
  // the screen has no room beside it, over the part farthest from it.
  void PlaceBesideParent();

  DECLARE_MESSAGE_MAP()
};
