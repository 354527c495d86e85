#pragma once
// A session bus of the process's own, for a session that has none (a login
// without a desktop bus, a remote shell): a dbus-daemon started on first use
// and kept while the process lives, ending with it however it ends. It is
// made the session bus of this process and of every program it starts
// afterwards (DBUS_SESSION_BUS_ADDRESS), so that the local servers this
// process starts serve their classes on it. Needs the Qt application object.

#include <QString>
#include <string>

namespace corvant::com::bus {

// The bus's address; empty, with the reason in `problem`, when no daemon
// could be started.
QString OwnSessionBusAddress(std::string& problem);

// Ends the daemon, when one was started, and takes its address out of the
// environment; the next OwnSessionBusAddress starts a new one.
void EndOwnSessionBus();

}  // namespace corvant::com::bus
