#include "server/engines/smoke/LibraryFiles.h"

#include <filesystem>
#include <vector>

#include "foundation/ini/IniPathList.h"
#include "foundation/ini/SimulatorIni.h"
#include "platform/win32/PathName.h"
#include "server/engines/common/MeasurementMacros.h"

namespace fs = std::filesystem;

namespace corvant::server {

namespace {

constexpr const char* kLibrarySection = "TEVRA";
constexpr const char* kLibraryPathKey = "LIBPATH";
// Below the simulator's setup folder.
constexpr const char* kLibraryFolder = "lib/";
// Long enough for any library path a person writes; a longer one is cut
// after its last whole folder.
constexpr DWORD kLibraryPathSize = 32768;

// Whatever stands at the path counts: a folder or a FIFO where the file
// should be is found, for the reader to refuse with the reason, rather than
// passed over as if it were not there.
bool IsThere(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error)) && !error;
}

std::vector<std::string> LibraryFolders() {
  std::lock_guard lock(SimulatorIniMutex());
  std::string ini = GetSimulatorIniPath();
  if (ini.empty()) return {};
  std::vector<char> buffer(kLibraryPathSize);
  GetExpandedProfileString(kLibrarySection, kLibraryPathKey, "", buffer.data(), kLibraryPathSize, ini.c_str(), false);
  std::vector<std::string> folders;
  std::string list(buffer.data());
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = std::min(list.find(';', start), list.size());
    std::string folder = list.substr(start, end - start);
    TrimLeadingChars(folder, '"');
    TrimTrailingChars(folder, '"');
    if (!folder.empty()) folders.push_back(platform::ToNativePath(folder));
    start = end + 1;
  }
  return folders;
}

std::string SetupLibraryFile(const std::string& name) {
  std::lock_guard lock(SimulatorIniMutex());
  return FindSimulatorSetupFile(kLibraryFolder + name);
}

}  // namespace

bool LocateLibraryFile(const std::string& name, std::string& nativePath) {
  if (name.empty()) return false;
  std::string native = platform::ToNativePath(name);
  if (fs::path(native).is_absolute()) {
    if (!IsThere(native)) return false;
    nativePath = native;
    return true;
  }
  // A relative path would depend on the server's working folder.
  if (native.find('/') != std::string::npos) return false;
  for (const std::string& folder : LibraryFolders()) {
    fs::path candidate = fs::path(folder) / native;
    if (IsThere(candidate)) {
      nativePath = candidate.string();
      return true;
    }
  }
  std::string installed = SetupLibraryFile(native);
  if (installed.empty() || !IsThere(installed)) return false;
  nativePath = installed;
  return true;
}

}  // namespace corvant::server
