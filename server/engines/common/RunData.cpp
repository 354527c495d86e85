#include "server/engines/common/RunData.h"

#include <filesystem>
#include <system_error>

#include "server/profile/ProfilePaths.h"
#include "server/services/SimDataFile.h"

namespace corvant::server {

bool RunDataFilePath(const std::string& profilePath, const std::string& simulationProfile,
                     const std::string& fileName, std::string& path, std::string& error) {
  std::string directory;
  if (!DataDirectory(profilePath, simulationProfile, directory) || !DataFilePath(directory, fileName, path)) {
    error = "No data file " + fileName + " can be kept for the simulation profile " + simulationProfile + ".";
    return false;
  }
  std::error_code fault;
  std::filesystem::create_directories(directory, fault);
  if (fault) {
    error = "Cannot make the data folder " + directory + ": " + fault.message();
    return false;
  }
  return true;
}

namespace {

// Hands every run of the file to `each` in file order, one run in memory at
// a time.
template <class Each>
bool ForEachStoredRun(const std::string& dataFile, std::string& error, Each each) {
  SimDataReader reader;
  if (!reader.Open(dataFile, error)) return false;
  SimDataRun run;
  for (std::size_t i = 0; i < reader.RunCount(); ++i) {
    if (!reader.ReadRun(i, run, error)) return false;
    each(run);
  }
  return true;
}

}  // namespace

bool MeasureStoredRuns(const std::string& dataFile, const PlannedExpression& measurement,
                       std::vector<StoredValue>& values, std::string& error) {
  std::vector<StoredValue> measured;
  if (!ForEachStoredRun(dataFile, error, [&](const SimDataRun& run) {
        measured.push_back({run.run, MeasureRun(measurement, run.waveforms)});
      })) {
    return false;
  }
  values = std::move(measured);
  return true;
}

bool TraceStoredRuns(const std::string& dataFile, const PlannedExpression& trace, std::vector<StoredTrace>& traces,
                     std::string& error) {
  std::vector<StoredTrace> traced;
  if (!ForEachStoredRun(dataFile, error, [&](const SimDataRun& run) {
        traced.push_back({run.run, TraceRun(trace, run.waveforms)});
      })) {
    return false;
  }
  traces = std::move(traced);
  return true;
}

}  // namespace corvant::server
