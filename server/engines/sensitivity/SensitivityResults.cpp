/*
 * Turns the measurements of one simulation profile's runs into the records the program reads.
 * MakeResult derives each parameter's sensitivities and bars through Differentiate and
 * ComputeBars. MarkSpecification rewrites the measurement entry's values and status, and
 * MarkUnmeasured clears them. MarkStopped reads back the severity and notes already on the entry
 * and builds on them.
 */
#include "server/engines/sensitivity/SensitivityResults.h"

#include <algorithm>
#include <memory>

#include "server/engines/common/ValueText.h"

namespace corvant::server {

namespace {

// The status levels the entry carries, from okay through warning to error.
constexpr int kSeverityOk = 1;
constexpr int kSeverityWarning = 2;
constexpr int kSeverityError = 3;
constexpr const char* kOkay = "Okay";

// Sets a text field through its setter when there is a value.
template <class Setter>
void SetNumber(CSensParameter& parameter, Setter setter, std::optional<double> value) {
  // A missing value leaves the field as it was, so on a new record it stays unset.
  if (value) (parameter.*setter)(WriteValueText(*value).c_str());
}

}  // namespace

SensitivityResult MakeResult(const std::string& profileName, const std::string& measurement,
                             const std::vector<VariedParameter>& parameters, const MeasurementRuns& runs) {
  std::optional<double> nominal;
  // With a failed nominal run, Differentiate can still give a central difference, but no one-sided
  // slope and no relative sensitivity.
  if (runs.nominal.ok) nominal = runs.nominal.value;
  std::vector<Sensitivity> sensitivities;
  std::vector<std::optional<double>> absolute, relative;
  for (const ParameterRuns& parameter : runs.parameters) {
    sensitivities.push_back(Differentiate(nominal, parameter));
    absolute.push_back(sensitivities.back().absolute);
    relative.push_back(sensitivities.back().relative);
  }
  // Absolute and relative bars are scaled separately, each over all parameters of this one
  // measurement, so the bars compare parameters only within it.
  std::vector<std::optional<BarLengths>> absoluteBars = ComputeBars(absolute);
  std::vector<std::optional<BarLengths>> relativeBars = ComputeBars(relative);

  SensitivityResult result;
  result.profileName = profileName;
  result.name = measurement;
  // The loop stops at the shorter of the two lists. runs.parameters is indexed in the order of
  // parameters.
  for (std::size_t i = 0; i < parameters.size() && i < runs.parameters.size(); ++i) {
    auto record = std::make_unique<CSensParameter>();
    record->setRefDes(parameters[i].refDes.c_str());
    record->setParamName(parameters[i].paramName.c_str());
    record->setParamVal(WriteValueText(parameters[i].nominal).c_str());
    SetNumber(*record, &CSensParameter::setMin, runs.parameters[i].atLow);
    SetNumber(*record, &CSensParameter::setMax, runs.parameters[i].atHigh);
    SetNumber(*record, &CSensParameter::setAbsSens, absolute[i]);
    SetNumber(*record, &CSensParameter::setRelSens, relative[i]);
    // A missing sensitivity writes no bars, while one of 0 writes bars of 0.
    if (absoluteBars[i]) {
      SetNumber(*record, &CSensParameter::setAbsSensLinearBar, absoluteBars[i]->linear);
      SetNumber(*record, &CSensParameter::setAbsSensLogBar, absoluteBars[i]->logarithmic);
    }
    if (relativeBars[i]) {
      SetNumber(*record, &CSensParameter::setRelSensLinearBar, relativeBars[i]->linear);
      SetNumber(*record, &CSensParameter::setRelSensLogBar, relativeBars[i]->logarithmic);
    }
    result.parameters.Add(std::move(record));
  }
  return result;
}

void MarkSpecification(CSensSpecification& specification, const MeasurementRuns& runs) {
  std::vector<double> values;
  if (runs.nominal.ok) values.push_back(runs.nominal.value);
  for (const ParameterRuns& parameter : runs.parameters) {
    if (parameter.atLow) values.push_back(*parameter.atLow);
    if (parameter.atHigh) values.push_back(*parameter.atHigh);
  }
  specification.setNominal(runs.nominal.ok ? WriteValueText(runs.nominal.value).c_str() : "");
  // On an empty list both iterators are end(), so they are dereferenced only after the empty
  // checks below.
  auto [smallest, largest] = std::minmax_element(values.begin(), values.end());
  specification.setMin(values.empty() ? "" : WriteValueText(*smallest).c_str());
  specification.setMax(values.empty() ? "" : WriteValueText(*largest).c_str());
  const std::string failed = FailureNotes(runs.failures);
  if (failed.empty()) {
    specification.setSeverity(kSeverityOk);
    specification.setNotes(kOkay);
    return;
  }
  // E.g. 1 failed run of 9 is a warning, while a measurement that no run gave a value for is an
  // error.
  specification.setSeverity(runs.failures.GaveNoValue() ? kSeverityError : kSeverityWarning);
  specification.setNotes(failed.c_str());
}

void MarkStopped(CSensSpecification& specification, const std::string& stoppedAfter) {
  int severity = kSeverityOk;
  // The read severity starts from okay. The max below keeps an error an error and lifts okay to a
  // warning.
  specification.severity(severity);
  std::string notes;
  specification.notes(notes);
  specification.setSeverity(std::max(severity, kSeverityWarning));
  specification.setNotes(NotesWithStop(notes, stoppedAfter).c_str());
}

void MarkUnmeasured(CSensSpecification& specification, const std::string& reason) {
  // Clearing the values keeps figures from an earlier analysis from standing beside this error.
  specification.setSeverity(kSeverityError);
  specification.setNotes(reason.c_str());
  specification.setNominal("");
  specification.setMin("");
  specification.setMax("");
}

}  // namespace corvant::server
