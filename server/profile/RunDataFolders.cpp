#include "server/profile/RunDataFolders.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <utility>

#include "platform/win32/PathName.h"
#include "server/design/SimulationProfile.h"
#include "server/design/SpiceText.h"
#include "server/profile/ProfilePaths.h"

namespace corvant::server {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRemovedSuffix = ".removed";

// What stands for a first letter that a data folder's name may not begin
// with: "." begins the working data's records, "%" these escapes.
constexpr std::pair<char, std::string_view> kEscapedFirst[] = {{'.', "%2e"}, {'%', "%25"}};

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

std::string SimulationProfileKey(const std::string& profileName) {
  std::string key = ToLower(Trim(profileName));
  const std::size_t extension = kSimulationProfileExtension.size();
  if (key.size() > extension && key.compare(key.size() - extension, extension, kSimulationProfileExtension) == 0) {
    key.resize(key.size() - extension);
  }
  return key;
}

std::string SimulationDataFolderName(const std::string& simulationProfile) {
  if (!IsPlainFileName(simulationProfile)) return {};
  const std::string key = SimulationProfileKey(simulationProfile);
  for (const auto& [first, escaped] : kEscapedFirst) {
    if (!key.empty() && key.front() == first) return std::string(escaped) + key.substr(1);
  }
  return key;
}

bool SimulationDataDirectory(const std::string& dataFolder, const std::string& simulationProfile,
                             std::string& directory) {
  const std::string name = SimulationDataFolderName(simulationProfile);
  if (name.empty()) return false;
  directory = (fs::path(dataFolder) / name).string();
  return true;
}

bool SimulationProfilesApart(const std::vector<std::string>& simulationProfiles, std::string& error) {
  // Where each name was first met.
  std::unordered_map<std::string, const std::string*> keys;
  for (const std::string& profile : simulationProfiles) {
    const std::string key = SimulationProfileKey(profile);
    if (key.empty()) continue;
    const auto [first, added] = keys.emplace(key, &profile);
    if (added) continue;
    error = "The simulation profiles " + *first->second + " and " + profile +
            " are one simulation profile, whose runs keep their data in one folder (" +
            SimulationDataFolderName(profile) +
            "), each taking the other's: a profile lists each simulation profile once.";
    return false;
  }
  return true;
}

RunDataFolders RunDataFoldersOf(const std::string& serverFile, const std::string& savedFolder) {
  return {WorkingDataFolder(serverFile), savedFolder.empty() ? DataFolder(serverFile) : savedFolder};
}

const std::vector<std::string>& RunDataFileNames() {
  static const std::vector<std::string> names = {"mc.dat", "opt.dat", "opt.live.dat", "pp.dat", "smoke.dat"};
  return names;
}

bool IsRunDataFileName(const std::string& name) {
  const std::vector<std::string>& names = RunDataFileNames();
  return std::find(names.begin(), names.end(), name) != names.end();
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
