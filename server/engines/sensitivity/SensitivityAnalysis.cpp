#include "server/engines/sensitivity/SensitivityAnalysis.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>

#include "platform/win32/ElidedText.h"
#include "server/design/SpiceText.h"
#include "server/engines/common/BatchRunner.h"
#include "server/engines/common/ParallelEach.h"
#include "server/engines/common/RunFailures.h"
#include "server/engines/common/RunSeries.h"
#include "server/engines/common/SettingNotes.h"
#include "server/engines/common/SimulationPlan.h"
#include "server/engines/common/ValueText.h"
#include "server/engines/sensitivity/SensitivityParameters.h"
#include "server/engines/sensitivity/SensitivityResults.h"
#include "server/control/EngineLimits.h"
#include "server/interface/QXStatus.h"

namespace corvant::server {

namespace {

constexpr int kSettingsMissing = 10316;        // "Sensitivity settings missing in profile"
constexpr int kInvalidSpecifications = 10329;  // "Specification error: %s"
constexpr int kNominalUnderway = 10111, kTotalRuns = 10112, kNominalDone = 10113, kRunsDone = 10114,
              kBarsDone = 10115, kLowRunsDone = 10116, kHighRunsDone = 10117, kAnalysisDone = 10118;
constexpr int kLowRun = 10607, kHighRun = 10608;

// The variation of a profile that never set one: the program's own default.
constexpr double kDefaultVariation = 40;
// Runs handed to the simulator at once; a pause takes effect between batches.
constexpr std::size_t kRunsPerBatch = 64;
// The measurements planned between two looks at a stop: a hundred thousand
// of them take seconds, a stop is to take effect within one.
constexpr std::size_t kMeasurementsPerStopCheck = 1024;
// The measurements whose results one thread works out at a time.
constexpr std::size_t kMeasurementsPerSlice = 256;

// The runs of one simulation profile and what they measured.
struct ProfileRuns {
  std::string name;
  SimulationPlan plan;
  std::optional<RunMeasurements> nominal;
  // Per parameter: the runs below and above; nullopt when not made.
  std::vector<std::optional<RunMeasurements>> low, high;
};

enum class Step { Nominal, Low, High };

struct PlannedRun {
  std::size_t profile;
  Step step;
  std::size_t parameter = 0;
};

// A measurement the analysis makes: its profile and its index in the plan.
struct Measured {
  std::size_t profile;
  std::size_t measurement;
};

std::string ProfileKey(std::string name) {
  name = ToLower(Trim(name));
  if (name.size() > 4 && name.ends_with(".sim")) name.resize(name.size() - 4);
  return name;
}

// Keeps only what a run's consumer may hold after the callback.
RunMeasurements Detached(const RunMeasurements& result) {
  RunMeasurements kept = result;
  kept.waveforms = nullptr;
  kept.simulatorMessages = nullptr;
  return kept;
}

class SensitivityRun {
 public:
  explicit SensitivityRun(EngineContext& context) : context_(context) {}

