#include "server/profile/ProfileChecks.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "server/profile/DuplicateEntries.h"
#include "server/profile/MeasurementNames.h"
#include "server/profile/RunDataFolders.h"

namespace corvant::server {

namespace {

// Stored Monte Carlo results are the values of the last analysis's runs:
// more of them than it made (or than the settings ask for) come from
// elsewhere, and every window would spend its time on them.
bool CheckStoredRuns(const MonteCarloSection& section, std::string& error) {
  std::uint64_t runs = 0;
  if (auto made = section.engineState.find("runs");
      made != section.engineState.end() && made->is_number_unsigned())
    runs = made->get<std::uint64_t>();
  std::string asked;
  section.settings.numOfRuns(asked);
  char* end = nullptr;
  const unsigned long long setting = std::strtoull(asked.c_str(), &end, 10);
  if (!asked.empty() && end && *end == '\0') runs = std::max<std::uint64_t>(runs, setting);
  if (runs == 0) return true;
  for (std::size_t i = 0; i < section.specifications.size(); ++i) {
    std::vector<double> results;
    section.specifications[i].getResults(results);
    if (results.size() <= runs) continue;
    error = "profile.monteCarlo.specifications[" + std::to_string(i) + "].results: " +
            std::to_string(results.size()) + " values, more than the " + std::to_string(runs) +
            " runs of the Monte Carlo analysis";
    return false;
  }
  return true;
}

// The plotter's swept parameters and measurements are on (1) or off (0); a
// state it does not know would be taken for on by one window and for
// neither by another.
template <class Item>
bool CheckPlotterStates(const ObjectList<Item>& items, const char* list, std::string& error) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    int state = 0;
    items[i].state(state);
    if (state == 0 || state == 1) continue;
    error = std::string("profile.parametricPlot.") + list + "[" + std::to_string(i) + "].state: " +
            std::to_string(state) + " is no state the plotter knows (0 off, 1 on)";
    return false;
  }
  return true;
}

}  // namespace

bool CheckProfileContents(const ProfileContents& contents, std::string& error) {
  if (!FindOverlongMeasurement(contents, error) || !CheckStoredRuns(contents.monteCarlo, error) ||
      !CheckPlotterStates(contents.parametricPlot.parameters, "parameters", error) ||
      !CheckPlotterStates(contents.parametricPlot.specifications, "specifications", error) ||
      !FindDuplicateEntry(contents, error))
    return false;
  if (!SimulationProfilesApart(contents.simulationProfiles, error)) {
    error = "profile.simulationProfiles: " + error;
    return false;
  }
  return CheckRecordedStamps(contents.dataFiles, error);
}

}  // namespace corvant::server
