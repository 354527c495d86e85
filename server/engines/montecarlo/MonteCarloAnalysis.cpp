#include "server/engines/montecarlo/MonteCarloAnalysis.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "server/design/SpiceText.h"
#include "server/engines/common/RunData.h"
#include "server/engines/common/RunFailures.h"
#include "server/engines/common/RunKeeper.h"
#include "server/engines/common/RunSeries.h"
#include "server/engines/common/SettingNotes.h"
#include "server/engines/montecarlo/KeptDataSize.h"
#include "server/engines/montecarlo/MeasurementRuns.h"
#include "server/engines/montecarlo/MonteCarloPlan.h"
#include "server/engines/montecarlo/RunRecord.h"
#include "server/engines/montecarlo/sampling/ToleranceSampler.h"
#include "server/interface/QXStatus.h"
#include "server/profile/RunDataFolders.h"
#include "server/services/RunDataReads.h"

namespace corvant::server::montecarlo {

namespace {

constexpr int kNoTolerances = 10332;
constexpr const char* kDataFile = "mc.dat";
// A measurement whose runs are still to come is no problem: information.
constexpr int kWaitingSeverity = 1;
// A measurement whose runs a stop kept from being made failed in nothing: a warning.
constexpr const char* kStoppedBefore = "The analysis stopped before these runs were made.";
constexpr int kStoppedSeverity = 2;

// What an engine call reads from the profile, copied under one lock.
struct Inputs {
  std::string designPath;
  std::string profilePath;
  RunDataFolders dataFolders;
  CMonteSettings settings;
  DataCollection collection;
  ObjectList<CMonteSpecification> specifications;
  RunRecord record;
};

Inputs ReadInputs(EngineContext& context) {
  auto profile = context.Store().Lock();
  return {profile->designPath,
          profile.Path(),
          profile.DataFolders(),
          profile->monteCarlo.settings,
          profile->monteCarlo.dataCollection,
          profile->monteCarlo.specifications,
          RunRecord::FromJson(profile->monteCarlo.engineState)};
}

std::string Text(int (CMonteSpecification::*getter)(std::string&) const, const CMonteSpecification& specification) {
  std::string text;
  (specification.*getter)(text);
  return text;
}

// One measurement's values, named by its simulation profile and expression.
struct MeasuredSpecification {
  std::string profileName;
  std::string name;
  MeasurementRuns runs;
};

// What names a measurement whatever its case and blanks: its simulation
// profile and its expression.
std::string MeasurementKey(const std::string& profileName, const std::string& name) {
  return SimulationProfileKey(profileName) + '\n' + ToLower(Trim(name));
}

// Gives the profile's measurements their values: every specification that
// names one of them (the program may have sent its list again meanwhile),
// and, with `addMissing`, a new enabled specification for one nobody names.
// The specifications are looked up by key, so a publish takes time in
// proportion to the measurements, not to their square.
void Publish(EngineContext& context, const std::vector<MeasuredSpecification>& measured, std::uint64_t firstRun,
             const RunRecord* record, bool addMissing) {
  auto profile = context.Store().Lock();
  MonteCarloSection& section = profile->monteCarlo;
  ObjectList<CMonteSpecification> updated = section.specifications;
  std::unordered_map<std::string, std::vector<std::size_t>> named;
  for (std::size_t i = 0; i < updated.size(); ++i) {
    named[MeasurementKey(Text(&CMonteSpecification::profileName, updated[i]),
                         Text(&CMonteSpecification::name, updated[i]))]
        .push_back(i);
  }
  for (const MeasuredSpecification& values : measured) {
    const auto found = named.find(MeasurementKey(values.profileName, values.name));
    if (found != named.end()) {
      for (std::size_t i : found->second) values.runs.ApplyTo(updated[i], firstRun);
      continue;
    }
    if (!addMissing) continue;
    auto added = std::make_unique<CMonteSpecification>();
    added->setState(true);
    added->setProfileName(values.profileName.c_str());
    added->setName(values.name.c_str());
    values.runs.ApplyTo(*added, firstRun);
    updated.Add(std::move(added));
  }
  section.specifications.Replace(std::move(updated), profile.Bin(Analysis::MonteCarlo));
  if (record != nullptr) section.engineState = record->ToJson();
}

// The enabled measurements of one simulation profile, in list order.
struct ProfileGroup {
  std::string profileName;
  std::vector<std::string> names;
};

// Empties every measurement's values before the first run: until its
// profile's runs are made, a measurement shows none of an earlier
// analysis's values, and its notes say that it waits for them.
void PublishPending(EngineContext& context, const std::vector<ProfileGroup>& groups, std::uint64_t firstRun) {
  std::vector<MeasuredSpecification> pending;
  for (const ProfileGroup& group : groups) {
    for (const std::string& name : group.names) {
      MeasurementRuns waiting;
      waiting.SetUnusable("Waiting for the runs of simulation profile " + group.profileName + ".", kWaitingSeverity);
      pending.push_back({group.profileName, name, std::move(waiting)});
    }
  }
  Publish(context, pending, firstRun, nullptr, false);
}

std::vector<ProfileGroup> GroupByProfile(const ObjectList<CMonteSpecification>& specifications) {
  std::vector<ProfileGroup> groups;
  specifications.ForEach([&](const CMonteSpecification& specification) {
    bool enabled = false;
    specification.state(enabled);
    if (!enabled) return;
    std::string profileName = Text(&CMonteSpecification::profileName, specification);
    auto group = std::find_if(groups.begin(), groups.end(), [&](const ProfileGroup& candidate) {
      return SimulationProfileKey(candidate.profileName) == SimulationProfileKey(profileName);
    });
    if (group == groups.end()) group = groups.insert(groups.end(), {profileName, {}});
    group->names.push_back(Text(&CMonteSpecification::name, specification));
  });
  return groups;
}

std::string IgnoredText(const IgnoredValue& ignored) {
  return ignored.status == kValueNamesNoParameter ? "Ignoring the parameter \"" + ignored.name +
                                       "\" as its value is defined as a parameter and that parameter is not defined."
                                 : "Ignoring the parameter \"" + ignored.name +
                                       "\" as its value is defined as an expression.";
}

// The design's varied values; empty after saying why when there are none.
std::vector<VariedValue> VariedValuesOf(EngineContext& context, const SimulationPlan& simulation) {
  std::vector<VariedValue> varied;
  std::vector<IgnoredValue> ignored;
  CollectVariedValues(ListDesignValues(simulation.GetDesign()), varied, ignored);
  for (const IgnoredValue& value : ignored) context.Text(status::kWarning, IgnoredText(value));
  if (varied.empty()) {
    ReportFailure(context, kNoTolerances, "Analysis aborted. All the parameters have zero tolerances");
  }
  return varied;
}

// Simulates runs firstRun ... firstRun + runs - 1 of one profile and adds
// every run's value to each measurement of the plan; afterRun (when given)
// hears how many runs were added so far.
BatchResult SimulateRuns(EngineContext& context, const SimulationPlan& simulation,
                         const std::vector<VariedValue>& varied, const RunRecord& draws, std::uint64_t runs,
                         const BatchOptions& options, std::vector<MeasurementRuns>& values, LostRuns& lost,
                         RunKeeper* keeper, RunProgress* progress,
                         const std::function<void(std::size_t)>& afterRun = {}) {
  return RunSeries(
      context, simulation, runs, [&](std::size_t run) { return SampleRun(varied, draws.seed, draws.firstRun + run); },
      options, [&](std::size_t run, const RunMeasurements& result) {
        for (std::size_t m = 0; m < values.size(); ++m) {
          values[m].Add(result.measurements[m], result.simulated, result.simulationError);
        }
        lost.Count(result);
        if (keeper != nullptr && result.waveforms != nullptr)
          keeper->Keep(draws.firstRun + run, std::move(*result.waveforms));
        if (progress != nullptr) progress->RunDone();
        if (afterRun) afterRun(run + 1);
      });
}

// Says the runs that gave no value and those lost; true when the analysis
// failed.
bool ReportFailures(EngineContext& context, const std::vector<MeasuredSpecification>& measured,
                    const LostRuns& lost) {
  std::vector<MeasurementFailures> failures;
  for (const MeasuredSpecification& values : measured) {
    failures.push_back(values.runs.Failures(values.profileName + " " + values.name));
  }
  return ReportRunFailures(context, failures, lost);
}

// The measurement over the kept runs of its profile; false when the data
// file does not hold exactly those runs.
bool MeasureKeptRuns(const std::string& dataFile, const PlannedExpression& measurement, const RunRecord& record,
                     std::uint64_t runs, MeasurementRuns& values, std::string& error) {
  std::vector<StoredValue> stored;
  if (!MeasureStoredRuns(dataFile, measurement, stored, error)) return false;
  MeasurementRuns measured;
  auto next = stored.begin();
  for (std::uint64_t run = record.firstRun; run < record.firstRun + runs; ++run) {
    if (next != stored.end() && static_cast<std::uint64_t>(next->run) == run) {
      measured.Add(next->value, true, {});
      ++next;
    } else {
      measured.AddMissing("the run's simulation failed");
    }
  }
  if (next != stored.end()) {
    error = "the data file " + dataFile + " holds runs of another analysis";
    return false;
  }
  values = std::move(measured);
  return true;
}

// Runs that will keep a great deal of data say so, with the figure, before
// the first of them: the analysis still goes on.
void WarnOfLargeData(EngineContext& context, const SimulationPlan& simulation, bool everyVector, std::uint64_t runs,
                     const std::string& profilePath) {
  const std::optional<KeptDataSize> size = EstimateKeptData(simulation, everyVector, runs);
  if (!size || size->bytes < kLargeKeptData) return;
  std::string dataFile, error;
  if (!RunDataFilePath(profilePath, simulation.Profile().name, kDataFile, dataFile, error)) dataFile = kDataFile;
  context.Text(status::kWarning,
               "The " + std::to_string(size->runs) + " runs of simulation profile " + simulation.Profile().name +
                   " will keep at least " + ByteSizeText(size->bytes) + " of simulation data in " + dataFile + " (" +
                   std::to_string(size->runs) + " runs x " + std::to_string(size->vectors) + " vectors x " +
                   std::to_string(size->points) + " points). Keep no data or only the measured vectors (Monte " +
                   "Carlo data collection settings), or make fewer runs, to keep less.");
}

}  // namespace

bool PartialPublisher::Due(std::size_t runs, Clock::time_point now) {
  if (runs < next_ || now - last_ < interval_) return false;
  last_ = now;
  next_ = runs + runs / 2 + 1;
  return true;
}

int MonteCarloAnalysis::Run(EngineContext& context) {
  SaySettingNotes(context, Analysis::MonteCarlo);
  Inputs in = ReadInputs(context);
  MonteCarloPlan plan;
  PlanProblems problems = ReadMonteCarloPlan(in.settings, plan);
  if (problems.status != 0) {
    std::vector<std::string> details;
    if (problems.status == status::kGeneralError) details.push_back(problems.error);
    return ReportFailure(context, problems.status, problems.error, details);
  }
  if (!problems.startingRunProblem.empty()) {
    context.Text(status::kWarning,
                 "Incorrect starting run number specified. Starting at run number 1. " + problems.startingRunProblem);
  }
  std::vector<ProfileGroup> groups = GroupByProfile(in.specifications);
  if (groups.empty()) {
    return ReportFailure(context, status::kNoMeasurement,
                         "Cannot proceed without measurement. Please specify valid measurements");
  }
  // A design without a toleranced value refuses the run before anything of
  // the last analysis is emptied; a first profile that does not load fails
  // its own measurements below, and the values are found with the next.
  std::optional<std::vector<VariedValue>> varied;
  {
    SimulationPlan first;
    std::string unloaded;
    if (first.Load(context.Designs(), in.designPath, groups.front().profileName, unloaded) == PlanFailure::None) {
      varied = VariedValuesOf(context, first);
      if (varied->empty()) return kNoTolerances;
    }
  }
  context.Text(status::kInformation, "Monte Carlo Total Runs: " + std::to_string(plan.runs));
  PublishPending(context, groups, plan.firstRun);

  RunRecord record{plan.seed, plan.firstRun, plan.runs, {}};
  std::vector<MeasuredSpecification> measured;
  RunProgress progress(context, groups.size(), plan.runs);
  BatchOptions options;
  options.everyVector = in.collection.saveMode == 0 && !in.collection.filterNodes;
  options.waveforms = in.collection.saveMode == 0;
  LostRuns lost;
  bool stopped = false;
  bool dataLost = false;
  // Where the runs stopped, said once, for the output and a batch's signal
  // to tell how far the analysis got.
  auto sayStop = [&](const ProfileGroup& group, std::size_t made) {
    context.Text(status::kInformation, "Runs for simulation profile " + group.profileName + " " +
                                           StoppedAfter(made, plan.runs, plan.firstRun) + ".");
  };
  for (const ProfileGroup& group : groups) {
    std::vector<MeasurementRuns> values(group.names.size());
    if (!stopped && !context.CheckPoint()) {
      stopped = true;
      sayStop(group, 0);
    }
    if (stopped) {
      // A new analysis began: the values of an earlier one would pass for its own.
      for (MeasurementRuns& runs : values) runs.SetUnusable(kStoppedBefore, kStoppedSeverity);
      record.runs = 0;
    } else {
      context.Text(status::kInformation, "-- Loading simulation profile " + group.profileName + " --");
      SimulationPlan simulation;
      std::string error;
      PlanFailure failure = simulation.Load(context.Designs(), in.designPath, group.profileName, error);
      if (failure != PlanFailure::None) {
        context.Text(status::GroupOf(PlanFailureStatus(failure)), error);
        for (MeasurementRuns& runs : values) runs.SetUnusable(error);
        progress.SkipRest(0);
      } else {
        if (!varied) {
          varied = VariedValuesOf(context, simulation);
          if (varied->empty()) return kNoTolerances;
        }
        for (std::size_t m = 0; m < group.names.size(); ++m) {
          const PlannedExpression& planned = simulation.Measurements()[simulation.AddMeasurement(group.names[m])];
          if (!planned.Ok()) values[m].SetUnusable(planned.error);
        }
        if (in.collection.saveMode == 0) {
          WarnOfLargeData(context, simulation, options.everyVector, plan.runs, in.profilePath);
        }
        RunKeeper keeper(context, in.profilePath, simulation.Profile().name, kDataFile, in.collection.saveMode == 0);
        auto publishGroup = [&] {
          std::vector<MeasuredSpecification> soFar;
          for (std::size_t m = 0; m < group.names.size(); ++m) {
            soFar.push_back({group.profileName, group.names[m], values[m]});
          }
          Publish(context, soFar, plan.firstRun, nullptr, false);
        };
        PartialPublisher publisher(partialInterval_);
        // A pause publishes the runs made before it waits: the program
        // shows them while paused, and the paused profile holds them all.
        auto publishSoFar = [&](std::size_t runsDone) {
          if (publisher.Due(runsDone) || context.PauseRequested()) publishGroup();
        };
        BatchResult series = SimulateRuns(context, simulation, *varied, record, plan.runs, options, values, lost,
                                          &keeper, &progress, publishSoFar);
        if (series.end == BatchEnd::NoSimulator) {
          // No run can be made: the measurements say why rather than keep
          // what an earlier run left.
          for (std::size_t m = 0; m < group.names.size(); ++m) {
            values[m].SetUnusable(series.error);
            measured.push_back({group.profileName, group.names[m], std::move(values[m])});
          }
          Publish(context, measured, plan.firstRun, nullptr, false);
          return ReportBatchEnd(context, series, status::kGeneralError);
        }
        if (series.end == BatchEnd::JobsRefused) {
          context.Text(status::GroupOf(status::kGeneralError), series.error);
          for (MeasurementRuns& runs : values) runs.SetUnusable(series.error);
          progress.SkipRest(series.delivered);
        }
        stopped = series.end == BatchEnd::Stopped;
        if (stopped) {
          record.runs = std::min<std::uint64_t>(record.runs, series.delivered);
          sayStop(group, series.delivered);
          // Stopped before the profile's first run: not measured, as the
          // profiles the stop never reached; after it, the runs made are
          // the measurement's, and its notes say where they stopped.
          for (MeasurementRuns& runs : values) {
            if (series.delivered == 0 && !runs.Unusable()) runs.SetUnusable(kStoppedBefore, kStoppedSeverity);
            if (series.delivered > 0) runs.SetStopped(StoppedAfter(series.delivered, plan.runs, plan.firstRun));
          }
        }
        bool kept = keeper.Commit();
        if (!keeper.Lost().empty()) {
          dataLost = true;
          for (MeasurementRuns& runs : values) runs.SetDataLost(keeper.Lost());
        }
        record.profiles[SimulationProfileKey(simulation.Profile().name)] = {series.delivered,
                                                                            kept && options.everyVector};
        if (!stopped) {
          // The profile's rows show all its runs once it says so, not the
          // last count published on the way.
          publishGroup();
          context.Text(status::kInformation, "Runs for simulation profile " + group.profileName + " completed");
        }
      }
    }
    for (std::size_t m = 0; m < group.names.size(); ++m) {
      measured.push_back({group.profileName, group.names[m], std::move(values[m])});
    }
  }
  Publish(context, measured, plan.firstRun, &record, false);
  // Runs whose data were to be kept and were lost make a failed analysis,
  // though every measurement has its values: what was asked is not there.
  bool failed = ReportFailures(context, measured, lost) || dataLost;
  if (stopped || !context.ClaimCompletion()) return status::kOk;
  context.Progress(status::kRunsDone, static_cast<long>(plan.runs));
  if (failed) {
    return ReportFailure(context, status::kGeneralError,
                         "The Monte Carlo analysis ended with errors: see the measurements above.",
                         {"The Monte Carlo analysis ended with errors."});
  }
  context.Text(status::kInformation, "Monte Carlo analysis completed.");
  return status::kOk;
}

int MonteCarloAnalysis::Evaluate(EngineContext& context, const std::string& profileName,
                                 const std::string& measurement) {
  Inputs in = ReadInputs(context);
  const ProfileRecord* kept = in.record.Find(profileName);
  std::uint64_t runs = kept != nullptr ? kept->runs : in.record.runs;
  if (runs == 0) {
    return ReportFailure(context, status::kGeneralError,
                         "There are no Monte Carlo runs to evaluate " + measurement + " over: run the analysis first.",
                         {"There are no Monte Carlo runs to evaluate " + measurement + " over."});
  }
  SimulationPlan simulation;
  std::string error;
  PlanFailure failure = simulation.Load(context.Designs(), in.designPath, profileName, error);
  if (failure != PlanFailure::None) {
    return ReportFailure(context, PlanFailureStatus(failure), error, PlanFailureArguments(failure, profileName));
  }
  const PlannedExpression& planned = simulation.Measurements()[simulation.AddMeasurement(measurement)];
  std::vector<MeasurementRuns> values(1);
  if (!planned.Ok()) {
    values[0].SetUnusable(planned.error);
    Publish(context, {{profileName, measurement, std::move(values[0])}}, in.record.firstRun, nullptr, true);
    return ReportFailure(context, status::kBadMeasurement, planned.error, {planned.error});
  }

  bool measuredKept = false;
  if (kept != nullptr && kept->keptEveryVector) {
    std::string dataFile;
    // Only the file the results name is measured; why there is none is said.
    const bool found = FindRunDataFile(in.dataFolders, simulation.Profile().name, kDataFile, dataFile);
    error = RunDataProblem(in.dataFolders, simulation.Profile().name, kDataFile);
    if (!found && error.empty()) error = "their data file " + dataFile + " is not there.";
    measuredKept = found && error.empty() && MeasureKeptRuns(dataFile, planned, in.record, runs, values[0], error);
    if (!measuredKept) {
      context.Text(status::kWarning, "The kept runs cannot be measured, so they are simulated again: " + error);
    }
  }
  if (!measuredKept) {
    std::vector<VariedValue> varied = VariedValuesOf(context, simulation);
    if (varied.empty()) return kNoTolerances;
    LostRuns lost;
    BatchResult series = SimulateRuns(context, simulation, varied, in.record, runs, {}, values, lost, nullptr, nullptr);
    if (int code = ReportBatchEnd(context, series, status::kGeneralError); code != status::kOk) return code;
  }
  Publish(context, {{profileName, measurement, std::move(values[0])}}, in.record.firstRun, nullptr, true);
  return status::kOk;
}

}  // namespace corvant::server::montecarlo
