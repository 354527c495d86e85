#include "server/engines/pplot/ParametricSweepAnalysis.h"

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <numeric>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/win32/FileContents.h"
#include "platform/win32/LastError.h"
#include "platform/win32/OwnFile.h"
#include "server/design/SpiceText.h"
#include "server/engines/common/DesignValues.h"
#include "server/engines/common/RunData.h"
#include "server/engines/common/RunFailures.h"
#include "server/engines/common/RunKeeper.h"
#include "server/engines/common/RunSeries.h"
#include "server/engines/common/WriteFailure.h"
#include "server/engines/pplot/files/ValueTable.h"
#include "server/engines/pplot/plot/PlotColumns.h"
#include "server/engines/pplot/plot/PlotSelection.h"
#include "server/engines/pplot/sweep/PartLimits.h"
#include "server/engines/pplot/sweep/SweepPlan.h"
#include "server/interface/QXStatus.h"
#include "server/profile/ProfilePaths.h"
#include "server/profile/RunDataFolders.h"
#include "server/services/RunDataReads.h"
#include "server/services/SimDataFile.h"

namespace corvant::server::pplot {

namespace {

constexpr const char* kDataFile = "pp.dat";
// A measurement the kept runs cannot give: it waits for the next run.
constexpr int kNotMeasured = status::kGeneralError;
constexpr const char* kOkay = "Okay";
constexpr const char* kWhereTheLimitIs = " (Profile Settings > Parametric Plot).";
constexpr const char* kProfileNotListed = "The simulation profile is not included in the project.";
// A measurement or trace whose runs a stop kept from being made.
constexpr const char* kStoppedBefore = "The analysis stopped before these runs were made.";

// What an engine call reads from the profile, copied under one lock.
struct Inputs {
  std::string designPath;
  std::string profilePath;
  RunDataFolders dataFolders;
  // The simulation profiles the profile lists; none means all of the design's.
  std::vector<std::string> simulationProfiles;
  ObjectList<CPplotParameter> parameters;
  ObjectList<CPplotSpecification> specifications;
  CPplotPlotInfo plotInfo;
  std::vector<RunValues> runValues;
};

Inputs ReadInputs(EngineContext& context) {
  auto profile = context.Store().Lock();
  const PPlotSection& section = profile->parametricPlot;
  return {profile->designPath,     profile.Path(),         profile.DataFolders(), profile->simulationProfiles,
          section.parameters,     section.specifications, section.plotInfo,      section.runValues};
}

template <class T>
std::string Text(int (T::*getter)(std::string&) const, const T& object) {
  std::string text;
  (object.*getter)(text);
  return text;
}

std::string FullName(const std::string& group, const std::string& name) { return group + "::" + name; }

// What a run gave a measurement: its value, or the marker of what failed.
double RunValue(const MeasuredValue& value, bool simulated) {
  if (!simulated) return DBL_MAX;
  return value.ok ? value.value : FLT_MIN;
}

// The run values by full name, found without regard to case at once: a
// sweep of many measurements sets each of them.
class RunValueTable {
 public:
  explicit RunValueTable(std::vector<RunValues>& runValues) : runValues_(runValues) {
    for (std::size_t i = 0; i < runValues_.size(); ++i) index_.emplace(ToLower(runValues_[i].fullName), i);
  }
  void Set(const std::string& fullName, std::vector<double> values) {
    auto [found, added] = index_.emplace(ToLower(fullName), runValues_.size());
    if (added) {
      runValues_.push_back({fullName, std::move(values)});
    } else {
      runValues_[found->second].values = std::move(values);
    }
  }

