/*
 * Tallies, for each measurement, the runs that gave no value and why the first did, and counts the
 * runs lost to simulator workers. It then turns these tallies into notes and output lines. Each
 * tally's Count is called once per run. ReportRunFailures says the tallies through the context and
 * decides whether the analysis failed. Notes that are empty or "Okay" are replaced by the new text
 * rather than extended.
 */
#include "server/engines/common/RunFailures.h"

#include <cctype>

#include "platform/win32/ElidedText.h"
#include "server/interface/QXStatus.h"

namespace corvant::server {

void MeasurementFailures::Count(const MeasuredValue& value) {
  ++runs;
  // The post-increment tests the count as it was before this run, so only the first failure's
  // error is kept; later failures only add to failed.
  if (!value.ok && failed++ == 0) firstError = value.error;
}

std::string FailureNotes(const MeasurementFailures& measurement) {
  // With no runs the measurement was never made, yet GaveNoValue is false for it unless unusable
  // is set.
  if (measurement.runs == 0) return "no run gave a value: none was made";
  if (measurement.failed == 0) return {};
  return std::to_string(measurement.failed) + " of " + std::to_string(measurement.runs) +
         " runs gave no value; the first because: " + measurement.firstError;
}

std::string NotesWithLostData(const std::string& notes, const std::string& why) {
  if (notes.empty() || notes == "Okay") return "Measured, but the runs' data could not be kept: " + why;
  return notes + "; and the runs' data could not be kept: " + why;
}

std::string StoppedAfter(std::size_t made, std::size_t asked, std::size_t firstRun, const std::string& runs) {
  std::string text = "stopped after " + std::to_string(made) + " of " + std::to_string(asked) + " " + runs;
  // Example: made 10, asked 100, firstRun 41 gives "stopped after 10 of 100 runs (runs 41 to 50)".
  // With made 0 the range would end before it starts, so it is left out.
  if (firstRun == 1 || made == 0) return text;
  return text + " (" + runs + " " + std::to_string(firstRun) + " to " + std::to_string(firstRun + made - 1) + ")";
}

std::string NotesWithStop(const std::string& notes, const std::string& stoppedAfter) {
  if (!notes.empty() && notes != "Okay") return notes + "; " + stoppedAfter;
  std::string sentence = stoppedAfter + ".";
  // The first letter is capitalised because the text now starts a sentence. It is never out of
  // range, since "." was appended. toupper takes the char as unsigned char to keep its argument in
  // range.
  sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
  return sentence;
}

void LostRuns::Count(const RunMeasurements& run) {
  switch (run.simulationStatus) {
    case SimStatus::TimedOut:
    case SimStatus::WorkerCrashed:
    case SimStatus::WorkerStopped:
    case SimStatus::WorkerExited:
    case SimStatus::ProtocolError:
      // Any other status is not a lost run. As in MeasurementFailures::Count, only the first lost
      // run's error is kept.
      if (count++ == 0) first = run.simulationError;
      break;
    default:
      break;
  }
}

bool ReportRunFailures(EngineContext& context, const std::vector<MeasurementFailures>& measurements,
                       const LostRuns& lost) {
  bool failed = false;
  for (const MeasurementFailures& measurement : measurements) {
    if (!measurement.unusable.empty()) {
      context.Text(status::kError, platform::EchoedText(measurement.label) + " gave no value: " + measurement.unusable);
    } else if (measurement.failed > 0) {
      context.Text(measurement.GaveNoValue() ? status::kError : status::kWarning,
                   platform::EchoedText(measurement.label) + ": " + FailureNotes(measurement));
    }
    // A measurement that gave some values only warns; the analysis fails only for one that gave
    // none or was unusable.
    failed = failed || measurement.GaveNoValue();
  }
  if (lost.count > 0) {
    context.Text(status::kError, std::to_string(lost.count) +
                                     (lost.count == 1 ? " run was" : " runs were") +
                                     " lost to a simulator worker that crashed, was ended or stopped answering; the "
                                     "first because: " + lost.first);
    failed = true;
  }
  return failed;
}

}  // namespace corvant::server
