/*
 * Answers the profile-object queries from the ProfileStore, taking its lock for each call. Every
 * call but GetDataFilePath returns kNoProfile when nothing is open. The data-file queries copy the
 * data folders and simulation profile names under the lock through DataOfProfile. They then read
 * the files with the lock released, as the engines' threads share it.
 */
#include "server/core/ProfileObject.h"

#include "server/interface/QXStatus.h"
#include "server/profile/ProfilePaths.h"
#include "server/profile/RunDataFolders.h"
#include "server/services/RunDataReads.h"

namespace corvant::server {

int ProfileObject::GetDataFilePath(const std::string& directory, const std::string& fileName, std::string& path) {
  // The path from DataFilePath alone stays the answer when no profile is open.
  if (!DataFilePath(directory, fileName, path)) return status::kBadArguments;
  // A simulation profile's folder is handed out as the working data's,
  // where this session's runs write; what they have not written yet is the
  // last save's.
  RunDataFolders folders;
  {
    auto profile = store_.Lock();
    // Unlike the other calls, no open profile still gives kOk here.
    if (!profile.IsOpen()) return status::kOk;
    folders = profile.DataFolders();
  }
  // The path is replaced by the one found in the working or saved folder.
  path = FindRunDataFileIn(folders, directory, fileName);
  return status::kOk;
}

int ProfileObject::GetFilePath(int kind, std::string& path) {
  auto profile = store_.Lock();
  if (!profile.IsOpen()) return status::kNoProfile;
  if (ProfileFilePath(profile.Path(), profile->designPath, kind, path)) return status::kOk;
  // Only a failing design netlist or property map kind means the design is missing; any other
  // failing kind is a bad argument.
  bool designKind = kind == kDesignNetlistFile || kind == kDesignPropertyMapFile;
  return designKind ? status::kDesignMissing : status::kBadArguments;
}

int ProfileObject::GetDataDirectory(const std::string& simulationProfile, std::string& directory) {
  auto profile = store_.Lock();
  if (!profile.IsOpen()) return status::kNoProfile;
  // The folder is formed from the working data folder only.
  return SimulationDataDirectory(profile.DataFolders().working, simulationProfile, directory) ? status::kOk
                                                                                              : status::kBadArguments;
}

bool ProfileObject::DataOfProfile(RunDataFolders& folders, std::vector<std::string>& simulationProfiles) {
  auto profile = store_.Lock();
  if (!profile.IsOpen()) return false;
  folders = profile.DataFolders();
  simulationProfiles = profile->simulationProfiles;
  return true;
}

int ProfileObject::CheckDataFile(const std::string& directory, const std::string& fileName, std::string& problem) {
  RunDataFolders folders;
  std::vector<std::string> simulationProfiles;
  if (!DataOfProfile(folders, simulationProfiles)) return status::kNoProfile;
  // The folders and names were copied, so the check runs without the lock.
  problem = RunDataProblemIn(folders, directory, fileName, simulationProfiles);
  return status::kOk;
}

int ProfileObject::GetDataFileProblems(std::vector<std::string>& problems) {
  RunDataFolders folders;
  std::vector<std::string> simulationProfiles;
  if (!DataOfProfile(folders, simulationProfiles)) return status::kNoProfile;
  // The headers are read without the lock, which the engines' threads share.
  problems = RunDataProblems(folders, simulationProfiles);
  return status::kOk;
}

int ProfileObject::GetRunDataFiles(std::vector<QXRunDataFile>& files) {
  RunDataFolders folders;
  std::vector<std::string> simulationProfiles;
  if (!DataOfProfile(folders, simulationProfiles)) return status::kNoProfile;
  // As with the problems, the files are bound with the lock already released.
  files = BoundRunDataFiles(folders, simulationProfiles);
  return status::kOk;
}

}  // namespace corvant::server
