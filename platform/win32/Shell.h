#pragma once
// The desktop shell: opening a document or a web address with the program
// the desktop associates with it.

#include <string>

#include "platform/win32/Process.h"
#include "platform/win32/WinDef.h"

#define SE_ERR_FNF 2
#define SE_ERR_NOASSOC 31

// The verb "open" (or a null verb) hands file to the desktop's opener
// (xdg-open from $PATH), started through the interaction service as its own
// argument, never through a shell, and waited for. Returns a value above 32
// when the opener took the file; SE_ERR_FNF when it reports the file missing;
// SE_ERR_NOASSOC for another verb, no opener, or any other failure.
// Parameters, folder and show command are not used for documents.
HINSTANCE ShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT showCommand);

namespace corvant::platform {
// Starts the desktop's opener (xdg-open, along $PATH only) on the file, with
// the file as its one argument, through the interaction service, and does
// not wait for it: the caller waits or reaps. 0 when there is no opener or
// it could not be started.
ProcessId StartDesktopOpener(const std::string& file);
}  // namespace corvant::platform
