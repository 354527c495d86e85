#include "server/core/ProfileObject.h"

#include "server/interface/QXStatus.h"
#include "server/profile/ProfilePaths.h"

namespace corvant::server {

int ProfileObject::GetDataFilePath(const std::string& directory, const std::string& fileName, std::string& path) {
  return DataFilePath(directory, fileName, path) ? status::kOk : status::kBadArguments;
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
  return DataDirectory(profile.Path(), simulationProfile, directory) ? status::kOk : status::kBadArguments;
}

}  // namespace corvant::server
