/*
 * Joins the write-failure message, adding the disk-space hint only when platform::MayBeOutOfSpace
 * accepts the error code.
 */
#include "server/engines/common/WriteFailure.h"

#include "platform/win32/FileContents.h"

namespace corvant::server {

std::string WriteFailureText(DWORD error, const std::string& detail) {
  return std::string("Error writing data to file.") +
         (platform::MayBeOutOfSpace(error) ? "  Check available disk space. " : " ") + detail;
}

}  // namespace corvant::server
