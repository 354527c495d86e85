/*
 * Turns the optimizer's goals into simulations and results. Load makes one SimulationPlan per
 * profile name, compared without case, and records for each goal which plan and which of its
 * measurements or traces gives its value. Run builds every plan's jobs for all runs, hands them to
 * the simulator as one batch and spreads each outcome back to its plan's goals as Measured values
 * indexed by run, then goal. The helpers map plan-load failures to status codes and plan results
 * to Measured.
 */
#include "server/engines/optimizer/run/SimulationSet.h"

#include <cmath>

#include "server/design/SpiceText.h"
#include "server/interface/QXStatus.h"

namespace corvant::server::opt {

namespace {

// Design failures report the loader's text as the argument; profile failures report the profile's
// name, with the loader's text kept as well.
SetFailure PlanFailureOf(PlanFailure failure, const std::string& profile, const std::string& text) {
  switch (failure) {
    case PlanFailure::DesignMissing:
    case PlanFailure::DesignUnreadable:
      return {10503, {text}, text};  // "Unable to load design for simulation (%s)"
    case PlanFailure::ProfileUnknown:
      return {10501, {profile}, text};  // "Simulation profile %s not found"
    default:
      return {10502, {profile}, text};  // "Unable to load simulation profile %s"
  }
}

Measured MeasuredOf(const MeasuredValue& value) {
  Measured measured;
  measured.ok = value.ok;
  measured.value = value.value;
  measured.error = value.error;
  return measured;
}

Measured MeasuredOf(const TraceValue& value, const WaveformSet* run) {
  Measured measured;
  measured.error = value.error;
  // A failed trace or a run without waveforms gives a Measured that is not ok, carrying only the
  // trace's error.
  if (!value.ok || run == nullptr) return measured;
  const WaveformVector& trace = value.trace;
  // x comes from the run's scale and y from the trace, one value per trace point; the two lengths
  // are compared below.
  measured.trace.x = run->scale.real;
  measured.trace.y.resize(trace.real.size());
  // A complex trace (V(out) of an AC run) is fitted by its magnitude; a real
  // one (DB(V(out)), or any transient trace) by its value, sign and all.
  for (std::size_t i = 0; i < trace.real.size(); ++i) {
    measured.trace.y[i] = trace.IsComplex() ? std::abs(trace.At(i)) : trace.real[i];
  }
  // A length mismatch, or a scale MakeAscending cannot order, fails the trace with its name in the
  // error.
  if (measured.trace.x.size() != measured.trace.y.size() || !MakeAscending(measured.trace)) {
    measured.error = "The trace " + trace.name + " does not run along an ordered scale.";
    return measured;
  }
  measured.logarithmicX = run->kind == AnalysisKind::Ac;
  measured.ok = true;
  return measured;
}

}  // namespace

bool SimulationSet::Load(DesignCache& designs, const std::string& netlistPath,
                         const std::vector<SpecificationSource>& sources, SetFailure& failure,
                         std::size_t& failedSource) {
  plans_.clear();
  planProfiles_.clear();
  uses_.clear();
  for (std::size_t s = 0; s < sources.size(); ++s) {
    const SpecificationSource& source = sources[s];
    // Set before any work so that whichever false return follows names this goal; with no sources
    // it is never set, and Load gives false with failure untouched.
    failedSource = s;
    std::size_t plan = 0;
    while (plan < plans_.size() && !EqualsNoCase(planProfiles_[plan], source.profile)) ++plan;
    if (plan == plans_.size()) {
      auto loaded = std::make_unique<SimulationPlan>();
      std::string error;
      PlanFailure result = loaded->Load(designs, netlistPath, source.profile, error);
      if (result != PlanFailure::None) {
        failure = PlanFailureOf(result, source.profile, error);
        return false;
      }
      plans_.push_back(std::move(loaded));
      planProfiles_.push_back(source.profile);
    }
    // uses_ grows by one per source, so results[run][s] answers sources[s].
    Use use{plan, 0, source.trace};
    use.index = source.trace ? plans_[plan]->AddTrace(source.expression) : plans_[plan]->AddMeasurement(source.expression);
    const PlannedExpression& planned =
        source.trace ? plans_[plan]->Traces()[use.index] : plans_[plan]->Measurements()[use.index];
    if (!planned.Ok()) {
      // An expression the plan rejects fails with code 0 and the plan's error text.
      failure = {0, {}, planned.error};
      return false;
    }
    uses_.push_back(use);
  }
  return !plans_.empty();
}

std::vector<std::string> SimulationSet::ProfileNames() const {
  std::vector<std::string> names;
  for (const auto& plan : plans_) names.push_back(plan->Profile().name);
  return names;
}

bool SimulationSet::Run(ISimulator& simulator, std::span<const RunOverrides> runs, const std::atomic<bool>* stop,
                        std::vector<std::vector<Measured>>& results, SetFailure& failure,
                        std::vector<std::vector<std::optional<WaveformSet>>>* waveforms) const {
  // Jobs run by plan, then by run: job p * runs + r.
  std::vector<SimJob> jobs;
  BatchOptions options = options_;
  // Vectors are saved when the set's options ask for them or when the caller wants them back.
  options.waveforms = options.waveforms || waveforms != nullptr;
  for (const auto& plan : plans_) {
    std::vector<SimJob> planJobs;
    std::string error;
    if (!BuildBatchJobs(*plan, runs, options, simulator.Features(), planJobs, error)) {
      failure = {10503, {error}, error};
      return false;
    }
    std::move(planJobs.begin(), planJobs.end(), std::back_inserter(jobs));
  }
  std::vector<std::vector<Measured>> measured(runs.size(), std::vector<Measured>(uses_.size()));
  std::vector<std::vector<std::optional<WaveformSet>>> vectors;
  if (waveforms != nullptr) vectors.assign(runs.size(), std::vector<std::optional<WaveformSet>>(plans_.size()));
  std::string unavailable;
  std::size_t delivered = simulator.Run(jobs, [&](std::size_t job, SimOutcome&& outcome) {
    // After the first WorkerUnavailable every later outcome is dropped, and only that first error
    // is kept.
    if (!unavailable.empty() || outcome.status == SimStatus::WorkerUnavailable) {
      if (unavailable.empty()) unavailable = outcome.error;
      return;
    }
    // E.g. with 3 runs, job 5 is plan 1, run 2.
    const std::size_t plan = job / runs.size();
    const std::size_t run = job % runs.size();
    RunMeasurements evaluated = EvaluateRun(*plans_[plan], outcome);
    for (std::size_t u = 0; u < uses_.size(); ++u) {
      const Use& use = uses_[u];
      // Only the goals of this job's plan are filled, for this one run.
      if (use.plan != plan) continue;
      measured[run][u] = use.trace ? MeasuredOf(evaluated.traces[use.index], evaluated.waveforms)
                                   : MeasuredOf(evaluated.measurements[use.index]);
      // Taken from the evaluation's simulated flag, next to the goal's own ok.
      measured[run][u].simulationFailed = !evaluated.simulated;
    }
    // Vectors are kept only when asked for and the evaluation has them; otherwise that run's slot
    // for the plan stays empty.
    if (waveforms != nullptr && evaluated.waveforms != nullptr) vectors[run][plan] = std::move(outcome.waveforms);
  }, stop);
  if (!unavailable.empty()) {
    failure = {status::kNoSimulator, {}, unavailable};
    return false;
  }
  // A batch cut short ends the analysis: its runs are not kept.
  if (delivered < jobs.size()) return false;
  // Results and waveforms are written only here; on every false return the caller's vectors are
  // left as they were.
  results = std::move(measured);
  if (waveforms != nullptr) *waveforms = std::move(vectors);
  return true;
}

}  // namespace corvant::server::opt
