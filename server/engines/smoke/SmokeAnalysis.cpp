#include "server/engines/smoke/SmokeAnalysis.h"

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "platform/win32/LastError.h"
#include "server/engines/common/BatchRunner.h"
#include "server/engines/common/RunData.h"
#include "server/engines/common/RunSeries.h"
#include "server/engines/common/SimulationPlan.h"
#include "server/engines/common/WriteFailure.h"
#include "server/engines/smoke/DerateChoice.h"
#include "server/engines/smoke/DerateFile.h"
#include "server/engines/smoke/DerateTypeRule.h"
#include "server/engines/smoke/LibraryFiles.h"
#include "server/engines/smoke/RatingChecks.h"
#include "server/interface/QXStatus.h"
#include "server/profile/ProfilePaths.h"
#include "server/services/SimDataFile.h"

namespace corvant::server {

namespace {

int Fail(EngineContext& context, int code, std::string text, std::vector<std::string> arguments,
         std::string& errorText) {
  context.SetMessageArguments(std::move(arguments));
  errorText = std::move(text);
  return code;
}

// Writes the run as the only run of the data file, whose stamp it gives;
// false with the text that says why not. The file takes the access of the
// profile at profilePath.
bool KeepRun(platform::ReplaceSteps& steps, const std::string& path, const std::string& profilePath,
             const WaveformSet& run, std::string& stamp, std::string& error) {
  SimDataWriter writer(steps);
  if (writer.Begin(path, error, profilePath) && writer.Append(0, run, error) && writer.Commit(error)) {
    stamp = writer.Stamp();
    return true;
  }
  error = WriteFailureText(GetLastError(), error);
  return false;
}

// The derate file the smoke settings choose, empty for none; false with the
// text that says why the settings choose nothing a check can use.
bool ChosenDerateFile(const CSmokeSettings& settings, std::string& file, std::string& problem) {
  const DerateChoice choice = ReadDerateChoice(settings);
  problem = choice.problem;
  if (choice.Refused()) return false;
  file = *choice.type.value == kStandardDerating ? kStandardDerateFile : choice.ChosenFile();
  return true;
}

}  // namespace

int SmokeAnalysis::Run(EngineContext& context) {
  std::string netlist, derateFile, problem;
  std::vector<std::string> chosen;
  bool chose = false;
  {
    auto profile = context.Store().Lock();
    netlist = profile->designPath;
    chosen = profile->simulationProfiles;
    chose = ChosenDerateFile(profile->smoke.settings, derateFile, problem);
  }
  if (!chose) {
    context.Text(status::kError, problem);
    context.SetMessageArguments({problem});
    return status::kGeneralError;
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
  std::string refused;
  {
    auto profile = context.Store().Lock();
    netlist = profile->designPath;
    profilePath = profile.Path();
    refused = ReadDerateChoice(profile->smoke.settings).problem;
  }
  // The program hands no derate file for a derating the settings cannot
  // choose; checked against no derating, parts would pass limits nobody set.
  if (derateFile.empty() && !refused.empty()) {
    return Fail(context, status::kGeneralError, refused, {refused}, errorText);
  }
  std::string error;
  std::optional<DerateTable> derating;
  std::string deratePath;
  if (!derateFile.empty()) {
    if (!LocateLibraryFile(derateFile, deratePath)) {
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
  std::string note, dataPath, stamp;
  if (checks.Empty()) {
    note = "No part of the design has a rating to check.";
  } else {
    BatchOptions options;
    options.extraVectors = checks.Vectors();
    options.waveforms = true;
    std::string dataError;
    bool kept = RunDataFilePath(profilePath, profileName, kSmokeDataFile, dataPath, dataError);
    if (!kept) dataError = WriteFailureText(GetLastError(), dataError);
    std::optional<std::string> simulationError;
    std::vector<RunOverrides> runs(1);
    BatchResult batch = RunBatch(context, plan, runs, options, [&](std::size_t, const RunMeasurements& result) {
      if (!result.simulated) {
        simulationError = result.simulationError;
        return;
      }
      records = checks.Check(*result.waveforms);
      if (kept) kept = KeepRun(context.FileSteps(), dataPath, profilePath, *result.waveforms, stamp, dataError);
    });
    if (BatchFailure failure = BatchEndFailure(batch, status::kDesignNotSimulated); failure.status != status::kOk) {
      return Fail(context, failure.status, failure.text, failure.arguments, errorText);
    }
    if (simulationError) {
      return Fail(context, status::kSimulationFailed,
                  "The simulation of " + profileName + " failed: " + *simulationError, {profileName}, errorText);
    }
    // The program tells whether results are up to date by their run's data
    // file: results without it are not kept, and the check has failed.
    if (!kept) {
      return Fail(context, status::kWriteFailed,
                  dataError + ". The check's results are not kept without its run's data.", {}, errorText);
    }
  }

  auto profile = context.Store().Lock();
  profile->smoke.results.Replace(std::move(records), profile.Bin(Analysis::Smoke));
  profile.BindDataFile(profileName, kSmokeDataFile, stamp);
  // The data file by its place in the profile's data folder: the runs write
  // it into the working data, which a save makes the saved data.
  const std::string dataFile =
      dataPath.empty()
          ? std::string()
          : std::filesystem::path(dataPath).lexically_relative(WorkingDataFolder(profilePath)).generic_string();
  profile->smoke.engineState =
      Json{{"simulationProfile", profileName}, {"derateFile", deratePath}, {"dataFile", dataFile}};
  errorText = std::move(note);
  return status::kOk;
}

}  // namespace corvant::server
