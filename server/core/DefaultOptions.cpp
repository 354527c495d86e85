#include "server/core/ServerOptions.h"

namespace corvant::server {

namespace {

// Stands in for the netlist reader until the server's design reading is
// part of this build: every design is reported unreadable.
class UnavailableDesignSource : public DesignSource {
 public:
  bool ReadDesign(const std::string& netlistPath, DesignInfo&, std::string& error) override {
    error = "This build cannot read the design " + netlistPath + ".";
    return false;
  }
  std::vector<SimulationProfileInfo> ListSimulationProfiles(const std::string&) override { return {}; }
  bool IsNetlistName(const std::string&) const override { return false; }
};

}  // namespace

ServerOptions DefaultServerOptions() {
  ServerOptions options;
  options.designs = std::make_shared<UnavailableDesignSource>();
  return options;
}

}  // namespace corvant::server
