/*
 * Holds the DesignSource interface's out-of-line destructor and the lookup of a simulation profile
 * by either of its names.
 */
#include "server/designinfo/DesignSource.h"

#include <algorithm>

#include "server/design/SpiceText.h"

namespace corvant::server {

DesignSource::~DesignSource() = default;

const SimulationProfileInfo* FindSimulationProfile(const std::vector<SimulationProfileInfo>& profiles,
                                                   std::string_view name) {
  // Returns the first profile whose bare name or file name matches without regard to case, so
  // 'TRAN' and 'tran.sim' both find tran.sim.
  auto found = std::find_if(profiles.begin(), profiles.end(), [&](const SimulationProfileInfo& profile) {
    return EqualsNoCase(profile.name, name) || EqualsNoCase(profile.profileName, name);
  });
  return found == profiles.end() ? nullptr : &*found;
}

}  // namespace corvant::server
