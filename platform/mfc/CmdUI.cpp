/*
 * Applies a command's state to the window an update stands for, and asks a target for that state.
 * Enable also records that someone set the enabled state; DoUpdate reads that mark to decide
 * whether to fall back to enabling by handler presence.
 */
#include "platform/mfc/CmdUI.h"

#include "platform/mfc/CmdTarget.h"
#include "platform/mfc/Wnd.h"

void CCmdUI::Enable(BOOL bOn) {
  if (m_pOther) m_pOther->EnableWindow(bOn);
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
  if (m_pOther) m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck), 0);
}

void CCmdUI::SetRadio(BOOL bOn) { SetCheck(bOn ? BST_CHECKED : BST_UNCHECKED); }

void CCmdUI::SetText(LPCTSTR lpszText) {
  if (m_pOther) m_pOther->SetWindowText(lpszText);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
  // Separators and system items have no command.
  if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF) return TRUE;
  // Cleared before routing, so only an Enable made during this query counts as a change.
  m_bEnableChanged = FALSE;
  BOOL updated = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  if (bDisableIfNoHandler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info;
    Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
  }
  return updated;
}
