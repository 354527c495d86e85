#pragma once
// The message filter of the user-interface thread. While the thread waits
// for an outgoing automation call that a busy server turns away or that a
// server is slow to answer, it shows "Communicating with Server" with one to
// four dots that advance at every notice in the status bar's first pane,
// instead of the busy and not-responding dialogs, and keeps the call going.

#include "platform/com/apartment/OleMessageFilter.h"

class CWinThread;
class SECStatusBar;

class CKelvoCOMMessageFilter : public COleMessageFilter {
 public:
  // The bar is not owned; null shows nothing.
  explicit CKelvoCOMMessageFilter(SECStatusBar* pStatusBar);

  // Makes a filter on the bar the thread's own and registers it, deleting
  // the filter the thread had; false when it cannot be registered.
  static bool InstallMessageFilter(CWinThread* pThread, SECStatusBar* pStatusBar);

  // Both show the progress text and keep the call going (switch-to).
  int OnBusyDialog(HTASK htaskBusy) override;
  int OnNotRespondingDialog(HTASK htaskBusy) override;

  int GetTickCounter() const { return m_nTickCounter; }

 private:
  int ShowProgress();

  SECStatusBar* m_pStatusBar;
  int m_nTickCounter = 0;
};