 private:
  std::vector<RunValues>& runValues_;
  std::unordered_map<std::string, std::size_t> index_;
};

void SetRunValues(std::vector<RunValues>& runValues, const std::string& fullName, std::vector<double> values) {
  RunValueTable(runValues).Set(fullName, std::move(values));
}

// The runs of the last sweep, counted as the program counts them: the run
// values of the first swept parameter that is on.
std::size_t RunCount(const ObjectList<CPplotParameter>& parameters, const std::vector<RunValues>& runValues) {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    int state = 0;
    parameters[i].state(state);
    if (state == 0) continue;
    std::string fullName =
        FullName(Text(&CPplotParameter::refDes, parameters[i]), Text(&CPplotParameter::paramName, parameters[i]));
    const RunValues* values = FindRunValues(runValues, fullName);
    return values == nullptr ? 0 : values->values.size();
  }
  return 0;
}

// Whether the prepared run values of the swept parameters are those the
// profile holds, no parameter swept then left out now.
bool IsSameSweep(const ObjectList<CPplotParameter>& parameters, const std::vector<RunValues>& held,
                 const std::vector<RunValues>& prepared) {
  for (const RunValues& column : prepared) {
    const RunValues* found = FindRunValues(held, column.fullName);
    if (found == nullptr || found->values != column.values) return false;
  }
  bool same = true;
  parameters.ForEach([&](const CPplotParameter& parameter) {
    const std::string name =
        FullName(Text(&CPplotParameter::refDes, parameter), Text(&CPplotParameter::paramName, parameter));
    if (FindRunValues(held, name) != nullptr && FindRunValues(prepared, name) == nullptr) same = false;
  });
  return same;
}

// What a swept value changes in the deck: a part's value, or a parameter.
std::string OverrideName(const std::string& reference, const std::string& name) {
  return EqualsNoCase(reference, kParameterPart) ? name : reference;
}

// Says why the parameters make no sweep, and marks the invalid ones.
int RefuseSweep(ProfileStore::Access& profile, int code, const std::vector<ParameterProblem>& problems) {
  if (problems.empty()) return code;
  PPlotSection& section = profile->parametricPlot;
  ObjectList<CPplotParameter> marked = section.parameters;
  for (const ParameterProblem& problem : problems) {
    marked[problem.index].setNotes(problem.reason.c_str());
    marked[problem.index].setIsValid(false);
  }
  section.parameters.Replace(std::move(marked), profile.Bin(Analysis::ParametricPlot));
  return code;
}

// The sweep of the parameters that are on, or the status why there is none
// with its problems. Values the design's parts cannot take are refused here,
// before any run; a design that cannot be read is left to the run to report.
int PlanSweep(const ObjectList<CPplotParameter>& parameters, const std::string& designPath, int maxSweeps,
              SweepPlan& sweep, std::vector<ParameterProblem>& problems) {
  if (int code = sweep.Build(parameters, maxSweeps, problems); code != 0) return code;
  Design design;
  std::string error;
  if (designPath.empty() || !design.Read(designPath, error)) return status::kOk;
  problems = RefusedPartValues(sweep, ListDesignValues(design));
  return problems.empty() ? status::kOk : status::kInvalidParameters;
}

std::string SweepRefusal(int code, const std::vector<ParameterProblem>& problems, const SweepPlan& sweep,
                         int maxSweeps) {
  if (code == 10323) return "Empty parameter list. Please specify parameters to be used in the analysis";
  std::string text = "Some of the parameters are invalid. Please correct them and restart the analysis";
  if (code == kTooManySweeps) {
    // Too many runs from one parameter alone names that parameter below;
    // from all of them together, the count they make.
    text = "Number of sweeps specified has crossed the upper limit: ";
    text += problems.empty() ? "the parameters that are on make " + std::to_string(sweep.RequestedRuns()) +
                                   " runs, the limit is " + std::to_string(maxSweeps) + kWhereTheLimitIs
                             : "the limit is " + std::to_string(maxSweeps) + " runs" + kWhereTheLimitIs;
  }
  for (const ParameterProblem& problem : problems) text += "\nParameter error: " + problem.reason;
  return text;
}

// A measurement or trace: its simulation profile and expression as the
// program names them (the full name of its run values), its notes and how
// grave they are (status::kInformation for "Okay"): a stop or runs' data
// lost warn, what kept it from being measured is an error.
struct Item {
  std::string profileName;
  std::string name;
  std::string notes;
  int severity = status::kError;
};

// The item of a measurement or trace with the notes it starts from: "Okay",
// or why it cannot be measured.
Item Noted(const Item& item, const std::string& notes) {
  return {item.profileName, item.name, notes, notes == kOkay ? status::kInformation : status::kError};
}

// The item's notes made as `said`, a warning at least.
void Warn(Item& item, std::string said) {
  item.notes = std::move(said);
  item.severity = std::max(item.severity, status::kWarning);
}

// The enabled measurements and traces of one simulation profile.
struct ProfileGroup {
  std::string profileName;
  std::vector<Item> measurements;
  std::vector<Item> traces;
};

// How the output names a measurement.
std::string Label(const Item& item) { return item.profileName + " " + item.name; }

std::vector<ProfileGroup> GroupByProfile(const ObjectList<CPplotSpecification>& specifications) {
  std::vector<ProfileGroup> groups;
  specifications.ForEach([&](const CPplotSpecification& specification) {
    int state = 0;
    bool isMeasurement = true;
    specification.state(state);
    specification.isMeasurement(isMeasurement);
    if (state == 0) return;
    std::string profileName = Text(&CPplotSpecification::profileName, specification);
    auto group = std::find_if(groups.begin(), groups.end(), [&](const ProfileGroup& candidate) {
      return SimulationProfileKey(candidate.profileName) == SimulationProfileKey(profileName);
    });
    if (group == groups.end()) group = groups.insert(groups.end(), {profileName, {}, {}});
    (isMeasurement ? group->measurements : group->traces)
        .push_back({profileName, Text(&CPplotSpecification::name, specification), {}});
  });
  return groups;
}

// A measurement's key among the notes: its profile and its name, any case.
std::string NoteKey(const std::string& profileName, const std::string& name) {
  return SimulationProfileKey(profileName) + '\n' + ToLower(name);
}

void SetNotes(ProfileStore::Access& profile, const std::vector<Item>& notes) {
  if (notes.empty()) return;
  std::unordered_map<std::string, const Item*> notesOf;
  for (const Item& item : notes) notesOf[NoteKey(item.profileName, item.name)] = &item;
  PPlotSection& section = profile->parametricPlot;
  ObjectList<CPplotSpecification> updated = section.specifications;
  updated.ForEach([&](CPplotSpecification& specification) {
    auto found = notesOf.find(NoteKey(Text(&CPplotSpecification::profileName, specification),
                                      Text(&CPplotSpecification::name, specification)));
    if (found == notesOf.end()) return;
    specification.setNotes(found->second->notes.c_str());
    specification.setSeverity(found->second->severity);
  });
  section.specifications.Replace(std::move(updated), profile.Bin(Analysis::ParametricPlot));
}

// What the sweep says of the swept parameters that are on: "Okay" for one
// that ran, or why it failed, until the next sweep says otherwise.
void NoteSweptParameters(ProfileStore::Access& profile, const std::string& notes) {
  PPlotSection& section = profile->parametricPlot;
  ObjectList<CPplotParameter> updated = section.parameters;
  updated.ForEach([&](CPplotParameter& parameter) {
    int state = 0;
    parameter.state(state);
    if (state == 0) return;
    parameter.setNotes(notes.c_str());
    parameter.setIsValid(notes == kOkay);
  });
  section.parameters.Replace(std::move(updated), profile.Bin(Analysis::ParametricPlot));
}

// The values of the runs made so far, with the sweep's and the earlier
// profiles' own, so that a window opened while the sweep goes on or is
// paused shows what the runs measured, as the window that was open does.
void PublishRunsSoFar(EngineContext& context, std::vector<RunValues> runValues, const ProfileGroup& group,
                      const std::vector<std::vector<double>>& measured) {
  RunValueTable table(runValues);
  for (std::size_t m = 0; m < measured.size(); ++m) {
    const Item& item = group.measurements[m];
    table.Set(FullName(item.profileName, item.name), measured[m]);
  }
  auto profile = context.Store().Lock();
  profile->parametricPlot.runValues = std::move(runValues);
}

void Publish(EngineContext& context, std::vector<RunValues> runValues, const std::vector<Item>& notes,
             const std::string& parameterNotes) {
  auto profile = context.Store().Lock();
  profile->parametricPlot.runValues = std::move(runValues);
  SetNotes(profile, notes);
  NoteSweptParameters(profile, parameterNotes);
}

// The items of a simulation profile whose runs a stop kept from starting:
// each keeps what the last sweep gave it (`earlier`), its notes with it;
// one the last sweep gave nothing says that its runs were not made.
void KeepUnstarted(const ProfileGroup& group, const std::vector<RunValues>& earlier, RunValueTable& table,
                   std::vector<Item>& notes) {
  for (const auto* items : {&group.measurements, &group.traces}) {
    for (const Item& item : *items) {
      const std::string fullName = FullName(item.profileName, item.name);
      if (const RunValues* kept = FindRunValues(earlier, fullName)) {
        table.Set(fullName, kept->values);
      } else {
        notes.push_back({item.profileName, item.name, kStoppedBefore, status::kWarning});
      }
    }
  }
}

// Why the sweep failed, as the swept parameters' notes say it: the first
// measurement that gave no value, or the runs lost; "Okay" for a sweep
// whose every measurement gave values and whose data was kept.
std::string SweepOutcome(const std::vector<MeasurementFailures>& failures, const LostRuns& lost,
                         const std::string& dataLost) {
  for (const MeasurementFailures& measurement : failures) {
    if (!measurement.GaveNoValue()) continue;
    return "The parametric sweep ended with errors: " + measurement.label + " gave no value: " +
           (measurement.unusable.empty() ? FailureNotes(measurement) : measurement.unusable);
  }
  if (lost.count > 0) {
    return "The parametric sweep ended with errors: " + std::to_string(lost.count) +
           " of its runs were lost to the simulator; the first because: " + lost.first;
  }
  if (!dataLost.empty()) return "The parametric sweep ended with errors: the runs' data could not be kept: " + dataLost;
  return kOkay;
}

// Takes the groups of the simulation profiles that the profile no longer
// lists out of the run: the runs would measure a profile the user took out
// of the project. Their items' notes, returned, say why.
std::vector<Item> DropUnlistedProfiles(EngineContext& context, std::vector<ProfileGroup>& groups,
                                       const std::vector<std::string>& listed) {
  std::vector<Item> dropped;
  if (listed.empty()) return dropped;
  std::erase_if(groups, [&](const ProfileGroup& group) {
    const std::string key = SimulationProfileKey(group.profileName);
    if (std::any_of(listed.begin(), listed.end(),
                    [&](const std::string& name) { return SimulationProfileKey(name) == key; })) {
      return false;
    }
    context.Text(status::kWarning, "The simulation profile " + group.profileName +
                                       " is not included in the project: its measurements and traces are not run.");
    for (const auto* items : {&group.measurements, &group.traces}) {
      for (const Item& item : *items) dropped.push_back(Noted(item, kProfileNotListed));
    }
    return true;
  });
  return dropped;
}

// The overrides of each run from the run values of the swept parameters.
class StoredSweep {
 public:
  StoredSweep(const ObjectList<CPplotParameter>& parameters, const std::vector<RunValues>& runValues,
              std::size_t runs) {
    parameters.ForEach([&](const CPplotParameter& parameter) {
      int state = 0;
      parameter.state(state);
      std::string reference = Text(&CPplotParameter::refDes, parameter);
      std::string name = Text(&CPplotParameter::paramName, parameter);
      const RunValues* values = FindRunValues(runValues, FullName(reference, name));
      if (state != 0 && values != nullptr && values->values.size() >= runs) {
        swept_.push_back({OverrideName(reference, name), &values->values});
      }
    });
  }
  RunOverrides Of(std::size_t run) const {
    RunOverrides overrides;
    for (const auto& [name, values] : swept_) overrides.push_back({name, (*values)[run]});
    return overrides;
  }

