#pragma once
// The framework's message filter of a thread's apartment. As a server it
// turns incoming calls away while the program is busy (BeginBusyState); as a
// client it retries calls that a busy server turned away, and once a call
// has waited longer than the message-pending delay it consults its hooks:
// OnBusyDialog on each further retry, OnNotRespondingDialog while a server
// does not answer. The hooks stand for the busy and not-responding dialogs;
// the base shows none and gives up the call (callUnblocked), so no default
// wait lasts for ever. A program overrides them to show progress instead.

#include "platform/com/apartment/MessageFilterInterface.h"

// The choices of the busy and not-responding dialogs that the hooks return.
struct COleBusyDialog {
  enum Selection { switchTo = 1, retry = 2, callUnblocked = 3 };
};

class COleMessageFilter {
 public:
  COleMessageFilter();
  // Revokes the filter when it is registered.
  virtual ~COleMessageFilter();
  COleMessageFilter(const COleMessageFilter&) = delete;
  COleMessageFilter& operator=(const COleMessageFilter&) = delete;

  // Makes this the calling thread's filter; FALSE without an apartment.
  BOOL Register();
  // Takes it away again when it is still the thread's filter.
  void Revoke();

  void BeginBusyState() { ++m_nBusyCount; }
  void EndBusyState() {
    if (m_nBusyCount > 0) --m_nBusyCount;
  }
  // What a busy program answers: SERVERCALL_RETRYLATER or SERVERCALL_REJECTED.
  void SetBusyReply(DWORD nBusyReply) { m_nBusyReply = nBusyReply; }
  // The delay before a call that a busy server turned away is tried again.
  void SetRetryReply(DWORD nRetryReply = 0) { m_nRetryReply = nRetryReply; }
  // How long a call waits, or is retried, before the hooks are consulted.
  void SetMessagePendingDelay(DWORD nTimeout = 5000) { m_nTimeout = nTimeout; }
  void EnableBusyDialog(BOOL bEnableBusy = TRUE) { m_bEnableBusy = bEnableBusy; }
  void EnableNotRespondingDialog(BOOL bEnableNotResponding = TRUE) { m_bEnableNotResponding = bEnableNotResponding; }

  // Return a COleBusyDialog selection; callUnblocked gives the call up.
  virtual int OnBusyDialog(HTASK htaskBusy);
  virtual int OnNotRespondingDialog(HTASK htaskBusy);

  // The filter as the apartment sees it.
  IMessageFilter* GetInterface() { return &m_xMessageFilter; }

 protected:
  int m_nBusyCount = 0;
  DWORD m_nBusyReply = SERVERCALL_RETRYLATER;
  DWORD m_nRetryReply = 10;
  DWORD m_nTimeout = 8000;
  BOOL m_bEnableBusy = TRUE;
  BOOL m_bEnableNotResponding = TRUE;
  BOOL m_bRegistered = FALSE;

 private:
  class XMessageFilter final : public IMessageFilter {
   public:
    explicit XMessageFilter(COleMessageFilter& owner) : owner_(owner) {}
    HRESULT QueryInterface(REFIID riid, void** object) override;
    // The filter belongs to its thread, not to its references.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    DWORD HandleInComingCall(DWORD callType, HTASK caller, DWORD tickCount, LPINTERFACEINFO info) override;
    DWORD RetryRejectedCall(HTASK callee, DWORD tickCount, DWORD rejectType) override;
    DWORD MessagePending(HTASK callee, DWORD tickCount, DWORD pendingType) override;

   private:
    COleMessageFilter& owner_;
  };

  XMessageFilter m_xMessageFilter{*this};
  bool m_bInNotice = false;
};
