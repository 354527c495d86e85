/*
 * Hands a print command to the main window once, with a flag that lets IsComingBack recognise that
 * command re-entering the view during the synchronous SendMessage.
 */
#include "core/print/QXPrintForwarder.h"

#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/WinThread.h"
#include "platform/mfc/Wnd.h"
#include "platform/win32/Message.h"

void CQXPrintForwarder::Forward(UINT nID) {
  CWnd* main = AfxGetMainWnd();
  if (!main || m_bForwarding) return;
  m_bForwarding = true;
  main->SendMessage(WM_COMMAND, nID, 0);
  m_bForwarding = false;
}

bool CQXPrintForwarder::IsComingBack(UINT nID) const {
  return m_bForwarding && (nID == ID_FILE_PRINT || nID == ID_FILE_PRINT_PREVIEW);
}