  int Execute() {
    SaySettingNotes(context_, Analysis::Sensitivity);
    int status = ReadInputs();
    if (status != status::kOk) return status;
    status = PlanMeasurements();
    if (status != status::kOk || context_.StopRequested()) return status;
    PublishInvalid();
    ParameterChoice choice = ChooseParameters(profiles_.front()->plan.GetDesign(), listedParameters_, variation_);
    for (const std::string& text : choice.ignored) context_.Text(status::kWarning, text);
    parameters_ = std::move(choice.parameters);
    if (parameters_.empty())
      return ReportFailure(context_, status::kNoParameters, "The design has no parameter the analysis can vary.");

    std::vector<PlannedRun> nominal;
    for (std::size_t p = 0; p < profiles_.size(); ++p) nominal.push_back({p, Step::Nominal});
    Say(kNominalUnderway, 0, "Sensitivity nominal run underway");
    std::size_t total = nominal.size() * (1 + parameters_.size());
    for (const VariedParameter& parameter : parameters_) total += profiles_.size() * (parameter.step.lowAllowed ? 1 : 0);
    Say(kTotalRuns, static_cast<long>(total), "Total runs: " + std::to_string(total));
    // Stopped before the nominal runs were made, the analysis measured
    // nothing and changes nothing.
    if (!RunAll(nominal, nullptr, status)) return status;
    Say(kNominalDone, 0, "Nominal run completed");

    std::vector<PlannedRun> low, high;
    for (std::size_t p = 0; p < profiles_.size(); ++p) {
      if (!profiles_[p]->nominal->simulated) continue;
      for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].step.lowAllowed) low.push_back({p, Step::Low, i});
        high.push_back({p, Step::High, i});
      }
    }
    if (!RunAll(low, "Minimum run", status)) return EndEarly(status, total);
    Say(kLowRunsDone, 0, "Sensitivity minimum runs completed");
    if (!RunAll(high, "Maximum run", status)) return EndEarly(status, total);
    Say(kHighRunsDone, 0, "Sensitivity maximum runs completed");
    Say(kRunsDone, 0, "Sensitivity runs completed");
    // Every run is made: a stop that comes while the results are worked out
    // finds nothing left to stop, and the run ends as the finished run it
    // is. One that came before keeps the results as a stopped run does.
    const bool stopped = !context_.ClaimCompletion();
    return stopped && context_.AbandonRequested() ? status : Publish(total, stopped);
  }

 private:
  void Say(int code, long value, const std::string& text) {
    context_.Progress(code, value);
    context_.Text(status::GroupOf(code), text);
  }

  // A run ended before all its runs were made: a failure says why; a stop
  // keeps what the runs made so far measured, unless nobody keeps it: the
  // results of a hundred thousand measurements take seconds to work out.
  int EndEarly(int status, std::size_t totalRuns) {
    if (status != status::kOk || !context_.StopRequested() || context_.AbandonRequested()) return status;
    return Publish(totalRuns, true);
  }

  // Whether a stop came, looked at once every so many measurements.
  bool StopDue(std::size_t measurement) const {
    return measurement % kMeasurementsPerStopCheck == 0 && context_.StopRequested();
  }

  int ReadInputs() {
    std::string variation;
    {
      auto profile = context_.Store().Lock();
      netlist_ = profile->designPath;
      profile->sensitivity.settings.sensVar(variation);
      specifications_ = profile->sensitivity.specifications;
      listedParameters_ = profile->sensitivity.parameters;
    }
    // A profile that never set the variation runs with the program's default.
    SettingRule rule;
    rule.name = "sensitivity setting sensVar";
    rule.kind = SettingRule::Kind::Number;
    rule.min = limits::kSensitivityVariationMin;
    rule.max = limits::kSensitivityVariationMax;
    rule.percent = SettingRule::Percent::PerCent;
    rule.fallback = kDefaultVariation;
    const SettingValue read = ReadSetting(rule, variation);
    if (read.Refused()) return ReportFailure(context_, kSettingsMissing, read.problem);
    variation_ = *read.value;
    return status::kOk;
  }

  // Loads the simulation profile of every enabled specification once and
  // parses its measurement; the specifications that cannot be measured are
  // marked. Fails when the design cannot be read or nothing can be measured.
  int PlanMeasurements() {
    std::map<std::string, std::size_t> byKey;
    std::map<std::string, std::size_t> measurementKeys;
    measured_.assign(specifications_.size(), std::nullopt);
    bool anyEnabled = false;
    for (std::size_t s = 0; s < specifications_.size(); ++s) {
      if (StopDue(s)) return status::kOk;
      CSensSpecification& specification = specifications_[s];
      bool state = false;
      std::string profileName, measurement;
      specification.state(state);
      specification.profileName(profileName);
      specification.name(measurement);
      if (!state) continue;
      anyEnabled = true;
      std::string key = ProfileKey(profileName);
      auto known = byKey.find(key);
      if (known == byKey.end()) {
        auto runs = std::make_unique<ProfileRuns>();
        runs->name = profileName;
        std::string error;
        PlanFailure failure = runs->plan.Load(context_.Designs(), netlist_, profileName, error);
        if (failure == PlanFailure::DesignMissing) return ReportFailure(context_, status::kDesignMissing, error);
        if (failure == PlanFailure::DesignUnreadable) return ReportFailure(context_, status::kDesignUnreadable, error);
        if (failure != PlanFailure::None) {
          Invalid(s, error);
          continue;
        }
        for (const std::string& warning : runs->plan.DefinitionErrors()) context_.Text(status::kWarning, warning);
        known = byKey.emplace(key, profiles_.size()).first;
        profiles_.push_back(std::move(runs));
      }
      std::string measurementKey = key + "\n" + ToLower(Trim(measurement));
      auto same = measurementKeys.find(measurementKey);
      if (same != measurementKeys.end()) {
        measured_[s] = measured_[same->second];
        continue;
      }
      SimulationPlan& plan = profiles_[known->second]->plan;
      std::size_t index = plan.AddMeasurement(measurement);
      if (!plan.Measurements()[index].Ok()) {
        Invalid(s, plan.Measurements()[index].error);
        continue;
      }
      measured_[s] = Measured{known->second, index};
      measurementKeys.emplace(measurementKey, s);
    }
    if (!anyEnabled) return ReportFailure(context_, status::kNoMeasurement, "No measurement is enabled.");
    if (profiles_.empty() || std::none_of(measured_.begin(), measured_.end(), [](const auto& m) { return m.has_value(); })) {
      PublishInvalid();
      return ReportFailure(context_, status::kNoMeasurement, "None of the enabled measurements can be measured.");
    }
    return status::kOk;
  }

  void Invalid(std::size_t specification, const std::string& reason) {
    MarkUnmeasured(specifications_[specification], reason);
    invalid_.push_back(specification);
  }

  // Keeps the specifications the analysis cannot use where the program asks
  // for them, marks them in the list, then says so.
  void PublishInvalid() {
    if (invalid_.empty() || invalidPublished_) return;
    invalidPublished_ = true;
    ObjectList<CSensSpecification> invalid;
    for (std::size_t s : invalid_) invalid.Add(std::make_unique<CSensSpecification>(specifications_[s]));
    {
      auto profile = context_.Store().Lock();
      profile->sensitivity.invalidSpecifications.Replace(std::move(invalid), profile.Bin(Analysis::Sensitivity));
      profile->sensitivity.specifications.Replace(specifications_, profile.Bin(Analysis::Sensitivity));
    }
    context_.Progress(kInvalidSpecifications, static_cast<long>(invalid_.size()));
    for (std::size_t s : invalid_) {
      std::string profileName, measurement, notes;
      specifications_[s].profileName(profileName);
      specifications_[s].name(measurement);
      specifications_[s].notes(notes);
      context_.Text(status::kError, "Specification error: " + platform::EchoedText(profileName) + ", " +
                                        platform::EchoedText(measurement) + ": " + notes);
    }
  }

  RunOverrides OverridesOf(const PlannedRun& run) const {
    if (run.step == Step::Low) return parameters_[run.parameter].LowRun();
    if (run.step == Step::High) return parameters_[run.parameter].HighRun();
    return {};
  }

  // Runs the list in batches and keeps what each run measured. Each run of
  // a named step is counted out ("Minimum run: 3 of 10 completed"). False
  // with the status to return when the analysis cannot go on (0 when it was
  // stopped).
  bool RunAll(const std::vector<PlannedRun>& runs, const char* counted, int& status) {
    ISimulator* simulator = context_.Simulator();
    if (simulator == nullptr) {
      status = FailUnmeasured(status::kNoSimulator, "The server has no simulator.", {});
      return false;
    }
    status = status::kOk;
    std::size_t done = 0;
    for (std::size_t first = 0; first < runs.size(); first += kRunsPerBatch) {
      if (!context_.CheckPoint()) return false;
      std::span<const PlannedRun> batch(runs.data() + first, std::min(kRunsPerBatch, runs.size() - first));
      std::vector<SimJob> jobs;
      for (const PlannedRun& run : batch) {
        // A job of a hundred thousand measurements takes a while to build:
        // a stop does not wait for the batch.
        if (context_.StopRequested()) return false;
        std::vector<SimJob> built;
        RunOverrides overrides = OverridesOf(run);
        std::string error;
        if (!BuildBatchJobs(profiles_[run.profile]->plan, std::span(&overrides, 1), {}, simulator->Features(), built,
                            error)) {
          status = FailUnmeasured(status::kDesignNotSimulated, error, {error});
          return false;
        }
        jobs.push_back(std::move(built.front()));
      }
      std::string unavailable;
      std::size_t delivered = simulator->Run(jobs, [&](std::size_t job, SimOutcome&& outcome) {
        if (!unavailable.empty() || outcome.status == SimStatus::WorkerUnavailable) {
          if (unavailable.empty()) unavailable = outcome.error;
          return;
        }
        const PlannedRun& run = batch[job];
        Keep(run, EvaluateRun(profiles_[run.profile]->plan, outcome));
        ++done;
        if (counted != nullptr) {
          int code = run.step == Step::Low ? kLowRun : kHighRun;
          Say(code, static_cast<long>(done),
              std::string(counted) + ": " + std::to_string(done) + " of " + std::to_string(runs.size()) + " completed");
        }
        // A pause holds the batch after the run just kept rather than at its
        // end: the simulator gets no further deck while the run waits here.
        context_.CheckPoint();
      }, &context_.StopFlag());
      if (!unavailable.empty()) {
        status = FailUnmeasured(status::kNoSimulator, unavailable, {});
        return false;
      }
      if (delivered < jobs.size()) return false;
    }
    return true;
  }

  void Keep(const PlannedRun& run, const RunMeasurements& result) {
    ProfileRuns& profile = *profiles_[run.profile];
    ++made_;
    lost_.Count(result);
    if (!result.simulated) {
      std::string what = run.step == Step::Nominal ? "The nominal run of " + profile.name
                                                   : "The run of " + profile.name + " with " +
                                                         parameters_[run.parameter].Label() + " = " +
                                                         WriteValueText(OverridesOf(run).front().value);
      context_.Text(run.step == Step::Nominal ? status::kError : status::kWarning,
                    what + " failed: " + result.simulationError);
    }
    if (run.step == Step::Nominal) {
      profile.nominal = Detached(result);
      profile.low.assign(parameters_.size(), std::nullopt);
      profile.high.assign(parameters_.size(), std::nullopt);
    } else {
      auto& slot = run.step == Step::Low ? profile.low : profile.high;
      slot[run.parameter] = Detached(result);
    }
  }

  // The values one measurement took in the runs of its profile.
  MeasurementRuns Collect(const Measured& measured) const {
    const ProfileRuns& profile = *profiles_[measured.profile];
    MeasurementRuns runs;
    auto take = [&](const std::optional<RunMeasurements>& run) -> std::optional<double> {
      if (!run) return std::nullopt;
      const MeasuredValue& value = run->measurements[measured.measurement];
      runs.failures.Count(value);
      return value.ok ? std::optional<double>(value.value) : std::nullopt;
    };
    take(profile.nominal);
    runs.nominal = profile.nominal->measurements[measured.measurement];
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
      const VariedParameter& parameter = parameters_[i];
      ParameterRuns values{parameter.nominal, parameter.step.low, parameter.step.high, std::nullopt, std::nullopt};
      if (i < profile.low.size()) values.atLow = take(profile.low[i]);
      if (i < profile.high.size()) values.atHigh = take(profile.high[i]);
      runs.parameters.push_back(values);
    }
    return runs;
  }

  // No run can be made: every measurement the analysis would have made says
  // why, and none keeps the results of an earlier analysis.
  int FailUnmeasured(int code, const std::string& reason, std::vector<std::string> arguments) {
    for (std::size_t s = 0; s < specifications_.size(); ++s) {
      if (measured_[s]) MarkUnmeasured(specifications_[s], reason);
    }
    Store({}, Json::object());
    return ReportFailure(context_, code, reason, std::move(arguments));
  }

  void Store(std::vector<SensitivityResult> results, Json engineState) {
    auto profile = context_.Store().Lock();
    RetiredObjects& bin = profile.Bin(Analysis::Sensitivity);
    for (SensitivityResult& old : profile->sensitivity.results.Replace(std::move(results)))
      old.parameters.RetireAll(bin);
    profile->sensitivity.specifications.Replace(specifications_, bin);
    profile->sensitivity.engineState = std::move(engineState);
  }

  // Works out and stores the results of the runs made; a stopped run's
  // measurements say after how many of its runs it stopped. Each
  // measurement's values and results are worked out on their own, on every
  // processor: a hundred thousand take seconds on one, and the end of a
  // stopped run waits for them. A run abandoned meanwhile (its results go
  // with the program) stores none, and stops working them out.
  int Publish(std::size_t totalRuns, bool stopped) {
    const std::string stoppedAfter = StoppedAfter(made_, totalRuns);
    // A measurement listed twice has one entry of results, the first's.
    std::vector<bool> first(specifications_.size(), false);
    std::set<std::pair<std::size_t, std::size_t>> stored;
    for (std::size_t s = 0; s < specifications_.size(); ++s)
      first[s] = measured_[s] && stored.emplace(measured_[s]->profile, measured_[s]->measurement).second;
    std::vector<MeasurementFailures> counted(specifications_.size());
    std::vector<std::optional<SensitivityResult>> worked(specifications_.size());
    ParallelEach(specifications_.size(), kMeasurementsPerSlice, [&](std::size_t s) {
      if (!measured_[s] || context_.AbandonRequested()) return;
      MeasurementRuns runs = Collect(*measured_[s]);
      MarkSpecification(specifications_[s], runs);
      if (stopped) MarkStopped(specifications_[s], stoppedAfter);
      counted[s] = runs.failures;
      // A measurement no run gave has no results to show, only its reason.
      if (!first[s] || runs.failures.GaveNoValue()) return;
      std::string profileName, measurement;
      specifications_[s].profileName(profileName);
      specifications_[s].name(measurement);
      worked[s] = MakeResult(profileName, measurement, parameters_, runs);
    });
    if (context_.AbandonRequested()) return status::kOk;
    std::vector<SensitivityResult> results;
    std::vector<MeasurementFailures> failures;
    bool anyMeasured = false;
    for (std::size_t s = 0; s < specifications_.size(); ++s) {
      if (!measured_[s]) continue;
      anyMeasured = anyMeasured || counted[s].failed < counted[s].runs;
      if (!first[s]) continue;
      std::string profileName, measurement;
      specifications_[s].profileName(profileName);
      specifications_[s].name(measurement);
      counted[s].label = profileName + " " + measurement;
      failures.push_back(std::move(counted[s]));
      if (worked[s]) results.push_back(std::move(*worked[s]));
    }
    Say(kBarsDone, 0, "Sensitivity bar lengths computed");
    Store(std::move(results),
          Json{{"variation", variation_}, {"parameters", parameters_.size()}, {"totalRuns", totalRuns}});
    if (stopped) {
      context_.Text(status::kInformation, "Sensitivity runs " + stoppedAfter + ".");
      return status::kOk;
    }
    Say(kAnalysisDone, 0, "-------------------- Sensitivity analysis completed --------------------");
    const bool failed = ReportRunFailures(context_, failures, lost_);
    if (!anyMeasured) {
      const std::string& first = profiles_.front()->name;
      return ReportFailure(context_, status::kSimulationFailed, "No run of the analysis measured anything.", {first});
    }
    // A measurement that could not be parsed, or that no run gave, fails
    // the analysis as it would a Monte Carlo analysis.
    if (failed || !invalid_.empty()) {
      return ReportFailure(context_, status::kGeneralError,
                           "The sensitivity analysis ended with errors: see the measurements above.",
                           {"The sensitivity analysis ended with errors."});
    }
    return status::kOk;
  }

  EngineContext& context_;
  std::string netlist_;
  double variation_ = kDefaultVariation;
  ObjectList<CSensSpecification> specifications_;
  ObjectList<CSensParameter> listedParameters_;
  std::vector<std::unique_ptr<ProfileRuns>> profiles_;
  std::vector<std::optional<Measured>> measured_;  // per specification
  std::vector<std::size_t> invalid_;
  bool invalidPublished_ = false;
  std::vector<VariedParameter> parameters_;
  LostRuns lost_;
  // The runs made, failed or not.
  std::size_t made_ = 0;
};

}  // namespace

int SensitivityAnalysis::Run(EngineContext& context) { return SensitivityRun(context).Execute(); }

}  // namespace corvant::server