 private:
  std::vector<std::pair<std::string, const std::vector<double>*>> swept_;
};

// The measurement over the kept runs 0 ... runs - 1; false when the data
// file does not hold those runs.
bool MeasureKeptRuns(const std::string& dataFile, const PlannedExpression& measurement, std::size_t runs,
                     std::vector<double>& values, std::string& error) {
  std::vector<StoredValue> stored;
  if (!MeasureStoredRuns(dataFile, measurement, stored, error)) return false;
  std::vector<double> measured(runs, DBL_MAX);
  for (const StoredValue& value : stored) {
    if (value.run < 0 || static_cast<std::size_t>(value.run) >= runs) {
      error = "the data file " + dataFile + " holds runs of another sweep";
      return false;
    }
    measured[static_cast<std::size_t>(value.run)] = RunValue(value.value, true);
  }
  values = std::move(measured);
  return true;
}

// Whether the profile's measurement of that name is a trace.
bool IsTrace(const ObjectList<CPplotSpecification>& specifications, const std::string& profileName,
             const std::string& name) {
  bool trace = false;
  specifications.ForEach([&](const CPplotSpecification& specification) {
    std::string profile, text;
    bool isMeasurement = true;
    specification.profileName(profile);
    specification.name(text);
    specification.isMeasurement(isMeasurement);
    if (EqualsNoCase(profile, profileName) && EqualsNoCase(text, name) && !isMeasurement) trace = true;
  });
  return trace;
}

// The traces of the runs drawn, from the profile's kept runs.
bool TracesOf(EngineContext& context, const std::string& designPath, const RunDataFolders& dataFolders,
              const std::string& yItem, const std::vector<std::size_t>& runs, std::vector<RunTrace>& traces,
              std::string& error) {
  std::size_t separator = yItem.find("::");
  if (separator == std::string::npos) {
    error = "the Y-Axis item " + yItem + " names no simulation profile";
    return false;
  }
  SimulationPlan simulation;
  if (simulation.Load(context.Designs(), designPath, yItem.substr(0, separator), error) != PlanFailure::None) {
    return false;
  }
  PlannedExpression trace = simulation.Parse(yItem.substr(separator + 2));
  std::string dataFile;
  std::vector<SimDataRun> kept;
  if (!trace.Ok()) {
    error = trace.error;
    return false;
  }
  // Only the file the results name is read; why there is none is said.
  if (!FindRunDataFile(dataFolders, simulation.Profile().name, kDataFile, dataFile)) {
    error = RunDataProblem(dataFolders, simulation.Profile().name, kDataFile);
    if (error.empty()) error = "the sweep kept no run of " + simulation.Profile().name;
    return false;
  }
  if (!ReadSimData(dataFile, kept, error)) return false;
  for (const SimDataRun& run : kept) {
    if (run.run < 0 || !std::binary_search(runs.begin(), runs.end(), static_cast<std::size_t>(run.run))) continue;
    TraceValue value = TraceRun(trace, run.waveforms);
    if (value.ok) traces.push_back({static_cast<std::size_t>(run.run), run.waveforms.scale, std::move(value.trace)});
  }
  return true;
}

// Writes one of the plotter's own files into the working data (the sweep
// table, a plot file), with the profile's access, since it holds the
// profile's runs: empty, or the line that says why it could not.
std::string WritePlotterFile(const std::string& nativePath, const char* what, const std::string& text,
                             const std::string& profilePath) {
  DWORD code = platform::MakeOwnFolder(std::filesystem::path(nativePath).parent_path().string(), profilePath);
  if (code == ERROR_SUCCESS) {
    platform::ReplaceSteps steps;
    code = platform::ReplaceOwnFile(nativePath, text, steps, profilePath);
  }
  if (code == ERROR_SUCCESS) return {};
  return WriteFailureText(
      code, std::string(what) + " " + nativePath + " cannot be written: " + platform::FileErrorText(code));
}

// No runs are no table: the table of an earlier sweep goes, and a save
// removes the one beside the profile too (RunDataFolders.h). Empty, or why
// it stays.
std::string RemoveSweepFile(const std::string& nativePath, const std::string& profilePath) {
  std::error_code fault;
  const bool removed = std::filesystem::remove(nativePath, fault);
  if (fault) {
    const DWORD code = platform::Win32ErrorFromErrno(fault.value());
    return WriteFailureText(code,
                            "The sweep table " + nativePath + " cannot be removed: " + platform::FileErrorText(code));
  }
  const std::filesystem::path table(nativePath);
  const std::filesystem::path record = table.parent_path() / RemovedRecordName(table.filename().string());
  // Only a table this session wrote or one a save kept is for a save to remove.
  if (std::filesystem::exists(record, fault) ||
      (!removed && !std::filesystem::exists(SavedSweepTablePath(profilePath), fault)))
    return {};
  return WritePlotterFile(record.string(), "The record of the sweep table's removal", {}, profilePath);
}

}  // namespace

