#include "server/services/RunDataReads.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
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

// The stamp of the data file at the path, empty for one written before files
// had a stamp; none where no data file stands.
std::optional<std::string> StampOf(const fs::path& file) {
  std::string stamp;
  if (!IsEntry(file, fs::file_type::regular) || !ReadDataFileStamp(file.string(), stamp)) return std::nullopt;
  return stamp;
}

// The saved folder is one of the program's only where it is a folder: a
// link or a file in its place holds none of its data.
bool SavedFolderThere(const RunDataFolders& folders) {
  return !folders.saved.empty() && IsEntry(folders.saved, fs::file_type::directory);
}

// The saved folder's file of the simulation profile's folder `name`, where
// the saved folder and that folder are the program's; none elsewhere.
std::optional<fs::path> SavedPlace(const RunDataFolders& folders, const std::string& name,
                                   const std::string& fileName) {
  const fs::path folder = fs::path(folders.saved) / name;
  if (!SavedFolderThere(folders) || !IsEntry(folder, fs::file_type::directory)) return std::nullopt;
  return folder / fileName;
}

fs::path WorkingPlace(const RunDataFolders& folders, const std::string& name, const std::string& fileName) {
  return fs::path(folders.working) / name / fileName;
}

// The file a read of the simulation profile's folder `name` takes: the one
// that carries the stamp the results name, this session's or the last
// save's; where they name none, a saved file written before files had a
// stamp, unless a run of this session left no data there. None otherwise.
std::optional<fs::path> Take(const RunDataFolders& folders, const std::string& name, const std::string& fileName) {
  const std::string key = DataFileKey(name, fileName);
  const auto bound = folders.stamps.find(key);
  if (bound != folders.stamps.end()) {
    const fs::path working = WorkingPlace(folders, name, fileName);
    if (StampOf(working) == bound->second) return working;
    const std::optional<fs::path> saved = SavedPlace(folders, name, fileName);
    if (saved && StampOf(*saved) == bound->second) return saved;
    return std::nullopt;
  }
  if (folders.written.count(key) != 0) return std::nullopt;
  if (CheckSavedDataFile(folders, name, fileName) == SavedDataFile::kOwn) return SavedPlace(folders, name, fileName);
  return std::nullopt;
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

std::string WithoutData(const std::string& simulationProfile) {
  return "The results of the simulation profile " + simulationProfile + " are without their data: the data file ";
}

// Why a read takes no file for the results of the folder `name` although
// they name one; empty when it takes one, or they name none.
std::string ProblemText(const RunDataFolders& folders, const std::string& name, const std::string& fileName,
                        const std::string& simulationProfile) {
  if (Take(folders, name, fileName)) return {};
  const std::string key = DataFileKey(name, fileName);
  const bool bound = folders.stamps.count(key) != 0;
  if (folders.written.count(key) != 0) {
    if (!bound) return {};
    const fs::path working = WorkingPlace(folders, name, fileName);
    std::error_code error;
    return WithoutData(simulationProfile) + working.string() + " that their run wrote " +
           (fs::exists(fs::symlink_status(working, error))
                ? "was replaced or written over since, and is not read for them."
                : "is gone: it was removed since the run.");
  }
  const fs::path file = fs::path(folders.saved) / name / fileName;
  std::error_code error;
  switch (CheckSavedDataFile(folders, name, fileName)) {
    case SavedDataFile::kMissing:
      return WithoutData(simulationProfile) + file.string() + " they name " +
             (fs::exists(fs::symlink_status(file, error))
                  ? "is no file of the program's (a link stands in its way, or something other than a file)."
                  : "is missing.");
    case SavedDataFile::kOther:
      return WithoutData(simulationProfile) + file.string() +
             " was written by another save than the profile's, and is not read for them.";
    case SavedDataFile::kNone:
    case SavedDataFile::kOwn:
      break;
  }
  return {};
}

// Why the data file a read takes cannot serve the results: its runs do not
// read whole (a file cut short by a copy or a full disk). Only its index is
// read, and only of a data file by its header: a file of another kind, which
// no results name, is the user's.
std::string UnreadableText(const RunDataFolders& folders, const std::string& name, const std::string& fileName,
                           const std::string& simulationProfile) {
  const std::optional<fs::path> file = Take(folders, name, fileName);
  if (!file || !StampOf(*file)) return {};
  SimDataReader reader;
  std::string error;
  if (reader.Open(file->string(), error)) return {};
  return WithoutData(simulationProfile) + file->string() + " does not read whole: " + error;
}

}  // namespace

