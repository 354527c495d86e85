#pragma once
// What a sensitivity analysis keeps of one measurement: the sensitivity of
// every parameter with its bars, and the measurement's nominal, smallest and
// largest values and status.

#include <optional>
#include <string>
#include <vector>

#include "server/datamodel/SensitivityData.h"
#include "server/engines/common/BatchRunner.h"
#include "server/engines/common/RunFailures.h"
#include "server/engines/sensitivity/SensitivityParameters.h"
#include "server/profile/ProfileContents.h"

namespace corvant::server {

// The measurement's values in the runs of one simulation profile.
struct MeasurementRuns {
  MeasuredValue nominal;
  // Per parameter, in the order of the parameters: its values and the
  // measurement below and above (missing when that run was not made or the
  // measurement failed in it).
  std::vector<ParameterRuns> parameters;
  // How many runs were asked to measure it, how many gave no value and why
  // the first did not.
  MeasurementFailures failures;
};

// The records of every parameter for the measurement: the parameter, its
// nominal value, the measurement at the parameter's low and high value
// ("@Min", "@Max"), the absolute and relative sensitivities and their
// linear and logarithmic bars, as texts; what could not be had stays unset.
SensitivityResult MakeResult(const std::string& profileName, const std::string& measurement,
                             const std::vector<VariedParameter>& parameters, const MeasurementRuns& runs);

// The measurement entry with its nominal value, the smallest and largest value
// any run gave, and its status: 1 ("Okay") when every run measured it, 2
// when some failed, 3 when none did, the notes counting the failed runs and
// giving the first one's reason (FailureNotes).
void MarkSpecification(CSensSpecification& specification, const MeasurementRuns& runs);

// The measurement entry of a run that was stopped (`stoppedAfter`:
// StoppedAfter): its notes say where, and it reads "Okay" no more (a
// warning at least).
void MarkStopped(CSensSpecification& specification, const std::string& stoppedAfter);

// The measurement entry marked as one the analysis could not measure, and
// why: it cannot be parsed, or no run could be made. It keeps no value of an
// earlier run.
void MarkUnmeasured(CSensSpecification& specification, const std::string& reason);

}  // namespace corvant::server