int ParametricSweepAnalysis::Run(EngineContext& context) {
  Inputs in = ReadInputs(context);
  SweepPlan sweep;
  std::vector<ParameterProblem> problems;
  if (int code = PlanSweep(in.parameters, in.designPath, maxSweeps_, sweep, problems); code != 0) {
    {
      auto profile = context.Store().Lock();
      RefuseSweep(profile, code, problems);
    }
    return ReportFailure(context, code, SweepRefusal(code, problems, sweep, maxSweeps_));
  }
  std::vector<ProfileGroup> groups = GroupByProfile(in.specifications);
  const std::vector<Item> unlisted = DropUnlistedProfiles(context, groups, in.simulationProfiles);
  if (groups.empty()) {
    {
      auto profile = context.Store().Lock();
      SetNotes(profile, unlisted);
    }
    return ReportFailure(context, status::kNoMeasurement,
                         "Cannot proceed without measurement. Please specify valid measurements");
  }
  const std::size_t runs = sweep.RunCount();
  context.Text(status::kInformation, "Number of parametric sweeps: " + std::to_string(runs));

  std::vector<RunValues> runValues;
  for (std::size_t p = 0; p < sweep.Parameters().size(); ++p) {
    runValues.push_back({sweep.Parameters()[p].fullName, sweep.RunValuesOf(p)});
  }
  auto overridesOf = [&](std::size_t run) {
    RunOverrides overrides;
    for (std::size_t p = 0; p < sweep.Parameters().size(); ++p) {
      const SweptParameter& swept = sweep.Parameters()[p];
      overrides.push_back({OverrideName(swept.reference, swept.name), sweep.ValueAt(p, run)});
    }
    return overrides;
  };
  std::vector<Item> notes = unlisted;
  std::vector<MeasurementFailures> failures;
  LostRuns lost;
  std::string dataLost;
  RunProgress progress(context, groups.size(), runs);
  BatchOptions options;
  options.everyVector = true;
  bool stopped = false;
  // A stop replaces nothing of the profiles whose runs it kept from
  // starting: while this sweep is the last one again, the runs of their data
  // files are this sweep's, and what the last sweep measured of them stays
  // with those files.
  const bool sameSweep = IsSameSweep(in.parameters, in.runValues, runValues);
  const std::vector<RunValues> earlier = sameSweep ? std::move(in.runValues) : std::vector<RunValues>();
  // Where the sweep stopped: said, and the items of the profiles it never
  // started keep the last sweep's values or say that their runs were not made.
  auto stopAt = [&](const ProfileGroup& group, std::size_t made, std::size_t firstUnstarted) {
    stopped = true;
    context.Text(status::kInformation, "Runs for simulation profile " + group.profileName + " " +
                                           StoppedAfter(made, runs, 1, "sweeps") + ".");
    RunValueTable table(runValues);
    for (std::size_t later = firstUnstarted; later < groups.size(); ++later) {
      KeepUnstarted(groups[later], earlier, table, notes);
      // The runs of another sweep's data file would pass for this one's.
      if (!sameSweep) RemoveRunDataFile(context, in.profilePath, groups[later].profileName, kDataFile);
    }
  };
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const ProfileGroup& group = groups[g];
    if (!context.CheckPoint()) {
      stopAt(group, 0, g);
      break;
    }
    context.Text(status::kInformation, "-- Loading simulation profile " + group.profileName + " --");
    SimulationPlan simulation;
    std::string error;
    PlanFailure failure = simulation.Load(context.Designs(), in.designPath, group.profileName, error);
    if (failure != PlanFailure::None) {
      context.Text(status::GroupOf(PlanFailureStatus(failure)), error);
      for (const auto* items : {&group.measurements, &group.traces}) {
        for (const Item& item : *items) notes.push_back(Noted(item, error));
      }
      for (const Item& item : group.measurements) failures.push_back({Label(item), 0, 0, {}, error});
      progress.SkipRest(0);
      continue;
    }
    const std::size_t firstNote = notes.size(), firstFailure = failures.size();
    for (const Item& item : group.measurements) {
      const PlannedExpression& planned = simulation.Measurements()[simulation.AddMeasurement(item.name)];
      notes.push_back(Noted(item, planned.Ok() ? kOkay : planned.error));
      failures.push_back({Label(item), 0, 0, {}, planned.Ok() ? std::string() : planned.error});
    }
    // Traces are drawn from the kept runs when a plot asks for them; here
    // each run gives their extremes, which stand for them in the results.
    std::vector<PlannedExpression> traced;
    for (const Item& item : group.traces) {
      traced.push_back(simulation.Parse(item.name));
      notes.push_back(Noted(item, traced.back().Ok() ? kOkay : traced.back().error));
    }
    std::vector<std::vector<double>> extremes(traced.size());
    std::vector<std::vector<double>> measured(group.measurements.size());
    RunKeeper keeper(context, in.profilePath, simulation.Profile().name, kDataFile, true);
    BatchResult series = RunSeries(context, simulation, runs, overridesOf, options,
                                   [&](std::size_t run, const RunMeasurements& result) {
                                     for (std::size_t m = 0; m < measured.size(); ++m) {
                                       measured[m].push_back(RunValue(result.measurements[m], result.simulated));
                                       failures[firstFailure + m].Count(result.measurements[m]);
                                     }
                                     lost.Count(result);
                                     for (std::size_t t = 0; t < traced.size() && result.waveforms != nullptr; ++t) {
                                       if (!traced[t].Ok()) continue;
                                       TraceValue value = TraceRun(traced[t], *result.waveforms);
                                       if (value.ok) AppendTraceExtremes(value.trace, extremes[t]);
                                     }
                                     if (result.waveforms != nullptr) keeper.Keep(run, std::move(*result.waveforms));
                                     PublishRunsSoFar(context, runValues, group, measured);
                                     progress.RunDone();
                                   });
    if (series.end == BatchEnd::NoSimulator) {
      // No run can be made: the notes say why rather than "Okay".
      for (std::size_t note = firstNote; note < notes.size(); ++note) notes[note] = Noted(notes[note], series.error);
      Publish(context, std::move(runValues), notes, series.error);
      return ReportBatchEnd(context, series, status::kInvalidParameters);
    }
    // Every profile's runs take the same values: a value no deck can take
    // refuses the first batch, before anything has run.
    if (series.end == BatchEnd::JobsRefused) {
      {
        auto profile = context.Store().Lock();
        NoteSweptParameters(profile, series.error);
      }
      return ReportFailure(context, status::kInvalidParameters, "Parameter error: " + series.error);
    }
    if (series.end == BatchEnd::Stopped && series.delivered == 0 && sameSweep) {
      // Not one run of the profile was made: it stays as the last sweep left
      // it, as one the stop never reached does, its data file too (a keeper
      // not committed leaves the file as it was).
      notes.resize(firstNote);
      failures.resize(firstFailure);
      stopAt(group, 0, g);
      break;
    }
    keeper.Commit();
    RunValueTable table(runValues);
    for (std::size_t m = 0; m < measured.size(); ++m) {
      const Item& item = group.measurements[m];
      table.Set(FullName(item.profileName, item.name), std::move(measured[m]));
      // A measurement that parsed but failed in runs says so, not "Okay".
      std::string failed = FailureNotes(failures[firstFailure + m]);
      if (!failed.empty() && failures[firstFailure + m].unusable.empty())
        notes[firstNote + m] = Noted(notes[firstNote + m], failed);
    }
    for (std::size_t t = 0; t < traced.size(); ++t) {
      const Item& item = group.traces[t];
      table.Set(FullName(item.profileName, item.name), std::move(extremes[t]));
    }
    // The plots draw their traces from the kept runs: without them the sweep
    // has not done what it was asked, and every item it measured says so.
    if (!keeper.Lost().empty()) {
      if (dataLost.empty()) dataLost = keeper.Lost();
      for (std::size_t m = 0; m < measured.size(); ++m) {
        if (!failures[firstFailure + m].unusable.empty()) continue;
        Warn(notes[firstNote + m], NotesWithLostData(notes[firstNote + m].notes, keeper.Lost()));
      }
      for (std::size_t t = 0; t < traced.size(); ++t) {
        Item& note = notes[firstNote + measured.size() + t];
        if (traced[t].Ok()) Warn(note, NotesWithLostData(note.notes, keeper.Lost()));
      }
    }
    if (series.end == BatchEnd::Stopped) {
      // The runs made are the sweep's: its items hold them and say where
      // they stopped, or, before the first run of a sweep that is not the
      // last one again, that none was made (an item that cannot be
      // evaluated says why).
      auto noteStop = [&](Item& item, bool evaluable) {
        if (series.delivered > 0) {
          Warn(item, NotesWithStop(item.notes, StoppedAfter(series.delivered, runs, 1, "sweeps")));
        } else if (evaluable) {
          item = {item.profileName, item.name, kStoppedBefore, status::kWarning};
        }
      };
      for (std::size_t m = 0; m < measured.size(); ++m)
        noteStop(notes[firstNote + m], failures[firstFailure + m].unusable.empty());
      for (std::size_t t = 0; t < traced.size(); ++t) noteStop(notes[firstNote + measured.size() + t], traced[t].Ok());
      stopAt(group, series.delivered, g + 1);
      break;
    }
    context.Text(status::kInformation, "Runs for simulation profile " + group.profileName + " completed");
  }
  Publish(context, std::move(runValues), notes, SweepOutcome(failures, lost, dataLost));
  bool failed = ReportRunFailures(context, failures, lost) || !dataLost.empty();
  if (stopped || !context.ClaimCompletion()) return status::kOk;
  context.Progress(status::kRunsDone, static_cast<long>(runs));
  if (failed) {
    return ReportFailure(context, status::kGeneralError,
                         "The parametric sweep ended with errors: see the measurements above.",
                         {"The parametric sweep ended with errors."});
  }
  context.Text(status::kInformation, "Parametric sweep analysis completed.");
  return status::kOk;
}

