/*
 * Converts the Monte Carlo run record to and from the JSON kept in the engine state, and looks up
 * one profile's entry in it. FromJson reads back exactly the shape ToJson writes and discards the
 * whole record on any mismatch. Find normalizes the requested name with SimulationProfileKey, so
 * entries must be stored under that key.
 */
#include "server/engines/montecarlo/RunRecord.h"

#include "server/profile/RunDataFolders.h"

namespace corvant::server::montecarlo {

namespace {

// Accepts only an unsigned whole number. A negative, fractional or text value fails, which makes
// FromJson drop the whole record.
bool Count(const Json& object, const char* key, std::uint64_t& value) {
  auto found = object.find(key);
  if (found == object.end() || !found->is_number_unsigned()) return false;
  value = found->get<std::uint64_t>();
  return true;
}

}  // namespace

Json RunRecord::ToJson() const {
  Json byProfile = Json::object();
  for (const auto& [name, profile] : profiles) {
    byProfile[name] = {{"runs", profile.runs}, {"keptEveryVector", profile.keptEveryVector}};
  }
  return {{"seed", seed}, {"firstRun", firstRun}, {"runs", runs}, {"profiles", byProfile}};
}

RunRecord RunRecord::FromJson(const Json& state) {
  RunRecord record;
  auto profiles = state.find("profiles");
  if (!state.is_object() || !Count(state, "seed", record.seed) || !Count(state, "firstRun", record.firstRun) ||
      !Count(state, "runs", record.runs) || profiles == state.end() || !profiles->is_object()) {
    return RunRecord();
  }
  // One damaged profile entry discards the record, including profiles already read, so no partial
  // record is returned.
  for (const auto& [name, entry] : profiles->items()) {
    ProfileRecord runs;
    auto kept = entry.find("keptEveryVector");
    if (!entry.is_object() || !Count(entry, "runs", runs.runs) || kept == entry.end() || !kept->is_boolean()) {
      return RunRecord();
    }
    runs.keptEveryVector = kept->get<bool>();
    record.profiles[name] = runs;
  }
  return record;
}

const ProfileRecord* RunRecord::Find(const std::string& profileName) const {
  auto found = profiles.find(SimulationProfileKey(profileName));
  return found == profiles.end() ? nullptr : &found->second;
}

}  // namespace corvant::server::montecarlo
