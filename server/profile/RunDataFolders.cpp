/*
 * Names the folders and files that a profile's run data live in, and checks the stamps a profile
 * records for them. A simulation profile's name becomes a key (SimulationProfileKey). The key
 * becomes a folder name, with a leading "." or "%" escaped, and that name becomes a directory
 * under a data folder. SimulationProfilesApart refuses any list in which two names share a key. A
 * data file's place is a "folder/file" text: DataFileKey builds it and SplitDataFileKey takes it
 * apart, and CheckRecordedStamps uses the split on each recorded entry before it checks that
 * entry's stamp text.
 */
#include "server/profile/RunDataFolders.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <utility>

#include "server/design/SimulationProfile.h"
#include "server/design/SpiceText.h"
#include "server/profile/ProfilePaths.h"

namespace corvant::server {

namespace fs = std::filesystem;

namespace {

// RemovedRecordName appends this suffix, and IsRemovedRecord cuts it off again.
constexpr std::string_view kRemovedSuffix = ".removed";

// What stands for a first letter that a data folder's name may not begin
// with: "." begins the working data's records, "%" these escapes.
constexpr std::pair<char, std::string_view> kEscapedFirst[] = {{'.', "%2e"}, {'%', "%25"}};

// A stamp's text: two lower-case hexadecimal digits for each of its bytes.
constexpr std::size_t kStampTextSize = 32;

// True only for exactly 32 characters, each a digit or a lower-case a to f, so an upper-case digit
// or a shorter text is refused.
bool IsStampText(const std::string& text) {
  return text.size() == kStampTextSize &&
         text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

// Trims and lowers the name, then cuts kSimulationProfileExtension from its end only when
// something is left before it, so a name that is just the extension stays whole; this is how
// "Tran.sim" and "tran" come to one key.
std::string SimulationProfileKey(const std::string& profileName) {
  std::string key = ToLower(Trim(profileName));
  const std::size_t extension = kSimulationProfileExtension.size();
  if (key.size() > extension && key.compare(key.size() - extension, extension, kSimulationProfileExtension) == 0) {
    key.resize(key.size() - extension);
  }
  return key;
}

// Only the first letter is escaped, and at most one entry of kEscapedFirst can match it: ".hidden"
// gives "%2ehidden" and "%2ehidden" gives "%252ehidden", so an escaped name never equals another
// profile's own. A name that IsPlainFileName refuses gives an empty text.
std::string SimulationDataFolderName(const std::string& simulationProfile) {
  if (!IsPlainFileName(simulationProfile)) return {};
  const std::string key = SimulationProfileKey(simulationProfile);
  for (const auto& [first, escaped] : kEscapedFirst) {
    if (!key.empty() && key.front() == first) return std::string(escaped) + key.substr(1);
  }
  return key;
}

// On false, `directory` is left as it was.
bool SimulationDataDirectory(const std::string& dataFolder, const std::string& simulationProfile,
                             std::string& directory) {
  const std::string name = SimulationDataFolderName(simulationProfile);
  if (name.empty()) return false;
  directory = (fs::path(dataFolder) / name).string();
  return true;
}

// The map points at the list's own strings, which stay put because the list is not changed during
// the call. Names with an empty key are skipped, so they never clash. The first clash ends the
// walk, and its text names the earlier name and then the later one.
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

// Only the two folders are set; stamps and written start empty.
RunDataFolders RunDataFoldersOf(const std::string& serverFile, const std::string& savedFolder) {
  RunDataFolders folders;
  folders.working = WorkingDataFolder(serverFile);
  folders.saved = savedFolder.empty() ? DataFolder(serverFile) : savedFolder;
  return folders;
}

// Each list is built once, on its first call, and shared after that; the two lists differ only by
// opt.live.dat.
const std::vector<std::string>& ResultDataFileNames() {
  static const std::vector<std::string> names = {"mc.dat", "opt.dat", "pp.dat", "smoke.dat"};
  return names;
}

const std::vector<std::string>& RunDataFileNames() {
  static const std::vector<std::string> names = {"mc.dat", "opt.dat", "opt.live.dat", "pp.dat", "smoke.dat"};
  return names;
}

bool IsRunDataFileName(const std::string& name) {
  const std::vector<std::string>& names = RunDataFileNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

namespace {

bool IsResultDataFileName(const std::string& name) {
  const std::vector<std::string>& names = ResultDataFileNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::string RemovedRecordName(const std::string& fileName) { return fileName + std::string(kRemovedSuffix); }

// A name that is only the suffix is refused, as it names no file; `fileName` is set only on true.
bool IsRemovedRecord(const std::string& name, std::string& fileName) {
  if (name.size() <= kRemovedSuffix.size() || !name.ends_with(kRemovedSuffix)) return false;
  fileName = name.substr(0, name.size() - kRemovedSuffix.size());
  return true;
}

std::string DataFileKey(const std::string& folderName, const std::string& fileName) {
  return folderName + "/" + fileName;
}

// Splits at the first slash, so a file part that holds another slash fails the name check. Both
// outputs are written even when false is returned: "response/opt.live.dat" splits but is refused,
// because the live file is no result file.
bool SplitDataFileKey(const std::string& key, std::string& folderName, std::string& fileName) {
  const std::size_t slash = key.find('/');
  if (slash == std::string::npos) return false;
  folderName = key.substr(0, slash);
  fileName = key.substr(slash + 1);
  // A simulation profile's folder is a plain name that never begins with
  // ".", the working data's records' first letter.
  return IsResultDataFileName(fileName) && IsPlainFileName(folderName) && folderName.front() != '.';
}

// A key met twice keeps the stamp met last.
DataFileStamps DataFileStampsOf(const datamodel::KeyedTexts& recorded) {
  DataFileStamps stamps;
  for (const auto& [key, stamp] : recorded.Entries()) stamps[key] = stamp;
  return stamps;
}

// Stops at the first bad entry, checking its place before its stamp; the error begins with the
// entry's path under profile.dataFiles.
bool CheckRecordedStamps(const datamodel::KeyedTexts& recorded, std::string& error) {
  for (const auto& [key, stamp] : recorded.Entries()) {
    std::string folder;
    std::string file;
    if (!SplitDataFileKey(key, folder, file)) {
      error = "profile.dataFiles: \"" + key +
              "\" is no data file's place (a simulation profile's data folder, \"/\" and mc.dat, opt.dat, "
              "pp.dat or smoke.dat)";
      return false;
    }
    if (!IsStampText(stamp)) {
      error = "profile.dataFiles." + key + ": \"" + stamp + "\" is no data file's stamp (" +
              std::to_string(kStampTextSize) + " hexadecimal digits)";
      return false;
    }
  }
  return true;
}

}  // namespace corvant::server
