#include "server/engines/smoke/SmokeAnalysis.h"

#include <sys/stat.h>

#include <charconv>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "platform/win32/FileContents.h"
#include "platform/win32/PathName.h"
#include "server/engines/common/BatchRunner.h"
#include "server/engines/common/RunData.h"
#include "server/engines/common/RunSeries.h"
#include "server/engines/common/SimulationPlan.h"
#include "server/engines/smoke/DerateFile.h"
#include "server/engines/smoke/LibraryFiles.h"
#include "server/engines/smoke/RatingChecks.h"
#include "server/interface/QXStatus.h"
#include "server/services/SimDataFile.h"

namespace corvant::server {

namespace {

constexpr int kDerateFileMissing = 10356;     // "Error opening Derate file. Please check if the path is valid."
constexpr int kDerateFileUnreadable = 10360;  // "Error reading Derate file. File may be corrupt."

// The smoke settings' keys and derate types.
constexpr const char* kDerateTypeKey = "DerateType";
constexpr const char* kSelectedFileKey = "SelectedFileIndex";
constexpr const char* kCustomFileKey = "CustomFile";
constexpr int kStandardDerating = 1;
constexpr int kCustomDerating = 2;

int Fail(EngineContext& context, int code, std::string text, std::vector<std::string> arguments,
         std::string& errorText) {
  context.SetMessageArguments(std::move(arguments));
  errorText = std::move(text);
  return code;
}

// Writes the run as the only run of the data file.
bool KeepRun(const std::string& path, const WaveformSet& run, std::string& error) {
  SimDataWriter writer;
  return writer.Begin(path, error) && writer.Append(0, run, error) && writer.Commit(error);
}

int SettingNumber(const CSmokeSettings& settings, const std::string& key, int fallback) {
  std::string text;
  if (settings.getSmokeSetting(key.c_str(), text) != 0) return fallback;
  int number = fallback;
  auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number);
  return fault == std::errc() && end == text.data() + text.size() ? number : fallback;
}

// The derate file the smoke settings choose; empty for none.
std::string ChosenDerateFile(const CSmokeSettings& settings) {
  int type = SettingNumber(settings, kDerateTypeKey, 0);
  if (type == kStandardDerating) return kStandardDerateFile;
  if (type != kCustomDerating) return {};
  std::string file;
  std::string key = kCustomFileKey + std::to_string(SettingNumber(settings, kSelectedFileKey, 0));
  settings.getSmokeSetting(key.c_str(), file);
  return file;
}

}  // namespace

int SmokeAnalysis::Run(EngineContext& context) {
  std::string netlist, derateFile;
  std::vector<std::string> chosen;
  {
    auto profile = context.Store().Lock();
    netlist = profile->designPath;
    chosen = profile->simulationProfiles;
    derateFile = ChosenDerateFile(profile->smoke.settings);
  }
  if (netlist.empty()) {
    context.Text(status::kError, "The profile names no design.");
    return status::kDesignMissing;
  }
  auto available = context.Designs().Source().ListSimulationProfiles(std::filesystem::path(netlist).parent_path().string());
  for (const std::string& name : chosen) {
    const SimulationProfileInfo* info = FindSimulationProfile(available, name);
    if (info == nullptr || info->kind != 0) continue;
    std::string text;
    int result = Check(context, name, derateFile, text);
    if (!text.empty()) context.Text(result == status::kOk ? 1 : status::kError, text);
    return result;
  }
  context.Text(status::kError, "Smoke Analysis: No transient profile available");
  return status::kProfileNotFound;
}

int SmokeAnalysis::Check(EngineContext& context, const std::string& profileName, const std::string& derateFile,
                         std::string& errorText) {
  std::string netlist, profilePath;
  {
    auto profile = context.Store().Lock();
    netlist = profile->designPath;
    profilePath = profile.Path();
  }
  std::string error;
  std::optional<DerateTable> derating;
  std::string deratePath;
  if (!derateFile.empty()) {
    if (!LocateLibraryFile(derateFile, deratePath)) {
      // A path that names something other than a file (a folder, a FIFO)
      // is no missing file: it is named for what it is.
      struct stat info {};
      const std::string native = platform::ToNativePath(derateFile);
      const DWORD problem =
          ::stat(native.c_str(), &info) == 0 ? platform::FileTypeProblem(info.st_mode) : ERROR_SUCCESS;
      if (problem != ERROR_SUCCESS) {
        return Fail(context, kDerateFileUnreadable,
                    "The derate file " + derateFile + " cannot be read: " + platform::FileErrorText(problem) + ".", {},
                    errorText);
      }
      return Fail(context, kDerateFileMissing, "The derate file " + derateFile + " was not found.", {}, errorText);
    }
    DerateTable table;
    if (!ReadDerateFile(deratePath, table, error)) return Fail(context, kDerateFileUnreadable, error, {}, errorText);
    derating = std::move(table);
  }

  SimulationPlan plan;
  PlanFailure failure = plan.Load(context.Designs(), netlist, profileName, error);
  if (failure != PlanFailure::None)
    return Fail(context, PlanFailureStatus(failure), error, PlanFailureArguments(failure, profileName), errorText);
  if (plan.Profile().kind != AnalysisKind::Transient) {
    return Fail(context, status::kProfileUnloadable,
                "The smoke check needs a transient run; the simulation profile " + profileName + " is not one.",
                {profileName}, errorText);
  }

  RatingChecks checks(plan.GetDesign(), derating ? &*derating : nullptr);
  ObjectList<CSmokeResultsData> records;
  std::string note, dataPath;
  if (checks.Empty()) {
    note = "No part of the design has a rating to check.";
  } else {
    BatchOptions options;
    options.extraVectors = checks.Vectors();
    options.waveforms = true;
    std::string dataError;
    bool kept = RunDataFilePath(profilePath, profileName, kSmokeDataFile, dataPath, dataError);
    std::optional<std::string> simulationError;
    std::vector<RunOverrides> runs(1);
    BatchResult batch = RunBatch(context, plan, runs, options, [&](std::size_t, const RunMeasurements& result) {
      if (!result.simulated) {
        simulationError = result.simulationError;
        return;
      }
      records = checks.Check(*result.waveforms);
      if (kept) kept = KeepRun(dataPath, *result.waveforms, dataError);
    });
    if (BatchFailure failure = BatchEndFailure(batch, status::kDesignNotSimulated); failure.status != status::kOk) {
      return Fail(context, failure.status, failure.text, failure.arguments, errorText);
    }
    if (simulationError) {
      return Fail(context, status::kSimulationFailed,
                  "The simulation of " + profileName + " failed: " + *simulationError, {profileName}, errorText);
    }
    if (!kept) note = "The run's data could not be kept: " + dataError;
  }

  auto profile = context.Store().Lock();
  profile->smoke.results.Replace(std::move(records), profile.Bin(Analysis::Smoke));
  profile->smoke.engineState = Json{{"simulationProfile", profileName}, {"derateFile", deratePath}, {"dataFile", dataPath}};
  errorText = std::move(note);
  return status::kOk;
}

}  // namespace corvant::server