int ParametricSweepAnalysis::PrepareSweeps(ProfileStore& store) {
  std::string designPath;
  ObjectList<CPplotParameter> parameters;
  {
    auto profile = store.Lock();
    if (!profile.IsOpen()) return status::kNoProfile;
    designPath = profile->designPath;
    parameters = profile->parametricPlot.parameters;
  }
  // The netlist is read without holding the profile.
  SweepPlan sweep;
  std::vector<ParameterProblem> problems;
  const int code = PlanSweep(parameters, designPath, maxSweeps_, sweep, problems);
  auto profile = store.Lock();
  if (!profile.IsOpen()) return status::kNoProfile;
  if (code != 0) return RefuseSweep(profile, code, problems);
  PPlotSection& section = profile->parametricPlot;
  std::vector<RunValues> prepared;
  for (std::size_t p = 0; p < sweep.Parameters().size(); ++p) {
    prepared.push_back({sweep.Parameters()[p].fullName, sweep.RunValuesOf(p)});
  }
  // The measurements of the last sweep stay while the sweep is the same: a
  // start refused after this (nothing to measure) leaves the results it
  // found, and the run's first values take their place.
  if (IsSameSweep(section.parameters, section.runValues, prepared)) {
    for (RunValues& column : section.runValues) {
      if (FindRunValues(prepared, column.fullName) == nullptr) prepared.push_back(std::move(column));
    }
  }
  section.runValues = std::move(prepared);
  return status::kOk;
}

