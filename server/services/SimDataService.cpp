#include "server/services/SimDataService.h"

#include <algorithm>
#include <cstring>

#include "platform/win32/PathName.h"
#include "server/interface/QXStatus.h"
#include "server/services/SimDataFile.h"

namespace corvant::server {

namespace {

// "Unable to load dat file - %s"
constexpr int kDataFileUnreadable = 10334;

}  // namespace

int SimDataService::Open(const char* path, const char* mode) {
  if (path == nullptr || mode == nullptr || std::strcmp(mode, "r") != 0) return status::kBadArguments;
  // The index is enough: no run is read to say where each one is.
  SimDataReader reader;
  std::string error;
  if (!reader.Open(platform::ToNativePath(path), error)) return kDataFileUnreadable;
  runs_ = reader.RunNumbers();
  return status::kOk;
}

int SimDataService::GetRunSection(int run, int& section) {
  auto found = std::find(runs_.begin(), runs_.end(), run);
  if (found == runs_.end()) return status::kBadArguments;
  section = static_cast<int>(found - runs_.begin()) + 1;
  return status::kOk;
}

}  // namespace corvant::server
