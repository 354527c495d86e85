#include "model/PPlotTraceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win32/FileContents.h"
#include "platform/win32/FileSystem.h"

namespace corvant::model {

namespace {

constexpr const char* kTraceFileName = "tracedata.txt";

}  // namespace

std::string TraceDumpPath() {
  const std::string folder = corvant::platform::WindowsDirectory();
  return folder.empty() ? std::string() : folder + "/" + kTraceFileName;
}

bool AppendToTraceFile(const std::string& path, const std::string& text) {
  if (path.empty()) return false;
  // O_NONBLOCK keeps a FIFO put in the file's place from holding the open.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  struct stat info {};
  const bool written = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && corvant::platform::WriteAll(fd, text);
  ::close(fd);
  return written;
}

}  // namespace corvant::model