int ParametricSweepAnalysis::WriteSweepFile(ProfileStore& store, const std::string& nativePath, std::string& error) {
  std::string text;
  std::string profilePath;
  {
    auto profile = store.Lock();
    if (!profile.IsOpen()) return status::kNoProfile;
    profilePath = profile.Path();
    if (profile->parametricPlot.runValues.empty()) {
      error = RemoveSweepFile(nativePath, profilePath);
    } else {
      text = FormatValueTable({std::string(kSweepTableComment)}, profile->parametricPlot.runValues);
    }
  }
  if (!text.empty()) error = WritePlotterFile(nativePath, "The sweep table", text, profilePath);
  return error.empty() ? status::kOk : status::kGeneralError;
}

int ParametricSweepAnalysis::LoadSweepFile(ProfileStore& store, const std::string& nativePath) {
  std::optional<std::string> text = platform::ReadFileContents(nativePath);
  if (!text) {
    std::error_code fault;
    return std::filesystem::exists(nativePath, fault) || fault ? status::kProfileUnreadable : status::kOk;
  }
  std::vector<RunValues> columns;
  std::string error;
  if (!HoldsNoColumns(*text) && !ParseValueTable(*text, columns, error)) return status::kProfileUnreadable;
  auto profile = store.Lock();
  if (!profile.IsOpen()) return status::kNoProfile;
  profile->parametricPlot.runValues = std::move(columns);
  return status::kOk;
}

