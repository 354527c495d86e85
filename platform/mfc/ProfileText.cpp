#include "platform/mfc/ProfileText.h"

#include <vector>

#include "platform/win32/Environment.h"
#include "platform/win32/Profile.h"

namespace {
// Values beyond this are refused by the ini layer anyway.
constexpr DWORD kLargestValue = 16u << 20;

// Empty when the user has no settings folder at all.
std::string SettingsFolder() {
  using corvant::platform::GetEnv;
  if (auto config = GetEnv("XDG_CONFIG_HOME"); config && !config->empty()) return *config + "/corvant/";
  if (auto home = GetEnv("HOME"); home && !home->empty()) return *home + "/.config/corvant/";
  return std::string();
}

std::string FileNameFor(const char* appName) {
  std::string name = appName && *appName ? appName : "corvant";
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) c = '_';
  return name;
}
}  // namespace

CString AfxReadPrivateProfileText(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPCSTR fileName) {
  std::vector<char> buffer(256);
  for (;;) {
    DWORD size = static_cast<DWORD>(buffer.size());
    DWORD length = GetPrivateProfileString(section, key, defaultValue, buffer.data(), size, fileName);
    // A value that filled the buffer may have been cut: read it again with more room.
    if (length + 1 < size || size >= kLargestValue) return CString(buffer.data(), static_cast<int>(length));
    buffer.resize(buffer.size() * 4);
  }
}

std::string AfxUserProfilePath(const char* appName) {
  // Without a settings folder the bare name puts the file in the Windows folder, as ini files go there.
  return SettingsFolder() + FileNameFor(appName) + ".ini";
}
