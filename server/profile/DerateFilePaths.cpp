#include "server/profile/DerateFilePaths.h"

#include <filesystem>
#include <functional>

#include "platform/win32/PathName.h"

namespace fs = std::filesystem;

namespace corvant::server {

namespace {

// The keys that name a derate file: the list of derate files and the file
// the kept results were made with.
void ForEachDerateFile(CSmokeSettings& settings, const std::function<std::string(const std::string&)>& change) {
  std::string value;
  const auto apply = [&](const std::string& key) {
    if (settings.getSmokeSetting(key.c_str(), value) != 0) return false;
    if (!value.empty()) settings.setSmokeSetting(key.c_str(), change(value).c_str());
    return true;
  };
  for (int index = 0; apply("CustomFile" + std::to_string(index)); ++index) {
  }
  apply("ResultsDerateFile");
}

}  // namespace

std::string ResolveDerateFile(const std::string& value, const std::string& folder) {
  const fs::path path(platform::ToNativePath(value));
  if (path.is_absolute()) return value;
  const fs::path beside = (fs::path(folder) / path).lexically_normal();
  std::error_code error;
  // A path with a folder in it was never a name along the library path.
  // Whatever stands beside the profile under the name is the file meant (a
  // link that leads nowhere, or round in a loop, among them), for the reader
  // to say what is wrong with it.
  const bool ours = path.has_parent_path() || fs::exists(fs::symlink_status(beside, error));
  return ours ? beside.string() : value;
}

bool NamesDerateFile(const CSmokeSettings& settings) {
  CSmokeSettings looked = settings;
  bool named = false;
  ForEachDerateFile(looked, [&](const std::string& value) {
    named = true;
    return value;
  });
  return named;
}

void ResolveDerateFiles(CSmokeSettings& settings, const std::string& folder) {
  ForEachDerateFile(settings, [&](const std::string& value) { return ResolveDerateFile(value, folder); });
}

CSmokeSettings DerateFilesRelativeTo(const CSmokeSettings& settings, const std::string& folder) {
  CSmokeSettings written = settings;
  ForEachDerateFile(written, [&](const std::string& value) {
    const fs::path path = fs::path(platform::ToNativePath(value)).lexically_normal();
    if (!path.is_absolute()) return value;
    const fs::path relative = path.lexically_relative(fs::path(folder).lexically_normal());
    const bool inside = !relative.empty() && *relative.begin() != ".." && relative != ".";
    return inside ? relative.generic_string() : value;
  });
  return written;
}

}  // namespace corvant::server
