/*
 * Records one Monte Carlo measurement's value for each run, holding failed runs as markers and
 * counting them in failures_. It then writes the whole series onto a specification as results,
 * starting run, severity, notes and statistics. Unusable text overrides the failure counts;
 * otherwise lost data and a stop each raise the severity to at least a warning and extend the
 * notes.
 */
#include "server/engines/montecarlo/MeasurementRuns.h"

#include <algorithm>
#include <cfloat>

#include "server/engines/montecarlo/SpecificationStatistics.h"
#include "server/interface/QXStatus.h"

namespace corvant::server::montecarlo {

namespace {

constexpr int kOkay = 1;
constexpr const char* kOkayText = "Okay";

// What the notes say beside the runs' own: a warning at least.
template <class Notes>
void AddWarning(CMonteSpecification& specification, const Notes& notesWith) {
  // Reads the severity and notes ApplyTo just set, raises the severity to at least a warning, and
  // lets notesWith extend the notes.
  int severity = kOkay;
  specification.severity(severity);
  std::string notes;
  specification.notes(notes);
  specification.setSeverity(std::max(severity, status::kWarning));
  specification.setNotes(notesWith(notes).c_str());
}

}  // namespace

void MeasurementRuns::Add(const MeasuredValue& value, bool simulated, const std::string& simulationError) {
  // A failed simulation stores DBL_MAX and a measurement that could not be evaluated stores
  // FLT_MIN, so values_ keeps one entry per run either way.
  if (!simulated) return Failure(DBL_MAX, simulationError);
  if (!value.ok) return Failure(FLT_MIN, value.error);
  // Successful values are counted too, so failures_.runs covers every run.
  failures_.Count(value);
  values_.push_back(value.value);
}

void MeasurementRuns::AddMissing(const std::string& why) { Failure(DBL_MAX, why); }

void MeasurementRuns::Failure(double marker, const std::string& why) {
  values_.push_back(marker);
  failures_.Count({false, 0, why});
}

MeasurementFailures MeasurementRuns::Failures(std::string label) const {
  MeasurementFailures failures = failures_;
  failures.label = std::move(label);
  // Not measured because the analysis stopped first is no failure.
  if (unusableSeverity_ == 3) failures.unusable = unusable_;
  return failures;
}

void MeasurementRuns::ApplyTo(CMonteSpecification& specification, std::uint64_t firstRun) const {
  specification.setResults(values_);
  specification.setStartingRunNum(std::to_string(firstRun).c_str());
  // Unusable text replaces the failure notes entirely, and the lost-data and stop warnings below
  // are skipped.
  if (!unusable_.empty()) {
    specification.setSeverity(unusableSeverity_);
    specification.setNotes(unusable_.c_str());
  } else if (failures_.failed > 0 || failures_.runs == 0) {
    // It is an error when no run gave a value or no run was made at all. Otherwise it is a
    // warning: 2 failed runs out of 100 give one.
    specification.setSeverity(failures_.GaveNoValue() || failures_.runs == 0 ? status::kError : status::kWarning);
    specification.setNotes(FailureNotes(failures_).c_str());
  } else {
    specification.setSeverity(kOkay);
    specification.setNotes(kOkayText);
  }
  // Lost data is added to the notes first, then the stop, each through AddWarning.
  if (unusable_.empty() && !dataLost_.empty())
    AddWarning(specification, [&](const std::string& notes) { return NotesWithLostData(notes, dataLost_); });
  if (unusable_.empty() && !stopped_.empty())
    AddWarning(specification, [&](const std::string& notes) { return NotesWithStop(notes, stopped_); });
  SetStatistics(specification);
}

}  // namespace corvant::server::montecarlo
