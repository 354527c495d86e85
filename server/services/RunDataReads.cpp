#include "server/services/RunDataReads.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <utility>

#include "platform/win32/PathName.h"
#include "server/profile/ProfilePaths.h"
#include "server/services/SimDataFile.h"

namespace corvant::server {

namespace fs = std::filesystem;

namespace {

bool IsEntry(const fs::path& path, fs::file_type type) {
  std::error_code error;
  return fs::symlink_status(path, error).type() == type;
}

// Whether a read of the file of the simulation profile's folder `name` stays
// in the working data: this session's runs wrote it, or removed it.
bool ReadsWorking(const RunDataFolders& folders, const std::string& name, const std::string& fileName) {
  const fs::path working = fs::path(folders.working) / name / fileName;
  std::error_code error;
  return fs::exists(fs::symlink_status(working, error)) ||
         IsEntry(working.parent_path() / RemovedRecordName(fileName), fs::file_type::regular) ||
         folders.saved.empty();
}

// The file of the simulation profile's folder `name` that a read takes.
std::string Find(const RunDataFolders& folders, const std::string& name, const std::string& fileName) {
  const fs::path working = fs::path(folders.working) / name / fileName;
  if (!ReadsWorking(folders, name, fileName) && CheckSavedDataFile(folders, name, fileName) == SavedDataFile::kOwn)
    return (fs::path(folders.saved) / name / fileName).string();
  return working.string();
}

// The simulation profile's folder name of a folder of the working data, as
// the profile object hands it out; empty for any other folder.
std::string WorkingFolderName(const RunDataFolders& folders, const std::string& directory) {
  const fs::path folder = fs::path(platform::ToNativePath(directory)).lexically_normal();
  if (folder.parent_path() != fs::path(folders.working).lexically_normal() || !folder.has_filename()) return {};
  return folder.filename().string();
}

// The simulation profile as the profile's list names it, else by its folder.
std::string ListedName(const std::vector<std::string>& simulationProfiles, const std::string& folderName) {
  for (const std::string& listed : simulationProfiles)
    if (SimulationDataFolderName(listed) == folderName) return listed;
  return folderName;
}

std::string ProblemText(const RunDataFolders& folders, const std::string& folderName, const std::string& fileName,
                        const std::string& simulationProfile) {
  const fs::path file = fs::path(folders.saved) / folderName / fileName;
  const std::string results = "The results of the simulation profile " + simulationProfile +
                              " are without their data: the data file " + file.string();
  std::error_code error;
  switch (CheckSavedDataFile(folders, folderName, fileName)) {
    case SavedDataFile::kMissing:
      return results + " they name " +
             (fs::exists(fs::symlink_status(file, error))
                  ? "is no file of the program's (a link stands in its way, or something other than a file)."
                  : "is missing.");
    case SavedDataFile::kOther:
      return results + " was written by another save than the profile's, and is not read for them.";
    case SavedDataFile::kNone:
    case SavedDataFile::kOwn:
      break;
  }
  return {};
}

// The saved folder is one of the program's only where it is a folder: a
// link or a file in its place holds none of its data.
bool SavedFolderThere(const RunDataFolders& folders) {
  return !folders.saved.empty() && IsEntry(folders.saved, fs::file_type::directory);
}

}  // namespace

SavedDataFile CheckSavedDataFile(const RunDataFolders& folders, const std::string& folderName,
                                 const std::string& fileName) {
  const auto recorded = folders.stamps.find(DataFileKey(folderName, fileName));
  const fs::path folder = fs::path(folders.saved) / folderName;
  const fs::path file = folder / fileName;
  if (!SavedFolderThere(folders) || !IsEntry(folder, fs::file_type::directory) ||
      !IsEntry(file, fs::file_type::regular)) {
    return recorded == folders.stamps.end() ? SavedDataFile::kNone : SavedDataFile::kMissing;
  }
  // A file that is no data file at all has no stamp: where the profile
  // records none, its read says what is wrong with it.
  std::string stamp;
  if (!ReadDataFileStamp(file.string(), stamp)) stamp.clear();
  if (recorded == folders.stamps.end()) return stamp.empty() ? SavedDataFile::kOwn : SavedDataFile::kOther;
  return stamp == recorded->second ? SavedDataFile::kOwn : SavedDataFile::kOther;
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
  const std::string name = WorkingFolderName(folders, directory);
  if (name.empty()) return (fs::path(platform::ToNativePath(directory)).lexically_normal() / fileName).string();
  return Find(folders, name, fileName);
}

std::string RunDataProblem(const RunDataFolders& folders, const std::string& simulationProfile,
                           const std::string& fileName) {
  const std::string name = SimulationDataFolderName(simulationProfile);
  if (name.empty() || !IsPlainFileName(fileName) || ReadsWorking(folders, name, fileName)) return {};
  return ProblemText(folders, name, fileName, simulationProfile);
}

std::string RunDataProblemIn(const RunDataFolders& folders, const std::string& directory, const std::string& fileName,
                             const std::vector<std::string>& simulationProfiles) {
  const std::string name = WorkingFolderName(folders, directory);
  if (name.empty() || !IsPlainFileName(fileName) || ReadsWorking(folders, name, fileName)) return {};
  return ProblemText(folders, name, fileName, ListedName(simulationProfiles, name));
}

std::vector<std::string> RunDataProblems(const RunDataFolders& folders,
                                         const std::vector<std::string>& simulationProfiles) {
  // The places the results name, and those of the listed simulation
  // profiles, where a file of another save may stand: no folder is listed.
  std::set<std::pair<std::string, std::string>> places;
  for (const auto& [key, stamp] : folders.stamps) {
    std::string folder;
    std::string file;
    if (SplitDataFileKey(key, folder, file)) places.emplace(folder, file);
  }
  std::vector<std::string> problems;
  if (!SavedFolderThere(folders)) {
    if (places.empty()) return problems;
    // Each simulation profile once, with its files: "response.sim (mc.dat, pp.dat)".
    std::string named;
    for (auto place = places.begin(); place != places.end(); ++place) {
      const bool first = place == places.begin() || std::prev(place)->first != place->first;
      const bool last = std::next(place) == places.end() || std::next(place)->first != place->first;
      if (first) named += (named.empty() ? "" : ", ") + ListedName(simulationProfiles, place->first) + " (";
      named += place->second + (last ? ")" : ", ");
    }
    std::error_code error;
    const bool gone = !fs::exists(fs::symlink_status(folders.saved, error));
    problems.push_back("The saved results of the simulation profiles " + named +
                       " are without their data: the data folder " + folders.saved +
                       (gone ? " is missing." : " is no folder of the program's."));
    return problems;
  }
  for (const std::string& listed : simulationProfiles) {
    const std::string folder = SimulationDataFolderName(listed);
    if (folder.empty()) continue;
    for (const std::string& file : ResultDataFileNames()) places.emplace(folder, file);
  }
  for (const auto& [folder, file] : places) {
    if (ReadsWorking(folders, folder, file)) continue;
    if (std::string text = ProblemText(folders, folder, file, ListedName(simulationProfiles, folder)); !text.empty())
      problems.push_back(std::move(text));
  }
  return problems;
}

DataFileStamps StampsToRecord(const RunDataFolders& folders) {
  const std::vector<std::string>& names = ResultDataFileNames();
  DataFileStamps stamps = folders.stamps;
  std::error_code error;
  for (auto folder = fs::directory_iterator(folders.working, error); !error && folder != fs::directory_iterator();
       folder.increment(error)) {
    const std::string name = folder->path().filename().string();
    if (name.empty() || name.front() == '.' || !IsEntry(folder->path(), fs::file_type::directory)) continue;
    std::error_code inner;
    for (auto entry = fs::directory_iterator(folder->path(), inner); !inner && entry != fs::directory_iterator();
         entry.increment(inner)) {
      const std::string entryName = entry->path().filename().string();
      std::string fileName;
      if (IsRemovedRecord(entryName, fileName) && !IsEntry(folder->path() / fileName, fs::file_type::regular)) {
        stamps.erase(DataFileKey(name, fileName));
      } else if (std::find(names.begin(), names.end(), entryName) != names.end()) {
        std::string stamp;
        // A file of this session without a stamp, or that does not read as
        // a data file, is vouched for by none.
        if (ReadDataFileStamp(entry->path().string(), stamp) && !stamp.empty())
          stamps[DataFileKey(name, entryName)] = stamp;
        else
          stamps.erase(DataFileKey(name, entryName));
      }
    }
  }
  return stamps;
}

}  // namespace corvant::server
