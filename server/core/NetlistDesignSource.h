#pragma once
// The design source over the netlist reader: a design is a folder with its
// netlist "<design>.cir" and its simulation profiles "<name>.sim".

#include "server/designinfo/DesignSource.h"

namespace corvant::server {

class NetlistDesignSource : public DesignSource {
 public:
  // Parts with a value have one property named by their letter ("r" of R1),
  // carrying the value and the ";@" texts min, max, tol and dist; the
  // .param parameters are the properties of the part "PARAM" (letter "P").
  bool ReadDesign(const std::string& netlistPath, DesignInfo& design, std::string& error) override;
  // A profile file the reader refuses is listed with the kind 3 (other).
  std::vector<SimulationProfileInfo> ListSimulationProfiles(const std::string& designFolder) override;
  bool IsNetlistName(const std::string& path) const override;
};

}  // namespace corvant::server
