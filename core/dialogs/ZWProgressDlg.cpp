#include "core/dialogs/ZWProgressDlg.h"

#include <utility>

#include "platform/mfc/MessagePump.h"

IMPLEMENT_DYNAMIC(CZWProgressDlg, CDialog)

namespace {

CString LoadTextOr(UINT id, UINT fallbackId) {
  CString text;
  if (!text.LoadString(id)) text.LoadString(fallbackId);
  return text;
}

}  // namespace

// The ids and the callback are in place before the window is made, since
// OnInitDialog reads them while it is being made.
CZWProgressDlg::CZWProgressDlg(CWnd* pParent, UINT nIDCaption, UINT nIDText, CancelCallback onCancel)
    : CDialog(IDD, pParent), m_nIDCaption(nIDCaption), m_nIDText(nIDText), m_onCancel(std::move(onCancel)) {
  CreateDialogWindow();
}

// The window goes while the whole object, with its bar, still exists.
CZWProgressDlg::~CZWProgressDlg() {
  if (m_hWnd) DestroyWindow();
}

BOOL CZWProgressDlg::CreateDialogWindow() {
  if (!Create(IDD, m_pParentWnd)) return FALSE;
  m_wndProgress.AttachProgressCtrl(this, kProgressId, SEC_PBS_EX_PERCENT);
  return TRUE;
}

BOOL CZWProgressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(LoadTextOr(m_nIDCaption, kDefaultCaptionId));
  SetDlgItemText(kTextId, LoadTextOr(m_nIDText, kDefaultTextId));
  return FALSE;
}

void CZWProgressDlg::Show() {
  if (!m_hWnd && !CreateDialogWindow()) return;
  SetForegroundWindow();
  ShowWindow(SW_SHOWNORMAL);
}

void CZWProgressDlg::Hide() {
  if (m_hWnd) ShowWindow(SW_HIDE);
  if (m_wndProgress.m_hWnd) m_wndProgress.SetPos(0);
}

BOOL CZWProgressDlg::PumpMessages() {
  corvant::mfc::PumpPendingMessages([this] { return m_bCancelled; });
  return m_bCancelled;
}

void CZWProgressDlg::OnCancel() {
  if (m_onCancel) m_onCancel(this);
  m_bCancelled = true;
  Hide();
  DestroyWindow();
}
