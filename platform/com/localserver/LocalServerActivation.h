#pragma once
// Objects of classes that another program serves (a local server, its
// program named by the class's LocalServer32 key). Once enabled, creating
// such a class (CoCreateInstance, COleDispatchDriver::CreateDispatch) that no
// class object of this process serves:
//   1. finds the program serving the class on the user's session bus under
//      the class's bus name (BusNames.h) and uses it when it runs already;
//   2. otherwise starts the registered program with the single argument
//      "-Embedding" (no shell; only an existing executable file is started)
//      and waits, at most the start limit, until it offers the class;
//   3. asks it for an instance and returns a proxy of it (BusDispatchProxy.h).
// Without a session bus (unless the process may start its own, OwnSessionBus.h),
// with no program or one that is not executable, or a program that ends or
// does not offer the class in time, the creation fails with an HRESULT
// (CO_E_SERVER_EXEC_FAILURE, CO_E_APPNOTFOUND for a program file that cannot
// be started) and a text saying why (TakeLocalServerProblem), and nothing waits
// longer than its limit. The calling thread's apartment keeps serving its
// incoming calls meanwhile. Needs the Qt application object; without one
// every creation fails.

#include <chrono>
#include <string>

#include "platform/com/types/Guid.h"

namespace corvant::com {

struct LocalServerOptions {
  // How long a started program has to offer its class.
  std::chrono::milliseconds startLimit{std::chrono::seconds(10)};
  // How long one call to the program may take, its creation of the
  // instance included.
  std::chrono::milliseconds callLimit{std::chrono::seconds(60)};
  // Without a session bus, the process starts a bus of its own for the
  // programs it starts.
  bool ownBusWithoutSession = false;
};

// Installs the activation for the whole process, with these limits.
void EnableLocalServerActivation(const LocalServerOptions& options = {});
void DisableLocalServerActivation();

// Why the last creation of a local server's object on this thread failed,
// taken once: the text is empty after one that succeeded, and once taken.
std::string TakeLocalServerProblem();

// Whether a program offers the class on the user's session bus now; false
// without a bus. Asks the bus once, within two seconds.
bool IsLocalServerRunning(REFCLSID clsid);

// For a process that ends: the programs it started to serve classes end with
// it. Its connections to their bus close, so that a program that serves no
// other client ends by itself; one still running after the limit is told to
// end (SIGTERM) and waited for a moment more. A program started by anyone
// else is left alone. Returns how many of the programs it started still run.
int EndStartedLocalServers(std::chrono::milliseconds limit);

}  // namespace corvant::com
