/*
 * Runs a batch of simulations of one SimulationPlan, one run per set of numeric overrides, and
 * turns each outcome into measurements and traces. BuildBatchJobs builds a shared job once, then
 * gives each run a copy that carries circuit changes or a deck rebuilt with its values. RunBatch
 * hands the jobs to an ISimulator and passes each outcome, through EvaluateRun, to the caller's
 * consumer as it arrives. Measurements come from the simulator's own values when it returned one
 * per planned measurement, and otherwise from the run's waveforms.
 */
#include "server/engines/common/BatchRunner.h"

#include <cmath>

#include "server/design/DeckBuilder.h"
#include "server/design/SpiceNumber.h"
#include "server/engines/common/FailureReason.h"

namespace corvant::server {

namespace {

// The reason the run's notes keep; the simulator's whole text stays in the
// run's messages.
std::string FailureText(const SimOutcome& outcome) {
  // A failure with no error text is described by its status name alone.
  return outcome.error.empty() ? std::string("The simulation failed: ") + SimStatusName(outcome.status)
                               : FailureReason(outcome.error);
}

}  // namespace

// A measurement that failed to plan keeps its planning error; otherwise it is evaluated on the
// run's waveforms, and ok tells whether a number came out.
MeasuredValue MeasureRun(const PlannedExpression& planned, const WaveformSet& run) {
  MeasuredValue value;
  if (!planned.Ok()) {
    value.error = planned.error;
  } else {
    value.ok = planned.expression.EvaluateNumber(run, value.value, value.error);
  }
  return value;
}

TraceValue TraceRun(const PlannedExpression& planned, const WaveformSet& run) {
  TraceValue value;
  if (!planned.Ok()) {
    value.error = planned.error;
  } else {
    value.ok = planned.expression.EvaluateTrace(run, value.trace, value.error);
  }
  return value;
}

namespace {

// Each numeric override is written as a SPICE number. A NaN or infinite value refuses the whole
// run with an error that counts runs from 1, so index 2 reports as Run 3.
std::vector<ValueOverride> ValueOverrides(const RunOverrides& run, std::size_t index, std::string& error) {
  std::vector<ValueOverride> overrides;
  for (const NumericOverride& numeric : run) {
    if (!std::isfinite(numeric.value)) {
      error = "Run " + std::to_string(index + 1) + ": the value of " + numeric.name + " is not a number.";
      return {};
    }
    overrides.push_back({numeric.name, FormatSpiceNumber(numeric.value)});
  }
  return overrides;
}

}  // namespace

bool BuildBatchJobs(const SimulationPlan& plan, std::span<const RunOverrides> runs, const BatchOptions& options,
                    const SimulatorFeatures& features, std::vector<SimJob>& jobs, std::string& error) {
  std::vector<std::string> vectors;
  // With everyVector the list stays empty, so BuildDeck writes no .save line.
  if (!options.everyVector) {
    vectors = plan.NeededVectors();
    vectors.insert(vectors.end(), options.extraVectors.begin(), options.extraVectors.end());
  }
  SimJob shared;
  // The shared job is built with no overrides; a run left with no overrides keeps this deck
  // unchanged.
  if (!BuildDeck(plan.GetDesign(), plan.Profile(), {}, vectors, shared, error)) return false;
  shared.timeLimit = options.timeLimit;
  // Measurement texts go only to a simulator that evaluates them. A measurement that failed to
  // plan gets an empty text, so positions stay aligned with plan.Measurements().
  if (features.measures) {
    for (const PlannedExpression& planned : plan.Measurements()) {
      shared.measurements.push_back(planned.Ok() ? planned.expression.Text() : std::string());
    }
    // Waveforms are asked back when the caller wants them, when every vector is saved, or when the
    // plan has traces to draw from them.
    shared.returnWaveforms = options.waveforms || options.everyVector || !plan.Traces().empty();
  }
  // Every run starts as a copy of the shared job.
  std::vector<SimJob> built(runs.size(), shared);
  std::vector<ValueOverride> inDeck;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    std::string fault;
    std::vector<ValueOverride> overrides = ValueOverrides(runs[i], i, fault);
    bool made = fault.empty();
    if (made && features.circuitChanges) {
      // BuildCircuitChanges fills the job's changes and inDeck, and inDeck then replaces the
      // overrides, so only what it leaves there goes into a rebuilt deck.
      made = BuildCircuitChanges(plan.GetDesign(), overrides, built[i].changes, inDeck, fault);
      overrides = std::move(inDeck);
    }
    // A run with overrides still left gets its own deck, built from scratch over the copied shared
    // deck.
    if (made && !overrides.empty()) made = BuildDeck(plan.GetDesign(), plan.Profile(), overrides, vectors, built[i], fault);
    if (!made) {
      // An error that already starts with 'Run ' is passed on as it is; any other gets the run
      // number added. jobs is left unchanged on every failure.
      error = fault.rfind("Run ", 0) == 0 ? fault : "Run " + std::to_string(i + 1) + ": " + fault;
      return false;
    }
    built[i].timeLimit = options.timeLimit;
  }
  // jobs is written only once every run has been built.
  jobs = std::move(built);
  return true;
}

