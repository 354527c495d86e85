#pragma once
// Runs a simulation plan (SimulationPlan.h) once per set of value overrides,
// as one batch on the simulator, and hands the engine every run's values in
// run order:
//
//   std::vector<RunOverrides> runs = {{{"R1", 10e3}}, {{"R1", 20e3}}};
//   BatchResult batch = RunBatch(context, plan, runs, {}, [&](std::size_t run, const RunMeasurements& result) {
//     for (const MeasuredValue& value : result.measurements) ... value.ok, value.value, value.error ...
//   });
//   if (batch.end == BatchEnd::JobsRefused) ... batch.error ...;
//
// A failed simulation fails every measurement and trace of its run with the
// simulator's text; a measurement that did not parse fails in every run with
// its parse error. Nothing is made up for a value that cannot be had.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "server/control/EngineContext.h"
#include "server/engines/common/SimulationPlan.h"
#include "server/sim/Simulator.h"

namespace corvant::server {

// A value one run gives a part (its reference) or a .param parameter (its
// name), any case. The deck gets the shortest text that reads back as the
// same double.
struct NumericOverride {
  std::string name;
  double value = 0;
};
using RunOverrides = std::vector<NumericOverride>;

struct TraceValue {
  bool ok = false;
  WaveformVector trace;  // when ok: over the run's scale, named after the expression
  std::string error;
};

struct RunMeasurements {
  bool simulated = false;       // false: the simulation failed
  SimStatus simulationStatus = SimStatus::Ok;
  std::string simulationError;  // why, when it failed
  std::vector<MeasuredValue> measurements;  // parallel to plan.Measurements()
  std::vector<TraceValue> traces;           // parallel to plan.Traces()
  // The run's vectors, while the consumer runs, when the batch asked for
  // them (BatchOptions::waveforms); null when the simulation failed. The
  // consumer may move them away (RunKeeper::Keep) to measure the run later.
  WaveformSet* waveforms = nullptr;
  const std::vector<std::string>* simulatorMessages = nullptr;  // what the simulator said
};

struct BatchOptions {
  // Save every vector of the run rather than those the expressions read: for
  // runs kept in a data file to evaluate measurements added later. (A plan
  // whose expressions read no vector saves every vector too.)
  bool everyVector = false;
  // The consumer reads the run's vectors (always so with everyVector or
  // traces). Without, a simulator that measures (SimulatorFeatures) sends
  // only the measurements' values.
  bool waveforms = false;
  std::vector<std::string> extraVectors;   // saved besides the expressions' vectors
  std::chrono::milliseconds timeLimit{0};  // per run; 0: the simulator's own
};

// Called on the engine's thread, once per run, in run order.
using RunConsumer = std::function<void(std::size_t run, const RunMeasurements& result)>;

enum class BatchEnd {
  Complete,     // every run was delivered
  Stopped,      // the stop flag ended the batch after `delivered` runs
  JobsRefused,  // a deck could not be made (an override naming nothing, ...); nothing ran
  NoSimulator,  // the server has no simulator, or its workers cannot start; nothing more ran
};

struct BatchResult {
  BatchEnd end = BatchEnd::Complete;
  std::size_t delivered = 0;  // the runs handed to the consumer, a prefix
  std::string error;          // for JobsRefused and NoSimulator
};

// The jobs of the runs: the plan's deck and each run's overrides, the
// vectors to save, the profile's analysis, and the measurements for a
// simulator that evaluates them. For a simulator that changes values in a
// loaded circuit every run shares the plan's deck and sets its overrides as
// changes; otherwise each run's deck has them written in. False with a text
// naming the run for an override the design cannot take.
bool BuildBatchJobs(const SimulationPlan& plan, std::span<const RunOverrides> runs, const BatchOptions& options,
                    const SimulatorFeatures& features, std::vector<SimJob>& jobs, std::string& error);

// One expression over one run's vectors; an expression that did not parse
// fails with its parse error.
MeasuredValue MeasureRun(const PlannedExpression& measurement, const WaveformSet& run);
TraceValue TraceRun(const PlannedExpression& trace, const WaveformSet& run);

// Every expression of the plan over one run's outcome: the values the
// simulator measured, the rest evaluated here.
RunMeasurements EvaluateRun(const SimulationPlan& plan, SimOutcome& outcome);

// Builds the jobs, runs them as one batch and hands each run to the consumer.
BatchResult RunBatch(ISimulator& simulator, const SimulationPlan& plan, std::span<const RunOverrides> runs,
                     const BatchOptions& options, const RunConsumer& consumer, const std::atomic<bool>* stop);
// The same with the context's simulator and stop flag.
BatchResult RunBatch(EngineContext& context, const SimulationPlan& plan, std::span<const RunOverrides> runs,
                     const BatchOptions& options, const RunConsumer& consumer);

}  // namespace corvant::server