SavedDataFile CheckSavedDataFile(const RunDataFolders& folders, const std::string& folderName,
                                 const std::string& fileName) {
  const auto recorded = folders.stamps.find(DataFileKey(folderName, fileName));
  const std::optional<fs::path> file = SavedPlace(folders, folderName, fileName);
  if (!file || !IsEntry(*file, fs::file_type::regular))
    return recorded == folders.stamps.end() ? SavedDataFile::kNone : SavedDataFile::kMissing;
  // A file that is no data file at all has no stamp: where the profile
  // records none, its read says what is wrong with it.
  const std::string stamp = StampOf(*file).value_or(std::string());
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
  const std::optional<fs::path> taken = Take(folders, fs::path(directory).filename().string(), fileName);
  if (taken) path = taken->string();
  return taken.has_value();
}

std::string FindRunDataFileIn(const RunDataFolders& folders, const std::string& directory,
                              const std::string& fileName) {
  const std::string name = WorkingFolderName(folders, directory);
  if (name.empty()) return (fs::path(platform::ToNativePath(directory)).lexically_normal() / fileName).string();
  return Take(folders, name, fileName).value_or(WorkingPlace(folders, name, fileName)).string();
}

std::string RunDataProblem(const RunDataFolders& folders, const std::string& simulationProfile,
                           const std::string& fileName) {
  const std::string name = SimulationDataFolderName(simulationProfile);
  if (name.empty() || !IsPlainFileName(fileName)) return {};
  return ProblemText(folders, name, fileName, simulationProfile);
}

std::string RunDataProblemIn(const RunDataFolders& folders, const std::string& directory, const std::string& fileName,
                             const std::vector<std::string>& simulationProfiles) {
  const std::string name = WorkingFolderName(folders, directory);
  if (name.empty() || !IsPlainFileName(fileName)) return {};
  return ProblemText(folders, name, fileName, ListedName(simulationProfiles, name));
}

std::vector<std::string> RunDataProblems(const RunDataFolders& folders,
                                         const std::vector<std::string>& simulationProfiles) {
  // The places of the listed simulation profiles, by folder: those whose
  // results name a file, and every other, where a file of another save may
  // stand. A place the profile records for a simulation profile it does not
  // list is no result's that a read of it takes.
  std::set<std::string> listedFolders;
  for (const std::string& listed : simulationProfiles) {
    if (const std::string folder = SimulationDataFolderName(listed); !folder.empty()) listedFolders.insert(folder);
  }
  std::vector<std::string> problems;
  if (!SavedFolderThere(folders)) {
    // Each simulation profile once, with its files: "response.sim (mc.dat, pp.dat)".
    std::set<std::pair<std::string, std::string>> named;
    for (const auto& [key, stamp] : folders.stamps) {
      std::string folder;
      std::string file;
      if (SplitDataFileKey(key, folder, file) && listedFolders.count(folder) != 0 &&
          !Take(folders, folder, file))
        named.emplace(folder, file);
    }
    if (named.empty()) return problems;
    std::string text;
    for (auto place = named.begin(); place != named.end(); ++place) {
      const bool first = place == named.begin() || std::prev(place)->first != place->first;
      const bool last = std::next(place) == named.end() || std::next(place)->first != place->first;
      if (first) text += (text.empty() ? "" : ", ") + ListedName(simulationProfiles, place->first) + " (";
      text += place->second + (last ? ")" : ", ");
    }
    std::error_code error;
    const bool gone = !fs::exists(fs::symlink_status(folders.saved, error));
    problems.push_back("The saved results of the simulation profiles " + text +
                       " are without their data: the data folder " + folders.saved +
                       (gone ? " is missing." : " is no folder of the program's."));
    return problems;
  }
  for (const std::string& folder : listedFolders) {
    const std::string listed = ListedName(simulationProfiles, folder);
    for (const std::string& file : ResultDataFileNames()) {
      std::string text = ProblemText(folders, folder, file, listed);
      if (text.empty()) text = UnreadableText(folders, folder, file, listed);
      if (!text.empty()) problems.push_back(std::move(text));
    }
  }
  return problems;
}

std::vector<QXRunDataFile> BoundRunDataFiles(const RunDataFolders& folders,
                                             const std::vector<std::string>& simulationProfiles) {
  std::set<std::pair<std::string, std::string>> places;
  for (const std::string& listed : simulationProfiles) {
    const std::string folder = SimulationDataFolderName(listed);
    if (folder.empty()) continue;
    for (const std::string& file : ResultDataFileNames()) places.emplace(folder, file);
  }
  for (const std::string& key : folders.written) {
    std::string folder;
    std::string file;
    if (SplitDataFileKey(key, folder, file)) places.emplace(folder, file);
  }
  std::vector<QXRunDataFile> files;
  for (const auto& [folder, file] : places) {
    QXRunDataFile entry;
    entry.place = DataFileKey(folder, file);
    entry.written = folders.written.count(entry.place) != 0;
    const std::optional<fs::path> taken = Take(folders, folder, file);
    if (taken) entry.path = taken->string();
    entry.problem = ProblemText(folders, folder, file, ListedName(simulationProfiles, folder));
    if (taken || entry.written || folders.stamps.count(entry.place) != 0) files.push_back(std::move(entry));
  }
  return files;
}

}  // namespace corvant::server
