/*
 * Keeps each thread's last error in a thread_local, so threads never see each other's codes, and
 * maps errno values onto the Win32 codes this layer reports. FailWithErrno and FailWith set that
 * code and return FALSE.
 */
#include "platform/win32/LastError.h"

#include <cerrno>

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }

namespace corvant::platform {

// Several errno values that mean a path cannot be changed or used, such as EISDIR or ENOTEMPTY,
// all become ERROR_ACCESS_DENIED; any value not listed becomes ERROR_GEN_FAILURE.
DWORD Win32ErrorFromErrno(int error) {
  switch (error) {
    case 0:
      return ERROR_SUCCESS;
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EROFS:
      return ERROR_WRITE_PROTECT;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
    case ENOTEMPTY:
      return ERROR_ACCESS_DENIED;
    case ELOOP:
      return ERROR_CANT_RESOLVE_FILENAME;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case ENAMETOOLONG:
      return ERROR_BAD_PATHNAME;
    case ENOSPC:
      return ERROR_DISK_FULL;
    case EDQUOT:
      return ERROR_DISK_QUOTA_EXCEEDED;
    case EFBIG:
      return ERROR_FILE_TOO_LARGE;
    case EXDEV:
      return ERROR_NOT_SAME_DEVICE;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    default:
      return ERROR_GEN_FAILURE;
  }
}

BOOL FailWithErrno() { return FailWith(Win32ErrorFromErrno(errno)); }

BOOL FailWith(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace corvant::platform
