/*
 * Turns each batch of points into parameter overrides, has the simulation set run them, and scores
 * every used specification of every result into a copy of the run's entry. Record fills one such
 * copy and Evaluate drives a whole batch. Evaluate appends the batch to the history, which returns
 * the first run's number, so each point's run is that number plus its position. Nominal values
 * come from the scores of a nominal batch and are written into every later record. Across all
 * batches the session keeps the lowest-cost successful run as the best.
 */
#include "server/engines/optimizer/run/OptimizerSession.h"

#include "server/engines/common/ValueText.h"

namespace corvant::server::opt {

namespace {

std::string NameOf(const COptSpecification& specification) {
  std::string name;
  specification.name(name);
  return name;
}

std::string ProfileOf(const COptSpecification& specification) {
  std::string profile;
  specification.profileName(profile);
  return profile;
}

// What a failed run's parameters say: the simulation's failure, or the
// specification that gave no value and why.
std::string RunFailureOf(const COptSpecification& specification, const Measured& measured,
                         const SpecificationScore& score) {
  // A simulation failure's text stands alone; otherwise the specification's name and profile say
  // which one gave no value.
  if (measured.simulationFailed) return "The run failed: " + score.error;
  return "The run failed: " + NameOf(specification) + " (" + ProfileOf(specification) +
         ") gave no value: " + score.error;
}

}  // namespace

// nominal_ has one slot per used specification, empty until a nominal run scores it.
OptimizerSession::OptimizerSession(EngineContext& context, const OptimizerInputs& inputs, RunHistory& history,
                                   ISimulator& simulator, const std::atomic<bool>* shutdown, RunDataFiles* files)
    : context_(context),
      inputs_(inputs),
      history_(history),
      simulator_(simulator),
      shutdown_(shutdown),
      files_(files),
      nominal_(inputs.used.size()) {}

std::size_t OptimizerSession::ResidualCount() const {
  std::size_t count = 0;
  // Record appends the residuals in this same order of used specifications.
  for (const UsedSpecification& used : inputs_.used) count += opt::ResidualCount(used.goal);
  return count;
}

// CheckPoint is not called once a stop has been requested, because the && short-circuits.
bool OptimizerSession::ContinueAfterIteration() { return !context_.StopRequested() && context_.CheckPoint(); }

RunRecord OptimizerSession::Record(const Point& point, const std::vector<Measured>& measured, RunKind kind,
                                   Evaluation& evaluation, std::vector<std::string>& unmet) {
  // Starts from the entry as it was at the start, so each record holds the original lists with
  // this point's values written over them.
  RunRecord record{inputs_.specifications, inputs_.parameters, {}};
  // Marks the list positions the run uses, so the second loop can clear all the others.
  std::vector<bool> scored(record.specifications.size(), false);
  // Why the run failed, which its parameters say in place of "Okay".
  std::string failure;
  evaluation.ok = true;
  evaluation.residuals.clear();
  for (std::size_t u = 0; u < inputs_.used.size(); ++u) {
    const UsedSpecification& used = inputs_.used[u];
    COptSpecification& specification = record.specifications[used.record];
    scored[used.record] = true;
    // measured is indexed by position in used, while the specification sits at used.record in the
    // full list.
    SpecificationScore score = Score(used.goal, measured[u], nominal_[u]);
    // Only a nominal run sets a nominal value, and never for a curve fit; for example, a nominal
    // run measuring 2.5 stores 2.5, and later records show it as their nominal.
    if (kind == RunKind::Nominal && score.ok && !used.goal.curveFit) nominal_[u] = score.current;
    // Keeps only the first failing specification of the first failing nominal run.
    if (kind == RunKind::Nominal && !score.ok && !nominalFailure_) nominalFailure_.emplace(u, score.error);
    const std::string nominal = nominal_[u] ? WriteValueText(*nominal_[u]) : std::string();
    specification.setNominal(nominal.c_str());
    const std::string current = score.ok && !used.goal.curveFit ? WriteValueText(score.current) : std::string();
    specification.setCurrent(current.c_str());
    const std::string error = score.ok ? WriteValueText(score.deviation) : std::string();
    specification.setError(error.c_str());
    const std::string percent = score.ok ? WriteValueText(score.percent) : std::string();
    specification.setErrorRel(percent.c_str());
    // A failure marks the specification as an error, gives the run its failure text from the first
    // failing specification, and makes the evaluation not ok, which later makes its cost infinite.
    if (!score.ok) {
      specification.setSeverity(kSeverityError);
      specification.setNotes(score.error.c_str());
      if (failure.empty()) failure = RunFailureOf(specification, measured[u], score);
      evaluation.ok = false;
    } else if (score.met) {
      specification.setSeverity(kSeverityOk);
      specification.setNotes("Okay");
    } else {
      specification.setSeverity(kSeverityWarning);
      specification.setNotes("Specification goal/constraint not achieved");
      // Lists a scored but unmet goal as "name (profile)".
      unmet.push_back(NameOf(specification) + " (" + ProfileOf(specification) + ")");
    }
    evaluation.residuals.insert(evaluation.residuals.end(), score.residuals.begin(), score.residuals.end());
    // Stores the absolute percent, or kNoError when the score failed.
    record.errors.push_back({ProfileOf(specification), NameOf(specification), used.goal.curveFit,
                             score.ok ? std::abs(score.percent) : kNoError});
  }
  // A specification the run does not use keeps no values of an earlier run.
  for (std::size_t s = 0; s < record.specifications.size(); ++s) {
    if (scored[s]) continue;
    COptSpecification& specification = record.specifications[s];
    for (auto setter : {&COptSpecification::setNominal, &COptSpecification::setCurrent, &COptSpecification::setError,
                        &COptSpecification::setErrorRel}) {
      (specification.*setter)("");
    }
    bool curveFit = false;
    specification.isCurveFit(curveFit);
    record.errors.push_back({ProfileOf(specification), NameOf(specification), curveFit, kNoError});
  }
  // next walks the point's coordinates, and only a varying parameter takes one; with A varying, B
  // locked at 3 and C varying, point (1, 2) sets A=1, B=3, C=2.
  std::size_t next = 0;
  for (const UsedParameter& parameter : inputs_.set) {
    const double value = parameter.varies ? point[next++] : parameter.value;
    COptParameter& set = record.parameters[parameter.record];
    set.setCurrent(WriteValueText(value).c_str());
    // The run's failure, else a table it names but cannot have, is said
    // beside it in every run.
    if (!failure.empty()) {
      set.setSeverity(kSeverityError);
      set.setNotes(failure.c_str());
    } else {
      set.setSeverity(parameter.tableProblem.empty() ? kSeverityOk : kSeverityWarning);
      set.setNotes(parameter.tableProblem.empty() ? "Okay" : parameter.tableProblem.c_str());
    }
  }
  evaluation.cost = 0;
  // The cost is the sum of squared residuals; residuals 0.3 and -0.4 give 0.25.
  for (double residual : evaluation.residuals) evaluation.cost += residual * residual;
  // A failed specification makes the cost infinite, so the run never compares as lower.
  if (!evaluation.ok) evaluation.cost = std::numeric_limits<double>::infinity();
  return record;
}

bool OptimizerSession::Evaluate(std::span<const Point> points, RunKind kind, std::vector<Evaluation>& evaluations) {
  evaluations.clear();
  std::vector<RunOverrides> runs;
  for (const Point& point : points) {
    RunOverrides overrides;
    std::size_t next = 0;
    for (const UsedParameter& parameter : inputs_.set) {
      // Builds the overrides in the same order and from the same coordinates as Record.
      overrides.push_back({parameter.overrideName, parameter.varies ? point[next++] : parameter.value});
    }
    runs.push_back(std::move(overrides));
  }
  std::vector<std::vector<Measured>> results;
  std::vector<std::vector<std::optional<WaveformSet>>> waveforms;
  // Waveforms are collected only when files are given and they keep data.
  const bool keep = files_ != nullptr && files_->Keeping();
  // When the batch cannot be simulated, nothing is appended and no progress is reported.
  if (!inputs_.simulations.Run(simulator_, runs, shutdown_, results, failure_, keep ? &waveforms : nullptr)) return false;

  std::vector<RunRecord> records;
  std::vector<std::vector<std::string>> unmet(points.size());
  for (std::size_t p = 0; p < points.size(); ++p) {
    Evaluation evaluation;
    records.push_back(Record(points[p], results[p], kind, evaluation, unmet[p]));
    evaluations.push_back(std::move(evaluation));
  }
  // A negative result means the append failed, and the batch then counts for nothing.
  const int first = history_.Append(records);
  if (first < 0) return false;
  if (keep) files_->Keep(first, waveforms);
  // The nominal run kept is the first record of the batch.
  if (kind == RunKind::Nominal && !records.empty()) nominalRun_ = records.front();
  for (std::size_t p = 0; p < points.size(); ++p) {
    const int run = first + static_cast<int>(p);
    const bool eligible = !tables_ || tables_->OnTables(points[p]);
    // The strict < keeps the earlier run when costs tie, and with KeepBestOnTables a point off the
    // tables is never taken.
    if (eligible && evaluations[p].ok && (!best_ || evaluations[p].cost < bestCost_)) {
      best_ = std::move(records[p]);
      bestCost_ = evaluations[p].cost;
      bestRun_ = run;
      bestUnmet_ = std::move(unmet[p]);
    }
    lastRun_ = run;
    // Every point reports progress with its run number, including a failed one.
    context_.Progress(ProgressCodeOf(kind), run);
  }
  return true;
}

}  // namespace corvant::server::opt
