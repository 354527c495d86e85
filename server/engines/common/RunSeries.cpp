/*
 * Splits a long series into batches of kRunsPerBatch and builds each batch's overrides just before
 * handing it to RunBatch. It also renumbers each batch's runs into series order. RunProgress
 * counts runs across profiles so that the progress value rises once to the run count. The other
 * functions map plan and batch failures to the status, text and arguments an engine reports.
 * ReportBatchEnd and ReportFailure carry those statuses to the context's text callback.
 */
#include "server/engines/common/RunSeries.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "server/interface/QXStatus.h"

namespace corvant::server {

BatchResult RunSeries(EngineContext& context, const SimulationPlan& plan, std::size_t runs,
                      const OverridesOf& overridesOf, const BatchOptions& options, const RunConsumer& consumer) {
  BatchResult series;
  std::vector<RunOverrides> batch;
  for (std::size_t first = 0; first < runs; first += kRunsPerBatch) {
    // Checked before each batch, so a stop between batches hands out no further decks; the series
    // ends Stopped with the runs delivered so far.
    if (!context.CheckPoint()) {
      series.end = BatchEnd::Stopped;
      return series;
    }
    // Example: 2500 runs make batches of 1024, 1024 and 452.
    std::size_t count = std::min(kRunsPerBatch, runs - first);
    batch.clear();
    for (std::size_t run = first; run < first + count; ++run) batch.push_back(overridesOf(run));
    BatchResult result = RunBatch(context, plan, batch, options, [&](std::size_t run, const RunMeasurements& measured) {
      // RunBatch numbers runs from 0 within the batch; adding first gives the series number. The
      // CheckPoint result is ignored here, and this loop sees a stop only at its next batch.
      consumer(first + run, measured);
      context.CheckPoint();
    });
    series.delivered += result.delivered;
    if (result.end != BatchEnd::Complete) {
      series.end = result.end;
      series.error = result.error;
      return series;
    }
  }
  return series;
}

void RunProgress::RunDone() {
  ++done_;
  Post();
}

void RunProgress::SkipRest(std::size_t runsDone) {
  // Adds the runs the profile did not make; the min keeps a runsDone above runsPerProfile_ from
  // wrapping the subtraction. Example: 100 per profile, failed after 30, adds 70.
  done_ += runsPerProfile_ - std::min(runsDone, runsPerProfile_);
}

void RunProgress::Post() {
  // Example: 3 profiles and 7 runs done give 2. A value is posted only when this quotient grows,
  // so each value is posted once.
  auto complete = static_cast<long>(done_ / profiles_);
  if (complete > posted_) {
    posted_ = complete;
    context_.Progress(status::kRunCompleted, complete);
  }
}

int PlanFailureStatus(PlanFailure failure) {
  switch (failure) {
    case PlanFailure::None:
      return status::kOk;
    case PlanFailure::DesignMissing:
      return status::kDesignMissing;
    case PlanFailure::DesignUnreadable:
      return status::kDesignUnreadable;
    case PlanFailure::ProfileUnknown:
      return status::kProfileNotFound;
    case PlanFailure::ProfileUnreadable:
    case PlanFailure::DefinitionsUnreadable:
      break;
  }
  // Unreadable profiles and unreadable definitions share the unloadable status.
  return status::kProfileUnloadable;
}

std::vector<std::string> PlanFailureArguments(PlanFailure failure, const std::string& profileName) {
  int code = PlanFailureStatus(failure);
  if (code == status::kProfileNotFound || code == status::kProfileUnloadable) return {profileName};
  return {};
}

BatchFailure BatchEndFailure(const BatchResult& batch, int refused) {
  switch (batch.end) {
    case BatchEnd::Complete:
      break;
    case BatchEnd::Stopped:
      return {status::kStopped, "The analysis was stopped.", {}};
    case BatchEnd::NoSimulator:
      return {status::kNoSimulator, batch.error, {}};
    case BatchEnd::JobsRefused:
      // A refused batch takes the caller's status, with its error as both the text and the single
      // argument.
      return {refused, batch.error, {batch.error}};
  }
  return {};
}

int ReportBatchEnd(EngineContext& context, const BatchResult& batch, int refused) {
  BatchFailure failure = BatchEndFailure(batch, refused);
  // Success and a stop return without setting message arguments or saying any text.
  if (failure.status == status::kOk || failure.status == status::kStopped) return failure.status;
  return ReportFailure(context, failure.status, failure.text, std::move(failure.arguments));
}

int ReportFailure(EngineContext& context, int status, const std::string& text, std::vector<std::string> arguments) {
  context.SetMessageArguments(std::move(arguments));
  context.Text(status::GroupOf(status), text);
  return status;
}

}  // namespace corvant::server
