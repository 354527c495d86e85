#include "server/profile/RunDataFolders.h"

#include <filesystem>

#include "platform/win32/PathName.h"
#include "server/profile/ProfilePaths.h"

namespace corvant::server {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRemovedSuffix = ".removed";

bool IsEntry(const fs::path& path, fs::file_type type) {
  std::error_code error;
  return fs::symlink_status(path, error).type() == type;
}

// The file of the simulation profile's folder `name` that a read takes.
std::string Find(const RunDataFolders& folders, const std::string& name, const std::string& fileName) {
  const fs::path working = fs::path(folders.working) / name / fileName;
  std::error_code error;
  if (fs::exists(fs::symlink_status(working, error)) ||
      IsEntry(working.parent_path() / RemovedRecordName(fileName), fs::file_type::regular) || folders.saved.empty()) {
    return working.string();
  }
  const fs::path saved = fs::path(folders.saved) / name;
  if (IsEntry(saved.parent_path(), fs::file_type::directory) && IsEntry(saved, fs::file_type::directory) &&
      IsEntry(saved / fileName, fs::file_type::regular)) {
    return (saved / fileName).string();
  }
  return working.string();
}

}  // namespace

RunDataFolders RunDataFoldersOf(const std::string& serverFile, const std::string& savedFolder) {
  return {WorkingDataFolder(serverFile), savedFolder.empty() ? DataFolder(serverFile) : savedFolder};
}

std::string RemovedRecordName(const std::string& fileName) { return fileName + std::string(kRemovedSuffix); }

bool IsRemovedRecord(const std::string& name, std::string& fileName) {
  if (name.size() <= kRemovedSuffix.size() || !name.ends_with(kRemovedSuffix)) return false;
  fileName = name.substr(0, name.size() - kRemovedSuffix.size());
  return true;
}

bool FindRunDataFile(const RunDataFolders& folders, const std::string& simulationProfile,
                     const std::string& fileName, std::string& path) {
  std::string directory;
  if (!SimulationDataDirectory(folders.working, simulationProfile, directory) ||
      !DataFilePath(directory, fileName, path)) {
    path.clear();
    return false;
  }
  path = Find(folders, fs::path(directory).filename().string(), fileName);
  return IsEntry(path, fs::file_type::regular);
}

std::string FindRunDataFileIn(const RunDataFolders& folders, const std::string& directory,
                              const std::string& fileName) {
  const fs::path folder = fs::path(platform::ToNativePath(directory)).lexically_normal();
  if (folder.parent_path() != fs::path(folders.working).lexically_normal() || !folder.has_filename())
    return (folder / fileName).string();
  return Find(folders, folder.filename().string(), fileName);
}

}  // namespace corvant::server
