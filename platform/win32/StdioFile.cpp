#include "platform/win32/StdioFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/win32/FileContents.h"
#include "platform/win32/LastError.h"
#include "platform/win32/PathName.h"

namespace corvant::platform {

namespace {

// A stream to read from, never from a FIFO, a device or a socket:
// the open of a FIFO would wait for a writer for ever, and reading a
// device may never end.
StdioFile OpenForReading(const std::string& nativePath, const char* mode) {
  const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    FailWithErrno();
    return nullptr;
  }
  struct stat info {};
  const bool known = ::fstat(fd, &info) == 0;
  // A folder opens as fopen opens it (and fails at the first read).
  const bool special = FileTypeProblem(info.st_mode) == ERROR_BAD_FILE_TYPE;
  if (!known || special || ::fcntl(fd, F_SETFL, 0) != 0) {
    ::close(fd);
    SetLastError(ERROR_BAD_FILE_TYPE);
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, mode);
  if (!file) ::close(fd);
  return StdioFile(file);
}

}  // namespace

bool WriteAndFlush(std::FILE* file, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
}

StdioFile OpenStdioFile(const std::string& path, const char* mode) {
  const std::string native = ToNativePath(path);
  if (mode && mode[0] == 'r' && !std::strchr(mode, '+')) return OpenForReading(native, mode);
  return StdioFile(std::fopen(native.c_str(), mode));
}

}  // namespace corvant::platform