RunMeasurements EvaluateRun(const SimulationPlan& plan, SimOutcome& outcome) {
  RunMeasurements result;
  result.simulated = outcome.Ok();
  result.simulationStatus = outcome.status;
  // result points into outcome, so outcome must outlive the consumer's use of the result.
  result.simulatorMessages = &outcome.messages;
  if (!result.simulated) {
    result.simulationError = FailureText(outcome);
    // A failed run gives every measurement and trace the same failure text, so the consumer still
    // receives one entry per planned expression.
    result.measurements.assign(plan.Measurements().size(), MeasuredValue{false, 0, result.simulationError});
    result.traces.assign(plan.Traces().size(), TraceValue{false, {}, result.simulationError});
    return result;
  }
  // The simulator's values are used only when their count equals the number of planned
  // measurements; otherwise each measurement is computed from the waveforms.
  const bool measured = outcome.values.size() == plan.Measurements().size();
  for (std::size_t m = 0; m < plan.Measurements().size(); ++m) {
    const PlannedExpression& planned = plan.Measurements()[m];
    if (!planned.Ok()) result.measurements.push_back({false, 0, planned.error});
    else if (measured) result.measurements.push_back(std::move(outcome.values[m]));
    else result.measurements.push_back(MeasureRun(planned, outcome.waveforms));
  }
  for (const PlannedExpression& planned : plan.Traces()) result.traces.push_back(TraceRun(planned, outcome.waveforms));
  // Waveforms are handed on only when the run returned a scale or any vector.
  if (!outcome.waveforms.scale.real.empty() || !outcome.waveforms.vectors.empty()) result.waveforms = &outcome.waveforms;
  return result;
}

BatchResult RunBatch(ISimulator& simulator, const SimulationPlan& plan, std::span<const RunOverrides> runs,
                     const BatchOptions& options, const RunConsumer& consumer, const std::atomic<bool>* stop) {
  BatchResult batch;
  std::vector<SimJob> jobs;
  if (!BuildBatchJobs(plan, runs, options, simulator.Features(), jobs, batch.error)) {
    batch.end = BatchEnd::JobsRefused;
    return batch;
  }
  // No worker can run them: the rest of the runs fail as this one did, and
  // the engine says so once rather than once per run.
  bool unavailable = false;
  // Once an outcome reports WorkerUnavailable, that outcome and every later one are skipped
  // without reaching the consumer. The first error text is kept for the batch.
  simulator.Run(jobs, [&](std::size_t job, SimOutcome&& outcome) {
    if (unavailable || (unavailable = outcome.status == SimStatus::WorkerUnavailable)) {
      if (batch.error.empty()) batch.error = outcome.error;
      return;
    }
    consumer(job, EvaluateRun(plan, outcome));
    ++batch.delivered;
  }, stop);
  if (unavailable) batch.end = BatchEnd::NoSimulator;
  else batch.end = batch.delivered == jobs.size() ? BatchEnd::Complete : BatchEnd::Stopped;
  return batch;
}

BatchResult RunBatch(EngineContext& context, const SimulationPlan& plan, std::span<const RunOverrides> runs,
                     const BatchOptions& options, const RunConsumer& consumer) {
  ISimulator* simulator = context.Simulator();
  // With no simulator, the batch ends at once with no runs delivered.
  if (simulator == nullptr) return {BatchEnd::NoSimulator, 0, "The server has no simulator."};
  return RunBatch(*simulator, plan, runs, options, consumer, &context.StopFlag());
}

}  // namespace corvant::server
