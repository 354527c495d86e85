#include "server/services/MdpHeader.h"

#include "platform/win32/FileContents.h"
#include "platform/win32/PathName.h"
#include "server/interface/QXStatus.h"
#include "server/services/CurveFitReference.h"

namespace corvant::server {

int MdpHeader::ReadFileLines(const std::string& path, std::vector<std::string>& lines) {
  std::string nativePath = platform::ToNativePath(path);
  std::optional<std::string> text = platform::ReadFileContents(nativePath);
  if (!text) return status::kCurveFitUnreadable;
  CurveFitReference reference;
  std::string error;
  if (!ParseCurveFitReference(*text, nativePath, reference, error)) return status::kCurveFitInvalid;
  lines.assign(reference.headings.begin() + 1, reference.headings.end());
  return status::kOk;
}

}  // namespace corvant::server
