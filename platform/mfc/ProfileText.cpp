#include "platform/mfc/ProfileText.h"

#include "platform/win32/Environment.h"
#include "platform/win32/Profile.h"

namespace {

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
  return CString(corvant::platform::GetPrivateProfileText(section, key, defaultValue, fileName));
}

std::string AfxUserProfilePath(const char* appName) {
  // Without a settings folder the bare name puts the file in the Windows folder, as ini files go there.
  return SettingsFolder() + FileNameFor(appName) + ".ini";
}
