// Until the measurement dialogs are in the program, the commands that need
// them say so and add nothing.
#include "montecarlo/MeasurementPrompts.h"

#include "app/status/StatusOutput.h"

namespace corvant::montecarlo {

namespace {
void SayUnavailable() {
  corvant::app::PrintOutput(OutputWarning, "The measurement dialogs are not available in this build.");
}
}  // namespace

std::optional<MeasurementChoice> AskMeasurement(CQXGridView*, const CString&, const CString&) {
  SayUnavailable();
  return std::nullopt;
}

std::vector<MeasurementChoice> AskMeasurementsToImport(CQXGridView*, const std::vector<CQXProfile>&) {
  SayUnavailable();
  return {};
}

}  // namespace corvant::montecarlo
