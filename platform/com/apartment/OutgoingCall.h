#pragma once
// A call from the calling thread's apartment to another one, made the way a
// single-threaded apartment makes it: the work is queued to the target's
// thread, and while the caller waits it keeps serving the calls that arrive
// for its own apartment, so the two may call each other. The caller's
// message filter decides what happens when the server is busy
// (RetryRejectedCall) and, every half second of waiting, whether to go on
// waiting (MessagePending).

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

}  // namespace corvant::com
