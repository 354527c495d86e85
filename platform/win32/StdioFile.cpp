#include "platform/win32/StdioFile.h"

#include "platform/win32/PathName.h"

namespace corvant::platform {

StdioFile OpenStdioFile(const std::string& path, const char* mode) {
  return StdioFile(std::fopen(ToNativePath(path).c_str(), mode));
}

}  // namespace corvant::platform
