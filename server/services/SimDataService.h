#pragma once
// The simulation-data object over a data file (SimDataFile.h).

#include <vector>

#include "server/interface/IQXSimData.h"

namespace corvant::server {

class SimDataService : public IQXSimData {
 public:
  int Open(const char* path, const char* mode) override;
  int GetRunSection(int run, int& section) override;

 private:
  // The run number of each section, in file order.
  std::vector<int> runs_;
};

}  // namespace corvant::server
