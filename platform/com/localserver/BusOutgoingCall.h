#pragma once
// A method call to an object of another program over the bus, made as an
// outgoing call of the caller's apartment (OutgoingCall.h): while it waits,
// the caller serves its own incoming calls and its message filter hears of
// the wait; a server that answers busy is retried as the filter says. Every
// call ends within its limit.

#include <QDBusConnection>
#include <QDBusMessage>
#include <chrono>

#include "platform/com/types/Dispatch.h"

namespace corvant::com::bus {

// S_OK with the reply; otherwise the failure as an automation status:
// DISP_E_EXCEPTION (the server's text in the exception, when given),
// RPC_E_DISCONNECTED for a server that is gone, RPC_E_TIMEOUT past the limit,
// and the filter's RPC_E_CALL_REJECTED or RPC_E_CALL_CANCELED.
HRESULT CallOverBus(const QDBusConnection& connection, const QDBusMessage& call, std::chrono::milliseconds limit,
                    QDBusMessage* reply, EXCEPINFO* exception = nullptr);

// The status an error reply stands for.
HRESULT StatusOfError(const QDBusMessage& error);

}  // namespace corvant::com::bus
