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

bool MeasureStoredRuns(const std::string& dataFile, const PlannedExpression& measurement,
                       std::vector<StoredValue>& values, std::string& error) {
  std::vector<SimDataRun> runs;
  if (!ReadSimData(dataFile, runs, error)) return false;
  values.clear();
  for (const SimDataRun& run : runs) values.push_back({run.run, MeasureRun(measurement, run.waveforms)});
  return true;
}

bool TraceStoredRuns(const std::string& dataFile, const PlannedExpression& trace, std::vector<StoredTrace>& traces,
                     std::string& error) {
  std::vector<SimDataRun> runs;
  if (!ReadSimData(dataFile, runs, error)) return false;
  traces.clear();
  for (const SimDataRun& run : runs) traces.push_back({run.run, TraceRun(trace, run.waveforms)});
  return true;
}

}  // namespace corvant::server
