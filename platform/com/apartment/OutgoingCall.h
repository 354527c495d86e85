#pragma once
// A call from the calling thread's apartment to another one, or to an object
// of another program, made the way a single-threaded apartment makes it: the
// work is sent off, and while the caller waits it keeps serving the calls
// that arrive for its own apartment, so the two may call each other. The
// caller's message filter decides what happens when the server is busy
// (RetryRejectedCall) and, every half second of waiting, whether to go on
// waiting (MessagePending).

#include <chrono>
#include <functional>
#include <memory>

#include "platform/com/apartment/Apartment.h"

namespace corvant::com {

// The work's own status; RPC_E_CALL_REJECTED when the server turned the call
// away and the filter gave up, RPC_E_CALL_CANCELED when the filter stopped
// waiting, RPC_E_DISCONNECTED when the target apartment has ended, and
// CO_E_NOTINITIALIZED for a caller without an apartment. The work may run
// after the caller stopped waiting, so it must own what it uses.
HRESULT CallAcrossApartments(const std::shared_ptr<Apartment>& target, const std::function<HRESULT()>& work);

// One attempt of an outgoing call as its carrier reports it: not settled
// yet, or settled with an outcome (a rejection's detail is the server's
// SERVERCALL_* answer).
class CallAttempt {
 public:
  virtual ~CallAttempt() = default;
  // From the waiting thread; true once the attempt is settled.
  virtual bool Settled(CallOutcome* outcome, HRESULT* detail) = 0;
};
// Sends one attempt (again after a rejection); null when it cannot be sent,
// which ends the call as disconnected.
using SendAttempt = std::function<std::shared_ptr<CallAttempt>()>;

// The waiting of every outgoing call: serves the caller's apartment, asks the
// filter, and retries rejected attempts. An attempt that no carrier settles
// is waited for until the filter cancels it or, with a limit above zero, the
// limit has passed (RPC_E_TIMEOUT); the limit is real time, whatever clock
// the program's filter reads. The caller needs an apartment.
HRESULT WaitForOutgoingCall(HTASK callee, const SendAttempt& send,
                            std::chrono::milliseconds limit = std::chrono::milliseconds::zero());

}  // namespace corvant::com
