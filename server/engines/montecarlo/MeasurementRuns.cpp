#include "server/engines/montecarlo/MeasurementRuns.h"

#include <cfloat>

#include "server/engines/montecarlo/SpecificationStatistics.h"
#include "server/interface/QXStatus.h"

namespace corvant::server::montecarlo {

namespace {

constexpr int kOkay = 1;
constexpr const char* kOkayText = "Okay";

}  // namespace

void MeasurementRuns::Add(const MeasuredValue& value, bool simulated, const std::string& simulationError) {
  if (!simulated) return Failure(DBL_MAX, simulationError);
  if (!value.ok) return Failure(FLT_MIN, value.error);
  values_.push_back(value.value);
}

void MeasurementRuns::AddMissing(const std::string& why) { Failure(DBL_MAX, why); }

void MeasurementRuns::Failure(double marker, const std::string& why) {
  values_.push_back(marker);
  if (failed_++ == 0) firstError_ = why;
}

void MeasurementRuns::ApplyTo(CMonteSpecification& specification, std::uint64_t firstRun) const {
  specification.setResults(values_);
  specification.setStartingRunNum(std::to_string(firstRun).c_str());
  if (!unusable_.empty()) {
    specification.setSeverity(unusableSeverity_);
    specification.setNotes(unusable_.c_str());
  } else if (failed_ > 0) {
    std::string notes = std::to_string(failed_) + " of " + std::to_string(values_.size()) +
                        " runs gave no value; the first because: " + firstError_;
    specification.setSeverity(status::kWarning);
    specification.setNotes(notes.c_str());
  } else {
    specification.setSeverity(kOkay);
    specification.setNotes(kOkayText);
  }
  SetStatistics(specification);
}

}  // namespace corvant::server::montecarlo
