#include "server/core/ProfileObject.h"

#include "server/interface/QXStatus.h"
#include "server/profile/ProfilePaths.h"
#include "server/profile/RunDataFolders.h"

namespace corvant::server {

int ProfileObject::GetDataFilePath(const std::string& directory, const std::string& fileName, std::string& path) {
  if (!DataFilePath(directory, fileName, path)) return status::kBadArguments;
  // A simulation profile's folder is handed out as the working data's,
  // where this session's runs write; what they have not written yet is the
  // last save's.
  auto profile = store_.Lock();
  if (profile.IsOpen()) path = FindRunDataFileIn(profile.DataFolders(), directory, fileName);
  return status::kOk;
}

int ProfileObject::GetFilePath(int kind, std::string& path) {
  auto profile = store_.Lock();
  if (!profile.IsOpen()) return status::kNoProfile;
  if (ProfileFilePath(profile.Path(), profile->designPath, kind, path)) return status::kOk;
  bool designKind = kind == kDesignNetlistFile || kind == kDesignPropertyMapFile;
  return designKind ? status::kDesignMissing : status::kBadArguments;
}

int ProfileObject::GetDataDirectory(const std::string& simulationProfile, std::string& directory) {
  auto profile = store_.Lock();
  if (!profile.IsOpen()) return status::kNoProfile;
  return SimulationDataDirectory(profile.DataFolders().working, simulationProfile, directory) ? status::kOk
                                                                                              : status::kBadArguments;
}

}  // namespace corvant::server
