#pragma once
// The server's profile object: the files and data folders of the open
// profile (ProfilePaths.h).

#include <string>
#include <vector>

#include "server/interface/IQXServer.h"
#include "server/profile/ProfileStore.h"
#include "server/profile/RunDataFolders.h"

namespace corvant::server {

class ProfileObject : public IQXProfileObject {
 public:
  explicit ProfileObject(ProfileStore& store) : store_(store) {}

  int GetDataFilePath(const std::string& directory, const std::string& fileName, std::string& path) override;
  int GetFilePath(int kind, std::string& path) override;
  int GetDataDirectory(const std::string& simulationProfile, std::string& directory) override;
  int CheckDataFile(const std::string& directory, const std::string& fileName, std::string& problem) override;
  int GetDataFileProblems(std::vector<std::string>& problems) override;
  int GetRunDataFiles(std::vector<QXRunDataFile>& files) override;

 private:
  // The open profile's data folders and simulation profiles, read under
  // the lock; false when no profile is open.
  bool DataOfProfile(RunDataFolders& folders, std::vector<std::string>& simulationProfiles);

  ProfileStore& store_;
};

}  // namespace corvant::server
