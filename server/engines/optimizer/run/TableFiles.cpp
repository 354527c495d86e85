#include "server/engines/optimizer/run/TableFiles.h"

#include <array>
#include <system_error>

#include "foundation/ini/IniPathList.h"
#include "foundation/ini/SimulatorIni.h"

namespace corvant::server::opt {

namespace {

// A file that is there, or there but not to be reached through its links
// (a loop): found, so that reading it says why it cannot be read rather
// than that it is not there.
bool Present(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error) || error == std::errc::too_many_symbolic_link_levels;
}

}  // namespace

std::vector<std::filesystem::path> LibraryPathFolders() {
  std::vector<std::filesystem::path> folders;
  std::string ini = GetSimulatorIniPath();
  if (ini.empty()) return folders;
  std::array<char, 8192> buffer{};
  if (GetExpandedProfileString("TEVRA", "LIBPATH", "", buffer.data(), static_cast<DWORD>(buffer.size()), ini.c_str(),
                               false) == 0) {
    return folders;
  }
  std::string list(buffer.data());
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    std::string entry = list.substr(start, end - start);
    if (entry.size() >= 2 && entry.front() == '"' && entry.back() == '"') entry = entry.substr(1, entry.size() - 2);
    if (!entry.empty()) folders.emplace_back(entry);
    start = end + 1;
  }
  return folders;
}

std::optional<std::filesystem::path> FindFile(const std::string& name, const std::vector<std::filesystem::path>& folders) {
  std::string native = name;
  for (char& c : native) {
    if (c == '\\') c = '/';
  }
  if (native.empty()) return std::nullopt;
  std::filesystem::path path(native);
  if (path.is_absolute()) {
    if (Present(path)) return path;
    return std::nullopt;
  }
  for (const std::filesystem::path& folder : folders) {
    std::filesystem::path candidate = folder / path;
    if (Present(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace corvant::server::opt
