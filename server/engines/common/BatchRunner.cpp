#include "server/engines/common/BatchRunner.h"

#include <cmath>

#include "server/design/DeckBuilder.h"
#include "server/design/SpiceNumber.h"

namespace corvant::server {

namespace {

std::string FailureText(const SimOutcome& outcome) {
  return outcome.error.empty() ? std::string("The simulation failed: ") + SimStatusName(outcome.status)
                               : outcome.error;
}

}  // namespace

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

bool BuildBatchJobs(const SimulationPlan& plan, std::span<const RunOverrides> runs, const BatchOptions& options,
                    std::vector<SimJob>& jobs, std::string& error) {
  std::vector<std::string> vectors;
  if (!options.everyVector) {
    vectors = plan.NeededVectors();
    vectors.insert(vectors.end(), options.extraVectors.begin(), options.extraVectors.end());
  }
  std::vector<SimJob> built(runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    std::vector<ValueOverride> overrides;
    for (const NumericOverride& numeric : runs[i]) {
      if (!std::isfinite(numeric.value)) {
        error = "Run " + std::to_string(i + 1) + ": the value of " + numeric.name + " is not a number.";
        return false;
      }
      overrides.push_back({numeric.name, FormatSpiceNumber(numeric.value)});
    }
    if (!BuildDeck(plan.GetDesign(), plan.Profile(), overrides, vectors, built[i], error)) {
      error = "Run " + std::to_string(i + 1) + ": " + error;
      return false;
    }
    built[i].timeLimit = options.timeLimit;
  }
  jobs = std::move(built);
  return true;
}

RunMeasurements EvaluateRun(const SimulationPlan& plan, const SimOutcome& outcome) {
  RunMeasurements result;
  result.simulated = outcome.Ok();
  result.simulatorMessages = &outcome.messages;
  if (!result.simulated) {
    result.simulationError = FailureText(outcome);
    result.measurements.assign(plan.Measurements().size(), MeasuredValue{false, 0, result.simulationError});
    result.traces.assign(plan.Traces().size(), TraceValue{false, {}, result.simulationError});
    return result;
  }
  result.waveforms = &outcome.waveforms;
  for (const PlannedExpression& planned : plan.Measurements()) result.measurements.push_back(MeasureRun(planned, outcome.waveforms));
  for (const PlannedExpression& planned : plan.Traces()) result.traces.push_back(TraceRun(planned, outcome.waveforms));
  return result;
}

BatchResult RunBatch(ISimulator& simulator, const SimulationPlan& plan, std::span<const RunOverrides> runs,
                     const BatchOptions& options, const RunConsumer& consumer, const std::atomic<bool>* stop) {
  BatchResult batch;
  std::vector<SimJob> jobs;
  if (!BuildBatchJobs(plan, runs, options, jobs, batch.error)) {
    batch.end = BatchEnd::JobsRefused;
    return batch;
  }
  batch.delivered = simulator.Run(jobs, [&](std::size_t job, SimOutcome&& outcome) {
    consumer(job, EvaluateRun(plan, outcome));
  }, stop);
  batch.end = batch.delivered == jobs.size() ? BatchEnd::Complete : BatchEnd::Stopped;
  return batch;
}

BatchResult RunBatch(EngineContext& context, const SimulationPlan& plan, std::span<const RunOverrides> runs,
                     const BatchOptions& options, const RunConsumer& consumer) {
  ISimulator* simulator = context.Simulator();
  if (simulator == nullptr) return {BatchEnd::NoSimulator, 0, "The server has no simulator."};
  return RunBatch(*simulator, plan, runs, options, consumer, &context.StopFlag());
}

}  // namespace corvant::server
