#pragma once
// The desktop shell: opening a document or a web address with the program
// the desktop associates with it.

#include <string>

#include "platform/win32/InteractionService.h"
#include "platform/win32/Process.h"
#include "platform/win32/WinDef.h"

#define SE_ERR_FNF 2
#define SE_ERR_NOASSOC 31

// The verb "open" (or a null verb) hands file to the desktop's opener
// (xdg-open from $PATH), started through the interaction service as its own
// argument, never through a shell. The opener's verdict is waited for a
// short while: returns a value above 32 when it took the file or is still at
// it (it is then watched and reaped when it ends); SE_ERR_FNF when it
// reports the file missing; SE_ERR_NOASSOC for another verb, no opener, or
// any other failure. Parameters, folder and show command are not used for
// documents.
HINSTANCE ShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT showCommand);

namespace corvant::platform {
// Starts the desktop's opener (xdg-open, along $PATH only) on the file, with
// the file as its one argument, through the interaction service, and goes on
// without waiting: the opener is watched, reaped when it ends, and `ended`
// (when given) then runs on the calling thread with its exit code, 0 when it
// showed the file. False when there is no opener or it could not be started.
bool OpenWithDesktop(const std::string& file, InteractionService::ProcessEnded ended);
}  // namespace corvant::platform
