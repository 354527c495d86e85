#include "messages/DoNotShowStore.h"

#include <filesystem>

#include "messages/SuppressibleMessage.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/ProfileText.h"
#include "platform/win32/Profile.h"

namespace corvant::messages {

namespace {
std::string ProfilePath() { return AfxUserProfilePath(AfxGetAppName()); }
}  // namespace

std::string ReadDoNotShowValue(const std::string& key) {
  return AfxReadPrivateProfileText(kDoNotShowSection, key.c_str(), "", ProfilePath().c_str()).str();
}

void WriteDoNotShowValue(const std::string& key, const std::string& value) {
  std::string path = ProfilePath();
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  WritePrivateProfileString(kDoNotShowSection, key.c_str(), value.c_str(), path.c_str());
}

}  // namespace corvant::messages
