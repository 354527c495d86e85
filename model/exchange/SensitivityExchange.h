#pragma once
// The sensitivity analysis's specifications, parameters, results and
// settings, converted between the records and the server's objects.

#include <memory>

#include "model/QXSensitivityParams.h"
#include "model/QXSensitivitySettings.h"
#include "model/QXSensitivitySpecs.h"
#include "server/datamodel/SensitivityData.h"

namespace corvant::model::exchange {

// A measurement with its on/off state, goals and status; the profile name
// lower-cased. Its results come separately (SensitivityResultFromServer).
CQXSensitivitySpecs SensitivitySpecFromServer(const CSensSpecification& object);
// A design parameter as the parameter list holds it: component, parameter
// and value.
CQXSensitivityParams SensitivityParamFromServer(const CSensParameter& object);
// A parameter's results for one measurement: its identity, value and range,
// and the six sensitivities.
CQXSensitivityParams SensitivityResultFromServer(const CSensParameter& object);
// State, profile, name, status text and severity: what the user edits and
// the run reports. Goals and results are the engine's.
std::unique_ptr<CSensSpecification> SensitivitySpecToServer(const CQXSensitivitySpecs& record);
// Whether the server's object holds what SensitivitySpecToServer would send
// of the record.
bool SensitivitySpecHeld(const CQXSensitivitySpecs& record, const CSensSpecification& object);

// The variation text and its range, each when the server gives it.
void ReadSensitivitySettings(const CSensSettings& object, CQXSensitivitySettings& record);
std::unique_ptr<CSensSettings> SensitivitySettingsToServer(const CQXSensitivitySettings& record);

}  // namespace corvant::model::exchange
