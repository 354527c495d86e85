#pragma once
// Starting a program and waiting for it, the way the interaction service does
// it by default. A process is started without a shell, so no word of its
// arguments is ever read as a command, and it inherits no open file of the
// caller other than standard input, output and error.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/win32/WinDef.h"

#define WAIT_OBJECT_0 0x00000000u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu

namespace corvant::platform {

struct ProcessRequest {
  std::string program;                 // the program file, a program path
  std::vector<std::string> arguments;  // the words after the program's name
  bool hidden = false;                 // started without a window (SW_HIDE)
  // Variables the program gets on top of ours (ours otherwise): a setting
  // meant for the started program only, which ours must not change for.
  std::map<std::string, std::string> environment = {};
};

// A started process; 0 stands for none.
using ProcessId = std::int64_t;

// The process's id, or 0 with the last error set when it could not start.
ProcessId SpawnProcess(const ProcessRequest& request);
// Waits at most the given time (INFINITE: no limit). WAIT_OBJECT_0 when the
// process ended, its exit code then in exitCode (when given); WAIT_TIMEOUT
// when it still runs; WAIT_FAILED for an id that is no child of ours.
DWORD AwaitProcess(ProcessId process, DWORD milliseconds, DWORD* exitCode);
// Asks a child that has not been waited for to end (SIGTERM); false for an
// id that is no such child. It ends as the program decides: wait for it.
bool TerminateChild(ProcessId process);

}  // namespace corvant::platform
