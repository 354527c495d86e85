#pragma once
// The program's served objects on the user's D-Bus session bus, so that other
// programs of the user reach them as automation clients do. Each coclass of
// the type library is one object path, each member of its dispatch
// interface one method with the same arguments, in order, and the member's
// result (then its out parameters) as the reply:
//
//   service   org.corvant.Corvant (by default)
//   path      /org/corvant/Corvant/<coclass name>
//   interface org.corvant.Corvant.<interface name>
//
// A call creates an object of the class through its class factory, calls
// the member through IDispatch (which checks the argument count and types)
// and releases the object, so every call is a client of its own. Calls are
// delivered to the apartment of the thread that started the export (the
// user-interface thread), also while it sits in a modal loop or waits for an
// outgoing call, and go past that thread's message filter. Only the user's
// own processes reach the bus, and a sender of another user is refused.
// Without a session bus, Start says so in a debug line and the program runs
// on without the export.
//
// A program that serves its classes to clients of other programs as a local
// server also offers each class's class object under the class's own bus
// name (see BusNames.h): a client makes an instance there and holds it
// across calls, and the instance is released when the client releases it or
// leaves the bus. The introspection data describe every interface for such
// clients (BusDescription.h).

#include <memory>
#include <string>

#include "platform/com/dispatch/TypeLibrary.h"

namespace corvant::com {

inline constexpr const char* kBusServiceName = "org.corvant.Corvant";

struct BusLocation {
  std::string objectPath;
  std::string interfaceName;
};
// Where a coclass is found under the service name.
BusLocation LocateOnBus(const std::string& serviceName, const CoclassDescription& coclass);

class DBusExport {
 public:
  DBusExport();
  // Stops the export.
  ~DBusExport();
  DBusExport(const DBusExport&) = delete;
  DBusExport& operator=(const DBusExport&) = delete;

  // On the thread whose apartment serves the calls, with the Qt application
  // made. False (and a debug line) without a session bus, when the service
  // name (or, with classObjects, a class's bus name) is taken, or when the
  // thread has no apartment.
  bool Start(const TypeLibrary& library, const std::string& serviceName = kBusServiceName,
             bool classObjects = false);
  // On the same thread. Calls still on their way are answered with an error
  // or not at all; the instances held for clients are released.
  void Stop();
  bool IsActive() const { return static_cast<bool>(state_); }
  // Whether the export still has its bus (a bus that ended takes it away).
  bool IsConnected() const;
  // How many clients that made an instance through a class object are on
  // the bus still, whether or not they hold one now.
  int ClientsOnBus() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace corvant::com