int ParametricSweepAnalysis::EvaluateMeasurement(EngineContext& context, const std::string& profileName,
                                                 const std::string& measurement) {
  Inputs in = ReadInputs(context);
  const std::size_t runs = RunCount(in.parameters, in.runValues);
  if (runs == 0) {
    std::string text = "There are no sweep runs to evaluate " + measurement + " over: run the sweep first.";
    return ReportFailure(context, status::kGeneralError, text, {text});
  }
  SimulationPlan simulation;
  std::string error;
  PlanFailure failure = simulation.Load(context.Designs(), in.designPath, profileName, error);
  if (failure != PlanFailure::None) {
    return ReportFailure(context, PlanFailureStatus(failure), error, PlanFailureArguments(failure, profileName));
  }
  if (IsTrace(in.specifications, profileName, measurement)) {
    // A trace has no value of a run: its extremes in each run stand for it.
    std::vector<std::size_t> all(runs);
    std::iota(all.begin(), all.end(), std::size_t{0});
    std::vector<RunTrace> traces;
    if (!TracesOf(context, in.designPath, in.dataFolders, FullName(profileName, measurement), all, traces, error)) {
      std::string text = "The trace " + measurement + " cannot be read: " + error;
      return ReportFailure(context, status::kGeneralError, text, {text});
    }
    auto profile = context.Store().Lock();
    SetRunValues(profile->parametricPlot.runValues, FullName(profileName, measurement), TraceExtremes(traces));
    return status::kOk;
  }
  const PlannedExpression& planned = simulation.Measurements()[simulation.AddMeasurement(measurement)];
  if (!planned.Ok()) return ReportFailure(context, status::kBadMeasurement, planned.error, {planned.error});

  std::vector<double> values;
  std::string dataFile;
  bool measured = FindRunDataFile(in.dataFolders, simulation.Profile().name, kDataFile, dataFile) &&
                  MeasureKeptRuns(dataFile, planned, runs, values, error);
  if (!measured) {
    // Only the user's Start simulates the sweep; the measurement waits for it.
    const std::string problem =
        error.empty() ? RunDataProblem(in.dataFolders, simulation.Profile().name, kDataFile) : std::string();
    if (error.empty() && problem.empty()) error = "the sweep kept no run of " + profileName;
    std::string text = "The values of " + FullName(profileName, measurement) +
                       " come with the next run of the parametric plot (Start): the kept runs cannot give them" +
                       (problem.empty() ? ", " + error + "." : ". " + problem);
    context.SetMessageArguments({text});
    context.Text(status::kInformation, text);
    return kNotMeasured;
  }
  auto profile = context.Store().Lock();
  SetRunValues(profile->parametricPlot.runValues, FullName(profileName, measurement), std::move(values));
  return status::kOk;
}

