/*
 * Builds the trace file's path in the platform's Windows directory and appends text to it. The
 * file is opened through the platform's own-file opener in append mode with mode 0600, and the
 * write is flushed.
 */
#include "model/PPlotTraceFile.h"

#include "platform/win32/FileSystem.h"
#include "platform/win32/OwnFile.h"

namespace corvant::model {

namespace {

constexpr const char* kTraceFileName = "tracedata.txt";

}  // namespace

std::string TraceDumpPath() {
  const std::string folder = corvant::platform::WindowsDirectory();
  // No folder gives an empty path, which AppendToTraceFile refuses.
  return folder.empty() ? std::string() : folder + "/" + kTraceFileName;
}

bool AppendToTraceFile(const std::string& path, const std::string& text) {
  if (path.empty()) return false;
  const corvant::platform::StdioFile file =
      corvant::platform::OpenOwnFile(path, corvant::platform::OwnFileWrite::Append, 0600);
  return file && corvant::platform::WriteAndFlush(file.get(), text);
}

}  // namespace corvant::model
