#pragma once
// The calling thread's last error, as the Win32 functions of this layer leave
// it, and the mapping from the C library's errno to those codes.

#include "platform/win32/WinDef.h"

// The codes of file failures that the program tells apart in what it says.
#define ERROR_WRITE_PROTECT 19L
#define ERROR_FILE_TOO_LARGE 223L
#define ERROR_DIRECTORY 267L
#define ERROR_DIRECTORY_NOT_SUPPORTED 336L
#define ERROR_STOPPED_ON_SYMLINK 681L
// A read its caller stopped before the end.
#define ERROR_OPERATION_ABORTED 995L
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
// A path whose symbolic links lead round in a loop (or through more links
// than the system follows).
#define ERROR_CANT_RESOLVE_FILENAME 1921L

DWORD GetLastError();
void SetLastError(DWORD error);

namespace corvant::platform {

// The Win32 code that matches an errno value (ERROR_GEN_FAILURE for the rest).
DWORD Win32ErrorFromErrno(int error);

// Sets the last error from errno and returns FALSE, the usual failure answer.
BOOL FailWithErrno();
BOOL FailWith(DWORD error);

}  // namespace corvant::platform
