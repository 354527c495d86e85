#include "core/help/ZWWebBrowserPopupDlg.h"

#include <QScreen>
#include <QWidget>

#include "platform/helpsys/HelpPlacement.h"
#include "platform/mfc/DDX.h"

IMPLEMENT_DYNAMIC(CZWWebBrowserPopupDlg, CDialog)

BEGIN_MESSAGE_MAP(CZWWebBrowserPopupDlg, CDialog)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CZWWebBrowserPopupDlg::CZWWebBrowserPopupDlg(CWnd* pParent, LPCTSTR lpszAddress)
    : CDialog(IDD, pParent), m_strAddress(lpszAddress) {}

void CZWWebBrowserPopupDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kBrowserControlId, m_wndBrowser);
}

BOOL CZWWebBrowserPopupDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_pParentWnd && m_pParentWnd->GetSafeHwnd()) PlaceBesideParent();
  m_wndBrowser.Navigate(m_strAddress);
  return TRUE;
}

void CZWWebBrowserPopupDlg::PlaceBesideParent() {
  const QWidget* parent = m_pParentWnd->GetWidget() ? m_pParentWnd->GetWidget()->window() : nullptr;
  QScreen* screen = parent ? parent->screen() : nullptr;
  if (!screen) return;
  // The popup gets the frame its parent has: the same window manager
  // decorates both, and the popup has none yet before it shows.
  const QRect outer = parent->frameGeometry();
  const QRect inner = parent->geometry();
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                       outer.bottom() - inner.bottom());
  CRect own;
  GetWindowRect(&own);
  const QSize wanted = QSize(own.Width(), own.Height()).grownBy(frame);
  // Beside its parent the page may take less room than it would like, down
  // to half its size in each direction; it scrolls.
  const QRect placed =
      corvant::helpsys::PlaceHelpWindow(screen->availableGeometry(), outer, wanted, wanted / 2).marginsRemoved(frame);
  SetWindowPos(nullptr, placed.left(), placed.top(), placed.width(), placed.height(), SWP_NOZORDER);
}

void CZWWebBrowserPopupDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (m_wndBrowser.GetSafeHwnd()) m_wndBrowser.MoveWindow(0, 0, cx, cy);
}
