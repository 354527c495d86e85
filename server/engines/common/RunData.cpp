/*
 * Prepares the working-data folder of a simulation profile, records or clears the data file's
 * binding in the store, and replays stored runs through MeasureRun and TraceRun. RemoveRunDataFile
 * clears the binding before it tries to delete, so the results stop naming the file even when no
 * path can be built.
 */
#include "server/engines/common/RunData.h"

#include <filesystem>

#include "platform/win32/LastError.h"
#include "platform/win32/OwnFile.h"
#include "platform/win32/PathName.h"
#include "server/profile/ProfilePaths.h"
#include "server/profile/RunDataFolders.h"
#include "server/services/SimDataFile.h"

namespace corvant::server {

bool RunDataFilePath(const std::string& profilePath, const std::string& simulationProfile,
                     const std::string& fileName, std::string& path, std::string& error) {
  std::string directory;
  if (!SimulationDataDirectory(WorkingDataFolder(profilePath), simulationProfile, directory) ||
      !DataFilePath(directory, fileName, path)) {
    // The last error is set here as well, so callers reading the Win32 code see a bad-pathname
    // failure just as they would a folder failure.
    SetLastError(ERROR_BAD_PATHNAME);
    error = "No data file " + fileName + " can be kept for the simulation profile " + simulationProfile + ".";
    return false;
  }
  // The data folder and the profile's folder in it are the program's own:
  // neither may be a link to somewhere else, and they are as private as the
  // profile (its copy the server opened has its access).
  const std::filesystem::path folder(directory);
  const std::string profile = platform::ToNativePath(profilePath);
  // The parent is made first, since the profile's folder lives inside it.
  for (const std::filesystem::path& level : {folder.parent_path(), folder}) {
    if (const DWORD fault = platform::MakeOwnFolder(level.string(), profile); fault != ERROR_SUCCESS) {
      SetLastError(fault);
      error = "Cannot make the data folder " + level.string() + ": " + platform::FileErrorText(fault);
      return false;
    }
  }
  return true;
}

void BindRunDataFile(EngineContext& context, const std::string& simulationProfile, const std::string& fileName,
                     const std::string& stamp) {
  // The binding is changed under the store's lock.
  context.Store().Lock().BindDataFile(simulationProfile, fileName, stamp);
}

void RemoveRunDataFile(EngineContext& context, const std::string& profilePath, const std::string& simulationProfile,
                       const std::string& fileName) {
  // An empty stamp unbinds the file, and this happens before the path is checked.
  BindRunDataFile(context, simulationProfile, fileName, {});
  std::string path;
  std::string error;
  if (!RunDataFilePath(profilePath, simulationProfile, fileName, path, error)) return;
  std::error_code ignored;
  // The error_code overload keeps a missing or locked file from throwing, and a failed removal is
  // ignored.
  std::filesystem::remove(path, ignored);
}

namespace {

// Hands every run of the file to `each` in file order, one run in memory at
// a time.
template <class Each>
bool ForEachStoredRun(const std::string& dataFile, std::string& error, Each each) {
  SimDataReader reader;
  if (!reader.Open(dataFile, error)) return false;
  // One SimDataRun is reused for every read, so only one run is held in memory at a time.
  SimDataRun run;
  for (std::size_t i = 0; i < reader.RunCount(); ++i) {
    // A read failure stops the loop at once, and the runs already handed to each stay in the
    // caller's local vector.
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
        // run.run is the run number the file keeps, not the loop index i.
        measured.push_back({run.run, MeasureRun(measurement, run.waveforms)});
      })) {
    return false;
  }
  // The output is replaced only after every run was read, so on failure the caller's vector is
  // left as it was.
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
