#pragma once
// What an analysis of many runs says when runs gave no value: per
// measurement, how many runs failed and why the first did, and how many
// runs the simulator's workers lost (crashed, killed, exited or hung). An
// analysis whose measurement got no value in any run, or that lost runs,
// has failed, and says so at error level, so that a batch run ends with
// status 1 rather than reading as a success.

#include <cstddef>
#include <string>
#include <vector>

#include "server/control/EngineContext.h"
#include "server/engines/common/BatchRunner.h"

namespace corvant::server {

struct MeasurementFailures {
  std::string label;       // the simulation profile and the measurement, as the user names them
  std::size_t runs = 0;    // the runs it was measured in
  std::size_t failed = 0;  // of those, the runs that gave no value
  std::string firstError;  // why the first of them gave none
  std::string unusable;    // why it was not measured at all; empty when it was

  void Count(const MeasuredValue& value);
  bool GaveNoValue() const { return !unusable.empty() || (runs > 0 && failed == runs); }
};

// "3 of 10 runs gave no value; the first because: ..."; empty when every
// run gave one (and there was one at least).
std::string FailureNotes(const MeasurementFailures& measurement);

// The runs whose worker ended or stopped answering during the run.
struct LostRuns {
  std::size_t count = 0;
  std::string first;  // why the first was lost

  void Count(const RunMeasurements& run);
};

// The notes of a measurement whose runs' data were to be kept and were not
// (`why`: RunKeeper::Lost): "Okay" (or nothing) gives way to the loss, other
// notes are followed by it. An analysis that lost its data has failed.
std::string NotesWithLostData(const std::string& notes, const std::string& why);

// Where a series of runs stopped: "stopped after 6145 of 60000 runs", with
// the runs' numbers when they do not start at 1 ("stopped after 10 of 100
// runs (runs 41 to 50)"); `runs` names what one run is ("sweeps").
std::string StoppedAfter(std::size_t made, std::size_t asked, std::size_t firstRun = 1,
                         const std::string& runs = "runs");

// The notes of a measurement whose series of runs was stopped (`stoppedAfter`:
// StoppedAfter): "Okay" (or nothing) gives way to "Stopped after ...", other
// notes are followed by where it stopped.
std::string NotesWithStop(const std::string& notes, const std::string& stoppedAfter);

// Says the failures in the output (measurements that gave some values as
// warnings, those that gave none and lost runs as errors). True when the
// analysis failed: a measurement gave no value, or runs were lost.
bool ReportRunFailures(EngineContext& context, const std::vector<MeasurementFailures>& measurements,
                       const LostRuns& lost);

}  // namespace corvant::server
