#pragma once
// Objects of one apartment reached from another. The owning apartment lends
// the object (it keeps it as a stub); the other apartment gets a proxy whose
// every call goes across (see OutgoingCall.h) with its arguments copied, so
// nothing of the caller's is touched on the server's thread. Interface
// pointers are not carried as arguments; a dispatch result comes back as a
// proxy of its own. A proxy answers only on its own thread
// (RPC_E_WRONG_THREAD elsewhere) and, once the owner has ended,
// RPC_E_DISCONNECTED.

#include <memory>

#include "platform/com/apartment/Apartment.h"

namespace corvant::com {

// On the owner's thread: lends object and makes the proxy that the apartment
// of clientThread will use. iid is the dispatch interface the proxy answers
// besides IUnknown and IDispatch.
HRESULT LendDispatch(IDispatch* object, REFIID iid, DWORD clientThread, IDispatch** proxy);

}  // namespace corvant::com
