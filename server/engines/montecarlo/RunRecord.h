#pragma once
// What the Monte Carlo engine keeps of its last analysis in the section's
// engineState, so that a measurement added later is evaluated over the very
// same runs:
//
//   {"seed": 1, "firstRun": 1, "runs": 1000,
//    "profiles": {"response": {"runs": 1000, "keptEveryVector": true}}}
//
// `runs` is the number of runs every simulation profile had; each profile
// (by SimulationProfileKey) has its own count and whether its data file
// "mc.dat" holds every vector of its runs.

#include <cstdint>
#include <map>
#include <string>

#include "server/profile/ProfileContents.h"

namespace corvant::server::montecarlo {

struct ProfileRecord {
  std::uint64_t runs = 0;
  bool keptEveryVector = false;
};

struct RunRecord {
  std::uint64_t seed = 0;
  std::uint64_t firstRun = 1;
  std::uint64_t runs = 0;
  std::map<std::string, ProfileRecord> profiles;

  Json ToJson() const;
  // An engineState without a record, or with a damaged one, gives a record
  // of no runs.
  static RunRecord FromJson(const Json& state);
  // Null when the profile (any case, with or without ".sim") had no runs.
  const ProfileRecord* Find(const std::string& profileName) const;
};

}  // namespace corvant::server::montecarlo
