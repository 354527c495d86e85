#pragma once
// A design source for the server's tests: designs and simulation profiles
// by path, given by the test, and a netlist extension of its own (".cir").

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "server/designinfo/DesignSource.h"

namespace corvant::server::fake {

class FakeDesignSource : public DesignSource {
 public:
  // What reading the netlist at the path gives; a path without one fails.
  void SetDesign(const std::string& netlistPath, DesignInfo design);
  void SetProfiles(const std::string& designFolder, std::vector<SimulationProfileInfo> profiles);
  int ReadCount() const;

  bool ReadDesign(const std::string& netlistPath, DesignInfo& design, std::string& error) override;
  std::vector<SimulationProfileInfo> ListSimulationProfiles(const std::string& designFolder) override;
  bool IsNetlistName(const std::string& path) const override;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, DesignInfo> designs_;
  std::map<std::string, std::vector<SimulationProfileInfo>> profiles_;
  int reads_ = 0;
};

// A small design: R1 and C1 with ranges and tolerances, Q1 with three pins,
// and the parameter part PARAM with "gain".
DesignInfo SampleDesign();

}  // namespace corvant::server::fake
