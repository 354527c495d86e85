#pragma once
// The client's side of an object that another program serves: an IDispatch
// whose calls go over the bus to that program's instance (BusNames.h), each
// member called by the DISPID and with the types the server described
// (BusDescription.h). Arguments are converted to the declared types before
// anything is sent, so a call the server would refuse fails here. Like a
// proxy of another apartment it answers on its own thread only
// (RPC_E_WRONG_THREAD elsewhere); each call is an outgoing call of that
// thread's apartment, ended within the call limit. Releasing the last
// reference releases the instance in the server.

#include <QDBusConnection>
#include <QString>
#include <chrono>

#include "platform/com/dbus/BusDescription.h"

namespace corvant::com::bus {

struct RemoteObject {
  QDBusConnection connection;
  QString service;  // the serving program's unique bus name
  QString path;     // the instance
  RemoteInterface interface;
};

// A new proxy with one reference.
IDispatch* NewBusDispatchProxy(RemoteObject remote, std::chrono::milliseconds callLimit);

}  // namespace corvant::com::bus
