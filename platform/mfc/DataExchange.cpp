/*
 * Records which control a dialog data exchange is working on. On failure it focuses that control,
 * selecting an edit control's text, and then throws CUserException.
 */
#include "platform/mfc/DataExchange.h"

#include "platform/mfc/Wnd.h"
#include "platform/win32/CommCtrl.h"

HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND control = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
  m_idLastControl = nIDC;
  // Cleared here so that Fail does not select the text of a plain control that follows an edit
  // control.
  m_bEditLastControl = FALSE;
  if (!control) Fail();
  return control;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND control = PrepareCtrl(nIDC);
  m_bEditLastControl = TRUE;
  return control;
}

void CDataExchange::Fail() {
  HWND control = m_pDlgWnd && m_idLastControl ? ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl) : nullptr;
  if (control && m_bSaveAndValidate) {
    if (CWnd* wnd = CWnd::FromHandle(control)) wnd->SetFocus();
    if (m_bEditLastControl) ::SendMessage(control, EM_SETSEL, 0, -1);
  }
  throw CUserException();
}
