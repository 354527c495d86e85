#pragma once
// IMessageFilter: how a single-threaded apartment decides about calls that
// arrive from other apartments (HandleInComingCall), what its own thread does
// when a server turns a call away as busy (RetryRejectedCall), and what it
// does while it waits for a server that has not answered yet (MessagePending).
// Each thread registers its filter with CoRegisterMessageFilter.

#include "platform/com/types/Unknown.h"

CORVANT_DECLARE_HANDLE(HTASK);

// HandleInComingCall answers.
#define SERVERCALL_ISHANDLED 0u
#define SERVERCALL_REJECTED 1u
#define SERVERCALL_RETRYLATER 2u

// MessagePending answers.
#define PENDINGMSG_CANCELCALL 0u
#define PENDINGMSG_WAITNOPROCESS 1u
#define PENDINGMSG_WAITDEFPROCESS 2u

// Kinds of incoming calls.
#define CALLTYPE_TOPLEVEL 1u
#define CALLTYPE_NESTED 2u
#define CALLTYPE_ASYNC 3u
#define CALLTYPE_TOPLEVEL_CALLPENDING 4u
#define CALLTYPE_ASYNC_CALLPENDING 5u

// Kinds of pending outgoing calls.
#define PENDINGTYPE_TOPLEVEL 1u
#define PENDINGTYPE_NESTED 2u

struct INTERFACEINFO {
  IUnknown* pUnk = nullptr;
  IID iid;
  WORD wMethod = 0;
};
using LPINTERFACEINFO = INTERFACEINFO*;

struct IMessageFilter : IUnknown {
  virtual DWORD HandleInComingCall(DWORD callType, HTASK caller, DWORD tickCount, LPINTERFACEINFO info) = 0;
  // (DWORD)-1 cancels the call; any other value retries it after that many
  // milliseconds.
  virtual DWORD RetryRejectedCall(HTASK callee, DWORD tickCount, DWORD rejectType) = 0;
  virtual DWORD MessagePending(HTASK callee, DWORD tickCount, DWORD pendingType) = 0;

 protected:
  ~IMessageFilter() = default;
};
using LPMESSAGEFILTER = IMessageFilter*;

inline constexpr IID IID_IMessageFilter = corvant::com::GuidLiteral("{00000016-0000-0000-C000-000000000046}");

namespace corvant::com {
// The task handle that stands for a thread in the filter's calls.
inline HTASK TaskOfThread(DWORD threadId) { return reinterpret_cast<HTASK>(static_cast<std::uintptr_t>(threadId)); }
}  // namespace corvant::com

// Replaces the calling thread's filter (null: none); the previous one, when
// previous is given, is handed back with a reference. CO_E_NOTINITIALIZED
// on a thread without an apartment.
HRESULT CoRegisterMessageFilter(LPMESSAGEFILTER filter, LPMESSAGEFILTER* previous);
