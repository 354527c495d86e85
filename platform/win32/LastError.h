#pragma once
// The calling thread's last error, as the Win32 functions of this layer leave
// it, and the mapping from the C library's errno to those codes.

#include "platform/win32/WinDef.h"

DWORD GetLastError();
void SetLastError(DWORD error);

namespace corvant::platform {

// The Win32 code that matches an errno value (ERROR_GEN_FAILURE for the rest).
DWORD Win32ErrorFromErrno(int error);

// Sets the last error from errno and returns FALSE, the usual failure answer.
BOOL FailWithErrno();
BOOL FailWith(DWORD error);

}  // namespace corvant::platform
