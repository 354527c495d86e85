#include "foundation/ini/SimulatorIni.h"

#include <sys/stat.h>

#include <optional>

#include "foundation/ReleaseVersion.h"
#include "foundation/ini/InstallRoot.h"
#include "foundation/ini/SetupFiles.h"
#include "platform/win32/Environment.h"
#include "platform/win32/FileContents.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/PathName.h"
#include "platform/win32/Registry.h"

namespace {

constexpr const char* kConfigurationKey =
    "SOFTWARE\\Norvane\\Tessary\\" CORVANT_RELEASE "\\ProductConfiguration\\Shared";
constexpr const char* kConfigurationValue = "TevraConfigFile";
// The configured path with its terminator.
constexpr DWORD kConfiguredPathSize = 261;
constexpr const char* kIniFileName = "Tevra.ini";
constexpr const char* kProductFolder = "Kelvo_Tevra";
// Below the installation's tools folder.
constexpr const char* kInstalledFolder = "tevra";

std::string& CurrentPath() {
  static std::string path;
  return path;
}

// The text of a registry value of one of the string types, at most maxSize
// bytes of it; a stored text need not end with a zero, and a multi-string's
// first string ends at its first one.
// The configured file when the product's configuration key exists; an
// existing key without a usable text value configures no file at all.
std::optional<std::string> ConfiguredIniPath() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kConfigurationKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return std::nullopt;
  std::string text;
  DWORD type = REG_NONE;
  LSTATUS status = RegQueryStringValue(key, kConfigurationValue, kConfiguredPathSize, text, &type);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return std::string();
  return type == REG_EXPAND_SZ ? ExpandEnvironmentString(text) : text;
}

std::string DefaultIniPath() {
  if (auto configured = corvant::platform::GetEnv("TEVRAINIPATH")) return *configured;
  if (auto root = QueryInstallRoot())
    return JoinPath(*root, std::string("tools/") + kInstalledFolder + "/" + kIniFileName);
  std::string windows = corvant::platform::WindowsDirectory();
  return windows.empty() ? std::string() : JoinPath(windows, kIniFileName);
}

// Only a regular file is an ini file: a FIFO or a device in its place would
// hold up the copy and every read and write of the settings.
bool IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(corvant::platform::ToNativePath(path).c_str(), &info) == 0 &&
         corvant::platform::FileTypeProblem(info.st_mode) == ERROR_SUCCESS;
}

}  // namespace

std::string SimulatorIniSource() {
  auto configured = ConfiguredIniPath();
  return configured ? *configured : DefaultIniPath();
}

std::vector<std::string> SimulatorSetupFolders() { return {UserSetupFolder(kProductFolder), PrivateSetupFolder()}; }

std::string GetSimulatorIniPath() {
  std::string path = SimulatorIniSource();
  if (path.empty() || !IsFile(path)) {
    path.clear();
  } else {
    std::string copy;
    if (GetUserSetupFileCopy(kProductFolder, kSetupVersion, path, copy)) {
      path = copy;
      std::size_t slash = path.rfind('/');
      if (slash != std::string::npos) {
        std::string backup = path.substr(0, slash + 1) + "../backup";
        if (!PathFileExists(backup.c_str())) CreateDirectory(backup.c_str(), nullptr);
      }
    }
  }
  CurrentPath() = path;
  return path;
}

const std::string& CurrentSimulatorIniPath() { return CurrentPath(); }

std::string FindSimulatorSetupFile(const std::string& relativePath) {
  return FindFirstSetupFileLocation(kProductFolder, kInstalledFolder, relativePath);
}
