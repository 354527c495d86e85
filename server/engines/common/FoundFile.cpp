#include "server/engines/common/FoundFile.h"

#include "platform/win32/FileContents.h"
#include "platform/win32/LastError.h"

namespace corvant::server {

std::optional<std::string> ReadFoundFile(const std::filesystem::path& file, std::size_t limit, std::string& why) {
  // The reader refuses a folder, a FIFO or a device at once, and stops at the limit.
  std::optional<std::string> text = platform::ReadFileContents(file.string(), limit);
  if (!text) {
    const DWORD code = GetLastError();
    why = code == ERROR_INVALID_DATA ? "it is larger than " + std::to_string(limit) + " bytes"
                                     : platform::FileErrorText(code);
  }
  return text;
}

}  // namespace corvant::server
