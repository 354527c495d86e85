#pragma once
// Many runs of one simulation plan, as an analysis that runs a plan once per
// sample or sweep point makes them:
//
//   BatchResult series = RunSeries(context, plan, 10000, [&](std::size_t run) { return OverridesOf(run); },
//                                  options, [&](std::size_t run, const RunMeasurements& result) { ... });
//
// The runs go to the simulator in batches of at most kRunsPerBatch, each
// run's overrides made when its batch is built, so that a million runs never
// hold a million decks at once. The consumer sees every run in run order, as
// with RunBatch; after each, the series waits while the analysis is paused
// (EngineContext::CheckPoint): the simulator then gets no further deck, so
// a pause takes effect within the runs already handed out.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "server/control/EngineContext.h"
#include "server/engines/common/BatchRunner.h"
#include "server/engines/common/SimulationPlan.h"

namespace corvant::server {

inline constexpr std::size_t kRunsPerBatch = 1024;

using OverridesOf = std::function<RunOverrides(std::size_t run)>;

// `delivered` counts the runs handed to the consumer over all batches; a
// refused batch ends the series with its error, the runs before it delivered.
BatchResult RunSeries(EngineContext& context, const SimulationPlan& plan, std::size_t runs,
                      const OverridesOf& overridesOf, const BatchOptions& options, const RunConsumer& consumer);

// The progress code 10609 of runs made for several simulation profiles one
// after another: its value is the number of runs every profile has had, so
// it counts up to the analysis's run count once, whatever the number of
// profiles, and is posted each time it grows.
class RunProgress {
 public:
  RunProgress(EngineContext& context, std::size_t profiles, std::size_t runsPerProfile)
      : context_(context), profiles_(profiles == 0 ? 1 : profiles), runsPerProfile_(runsPerProfile) {}
  // One run of one profile is done.
  void RunDone();
  // A profile failed after `runsDone` runs: its other runs count as done, so
  // that the profiles after it still count up to the run count.
  void SkipRest(std::size_t runsDone);

 private:
  void Post();

  EngineContext& context_;
  std::size_t profiles_;
  std::size_t runsPerProfile_;
  std::size_t done_ = 0;
  long posted_ = 0;
};

// The status an engine reports for a plan that did not load: 10314 no
// netlist, 10315 an unreadable one, 10501 no such simulation profile
// ("Simulation profile %s not found"), 10502 an unreadable profile or
// measurement definitions file ("Unable to load simulation profile %s").
int PlanFailureStatus(PlanFailure failure);
// The details of that status's text: the profile's name where it has a "%s".
std::vector<std::string> PlanFailureArguments(PlanFailure failure, const std::string& profileName);

// What a batch or series that did not complete means for the engine: the
// status (0 when it completed, 10104 when it was stopped, 10401 when no
// simulator could run it, `refused` when its decks could not be made), the
// text to say and the details of the status's own text.
struct BatchFailure {
  int status = 0;
  std::string text;
  std::vector<std::string> arguments;
};
BatchFailure BatchEndFailure(const BatchResult& batch, int refused);
// The same, said through the context (a stop is not said: the controller
// says it); returns the status.
int ReportBatchEnd(EngineContext& context, const BatchResult& batch, int refused);

// Says why an engine call fails and returns its status: the text through the
// text callback at the status's severity, the arguments for the "%s" of the
// status's own text (SetMessageArguments).
int ReportFailure(EngineContext& context, int status, const std::string& text,
                  std::vector<std::string> arguments = {});

}  // namespace corvant::server
