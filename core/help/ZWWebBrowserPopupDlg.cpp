#include "core/help/ZWWebBrowserPopupDlg.h"

#include "platform/mfc/DDX.h"

IMPLEMENT_DYNAMIC(CZWWebBrowserPopupDlg, CDialog)

CZWWebBrowserPopupDlg::CZWWebBrowserPopupDlg(CWnd* pParent, LPCTSTR lpszAddress)
    : CDialog(IDD, pParent), m_strAddress(lpszAddress) {}

void CZWWebBrowserPopupDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kBrowserControlId, m_wndBrowser);
}

BOOL CZWWebBrowserPopupDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_pParentWnd && m_pParentWnd->GetSafeHwnd()) {
    // The dialog's corner goes to the top of the parent's client area,
    // indented from the parent's left edge by the parent's title height.
    CRect parent;
    m_pParentWnd->GetWindowRect(&parent);
    CPoint clientTop(0, 0);
    m_pParentWnd->ClientToScreen(&clientTop);
    const int titleHeight = clientTop.y - parent.top;
    SetWindowPos(nullptr, parent.left + titleHeight, clientTop.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  m_wndBrowser.Navigate(m_strAddress);
  return TRUE;
}
