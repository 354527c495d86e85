#pragma once
// One registration run of each kind of server. Each reports its outcome
// (catalog messages 11077 for success, 11078 for failure, with the mode word
// and the path) to the report callback when one is given, and returns 1 when
// the registration succeeded, else 0. A server file that is not there is
// skipped without a report. A user's runs register type libraries for the
// user (OAPERUSERTLIBREG=1 for the started program or the entry point).

#include <string>

#include "environment/ComServerRegistration.h"
#include "platform/win32/WinDef.h"

// The longest a registration process may take before it counts as failed.
inline constexpr DWORD kRegistrationTimeoutMs = 120000;

// Runs the executable with "/regserver" or "/unregserver".
int RunExeRegServer(int reg, const std::string& path, RegistrationReport report);
// Runs the system's REGSVR32 (found through %systemroot%) silently on path.
int RunRegsvr32(int reg, const std::string& path, RegistrationReport report);
// Loads the library and calls its DllRegisterServer or DllUnregisterServer.
int CallDllRegisterServer(int reg, const std::string& path, RegistrationReport report, ExitFunction exitFunction);
