/*
 * Implements the framework filter. The outer object keeps the settings and the busy count, and the
 * nested XMessageFilter, the interface the apartment calls, reads them through owner_. Register
 * and Revoke keep m_bRegistered, so the destructor revokes at most once.
 */
#include "platform/com/apartment/OleMessageFilter.h"

#include "platform/com/apartment/Apartment.h"

namespace {
// The (DWORD)-1 answer of RetryRejectedCall that cancels the call.
constexpr DWORD kCancel = 0xFFFFFFFFu;
}  // namespace

COleMessageFilter::COleMessageFilter() = default;

COleMessageFilter::~COleMessageFilter() { Revoke(); }

BOOL COleMessageFilter::Register() {
  if (FAILED(CoRegisterMessageFilter(&m_xMessageFilter, nullptr))) return FALSE;
  m_bRegistered = TRUE;
  return TRUE;
}

void COleMessageFilter::Revoke() {
  if (!m_bRegistered) return;
  m_bRegistered = FALSE;
  std::shared_ptr<corvant::com::Apartment> apartment = corvant::com::Apartment::Current();
  // Another filter may have taken the thread over since.
  if (!apartment || apartment->Filter() != &m_xMessageFilter) return;
  CoRegisterMessageFilter(nullptr, nullptr);
}

int COleMessageFilter::OnBusyDialog(HTASK) { return COleBusyDialog::callUnblocked; }

int COleMessageFilter::OnNotRespondingDialog(HTASK) { return COleBusyDialog::callUnblocked; }

HRESULT COleMessageFilter::XMessageFilter::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (riid != IID_IUnknown && riid != IID_IMessageFilter) return E_NOINTERFACE;
  *object = static_cast<IMessageFilter*>(this);
  return S_OK;
}

DWORD COleMessageFilter::XMessageFilter::HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) {
  // While any BeginBusyState is unmatched, every incoming call gets the configured reply,
  // SERVERCALL_RETRYLATER by default.
  return owner_.m_nBusyCount > 0 ? owner_.m_nBusyReply : SERVERCALL_ISHANDLED;
}

DWORD COleMessageFilter::XMessageFilter::RetryRejectedCall(HTASK callee, DWORD tickCount, DWORD rejectType) {
  if (rejectType == SERVERCALL_REJECTED) return kCancel;
  // A retry-later rejection is retried after m_nRetryReply ms until m_nTimeout ms have passed;
  // with the defaults, a call rejected 3000 ms in is tried again after 10 ms, and at 8000 ms the
  // hook is consulted.
  if (tickCount < owner_.m_nTimeout || !owner_.m_bEnableBusy || owner_.m_bInNotice) return owner_.m_nRetryReply;
  // Set around the hook so that a call made while it runs gets the plain reply instead of a second
  // notice.
  owner_.m_bInNotice = true;
  const int selection = owner_.OnBusyDialog(callee);
  owner_.m_bInNotice = false;
  // The base hook answers callUnblocked, so by default the first consultation cancels the call.
  return selection == COleBusyDialog::callUnblocked ? kCancel : owner_.m_nRetryReply;
}

DWORD COleMessageFilter::XMessageFilter::MessagePending(HTASK callee, DWORD tickCount, DWORD) {
  if (tickCount < owner_.m_nTimeout || !owner_.m_bEnableNotResponding || owner_.m_bInNotice)
    return PENDINGMSG_WAITNOPROCESS;
  owner_.m_bInNotice = true;
  const int selection = owner_.OnNotRespondingDialog(callee);
  owner_.m_bInNotice = false;
  // The same rule while waiting: cancel only when the hook gives the call up.
  return selection == COleBusyDialog::callUnblocked ? PENDINGMSG_CANCELCALL : PENDINGMSG_WAITNOPROCESS;
}