int ParametricSweepAnalysis::WritePlotData(EngineContext& context, const std::string& sweepTablePath, int plot) {
  Inputs in = ReadInputs(context);
  const std::vector<CPplotPlot>& plots = in.plotInfo.Plots();
  if (plot < 0 || static_cast<std::size_t>(plot) >= plots.size()) {
    return ReportFailure(context, status::kBadArguments, "There is no plot " + std::to_string(plot + 1) + " to write.");
  }
  const CPplotPlot& chosen = plots[static_cast<std::size_t>(plot)];
  PlotRoles roles;
  std::string error;
  if (!ReadPlotRoles(chosen, in.runValues, roles, error))
    return ReportFailure(context, status::kGeneralError, error, {error});
  std::vector<std::size_t> runs = SelectRuns(roles, in.runValues, RunCount(in.parameters, in.runValues));
  std::vector<RunValues> columns;
  if (roles.overScale) {
    std::vector<RunTrace> traces;
    if (!TracesOf(context, in.designPath, in.dataFolders, roles.y, runs, traces, error)) {
      std::string text = "The traces of " + chosen.name + " cannot be had: " + error;
      return ReportFailure(context, status::kGeneralError, text, {text});
    }
    columns = TraceColumns(roles, in.runValues, traces);
  } else {
    columns = MeasurementColumns(roles, in.runValues, runs);
  }
  std::filesystem::path file = std::filesystem::path(sweepTablePath).parent_path() /
                               ("CurrentPlot" + std::to_string(plot + 1) + ".csd");
  error = WritePlotterFile(file.string(), "The plot file", FormatValueTable(PlotComments(chosen.name, roles), columns),
                           in.profilePath);
  return error.empty() ? status::kOk : ReportFailure(context, status::kGeneralError, error, {error});
}

}  // namespace corvant::server::pplot
