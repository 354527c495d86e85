/*
 * Converts sensitivity specifications, parameters, results and settings between server objects and
 * program records. Reading is table-driven: each PulledText entry pairs a server getter with a
 * record setter, and PullTexts applies a whole table, so a result is the parameter reading
 * followed by the result table. Sending a specification walks the SpecPush table, whose entries
 * also carry the server getter, so SensitivitySpecToServer and SensitivitySpecHeld cover the same
 * texts. Settings send only the variation text; its range is read but never sent.
 */
#include "model/exchange/SensitivityExchange.h"

#include <array>
#include <string>

#include "model/exchange/ExchangeFields.h"

namespace corvant::model::exchange {

namespace {

using SensSpecPull = PulledText<CSensSpecification, CQXSensitivitySpecs>;
using SensParamPull = PulledText<CSensParameter, CQXSensitivityParams>;

const std::array kSensSpecPulls = {
    SensSpecPull{&CSensSpecification::profileName, &CQXSensitivitySpecs::SetProfileName},
    SensSpecPull{&CSensSpecification::name, &CQXSensitivitySpecs::SetName},
    SensSpecPull{&CSensSpecification::nominal, &CQXSensitivitySpecs::SetNominal},
    SensSpecPull{&CSensSpecification::min, &CQXSensitivitySpecs::SetMin},
    SensSpecPull{&CSensSpecification::max, &CQXSensitivitySpecs::SetMax},
    SensSpecPull{&CSensSpecification::notes, &CQXSensitivitySpecs::SetNotes},
};

// The fields of the parameter list come first; a result goes on with the
// range and the six sensitivities.
const std::array kSensParamPulls = {
    SensParamPull{&CSensParameter::refDes, &CQXSensitivityParams::SetRefDes},
    SensParamPull{&CSensParameter::paramName, &CQXSensitivityParams::SetParamName},
    SensParamPull{&CSensParameter::paramVal, &CQXSensitivityParams::SetValue},
};
// Applied only by SensitivityResultFromServer, after the parameter table, so a plain parameter
// never carries range or sensitivities.
const std::array kResultPulls = {
    SensParamPull{&CSensParameter::min, &CQXSensitivityParams::SetMin},
    SensParamPull{&CSensParameter::max, &CQXSensitivityParams::SetMax},
    SensParamPull{&CSensParameter::absSens, &CQXSensitivityParams::SetAbsSens},
    SensParamPull{&CSensParameter::relSens, &CQXSensitivityParams::SetRelSens},
    SensParamPull{&CSensParameter::absSensLinearBar, &CQXSensitivityParams::SetAbsSensLinearBar},
    SensParamPull{&CSensParameter::absSensLogBar, &CQXSensitivityParams::SetAbsSensLogBar},
    SensParamPull{&CSensParameter::relSensLinearBar, &CQXSensitivityParams::SetRelSensLinearBar},
    SensParamPull{&CSensParameter::relSensLogBar, &CQXSensitivityParams::SetRelSensLogBar},
};

// A text the record sends, and the getter that reads back what the server holds.
struct SpecPush {
  int (CSensSpecification::*set)(const char*);
  // A plain function pointer, filled from captureless lambdas, which convert to it; its text
  // serves both for sending and for comparing.
  CString (*get)(const CQXSensitivitySpecs&);
  // The server getter; SensitivitySpecHeld treats any nonzero status from it as not held.
  int (CSensSpecification::*held)(std::string&) const;
};

// Profile name, name and notes: a field added here is both sent and compared.
const std::array kSpecPushes = {
    SpecPush{&CSensSpecification::setProfileName, [](const CQXSensitivitySpecs& r) { return r.GetProfileName(); },
             &CSensSpecification::profileName},
    SpecPush{&CSensSpecification::setName, [](const CQXSensitivitySpecs& r) { return r.GetName(); },
             &CSensSpecification::name},
    SpecPush{&CSensSpecification::setNotes, [](const CQXSensitivitySpecs& r) { return r.GetNotes(); },
             &CSensSpecification::notes},
};

}  // namespace

CQXSensitivitySpecs SensitivitySpecFromServer(const CSensSpecification& object) {
  CQXSensitivitySpecs record;
  // The on/off state comes back too, so that a measurement the user
  // switched off stays off when the profile is opened again.
  PullFlag(object, &CSensSpecification::state, record.GetState());
  PullTexts(object, record, kSensSpecPulls);
  PullSeverity(object, record);
  return record;
}

CQXSensitivityParams SensitivityParamFromServer(const CSensParameter& object) {
  CQXSensitivityParams record;
  PullTexts(object, record, kSensParamPulls);
  return record;
}

CQXSensitivityParams SensitivityResultFromServer(const CSensParameter& object) {
  CQXSensitivityParams record = SensitivityParamFromServer(object);
  PullTexts(object, record, kResultPulls);
  return record;
}

std::unique_ptr<CSensSpecification> SensitivitySpecToServer(const CQXSensitivitySpecs& record) {
  auto object = std::make_unique<CSensSpecification>();
  // Any nonzero record state is sent as on, so a state of 2 goes as true.
  object->setState(record.GetState() != 0);
  for (const SpecPush& field : kSpecPushes) ((*object).*field.set)(field.get(record).GetString());
  object->setSeverity(record.GetSeverity(false));
  return object;
}

bool SensitivitySpecHeld(const CQXSensitivitySpecs& record, const CSensSpecification& object) {
  bool state = false;
  int severity = 0;
  // State is compared as a flag, so a record state of 2 matches the server's true; severity uses
  // the same GetSeverity(false) form that is sent.
  if (object.state(state) != 0 || state != (record.GetState() != 0) || object.severity(severity) != 0 ||
      severity != record.GetSeverity(false))
    return false;
  for (const SpecPush& field : kSpecPushes) {
    std::string held;
    // Texts compare exactly, through str(), with no case folding here.
    if ((object.*field.held)(held) != 0 || held != field.get(record).str()) return false;
  }
  return true;
}

void ReadSensitivitySettings(const CSensSettings& object, CQXSensitivitySettings& record) {
  std::string variation;
  if (ReadServerText(object, &CSensSettings::sensVar, variation)) record.GetVariation() = variation;
  double minimum = 0.0;
  double maximum = 0.0;
  // Minimum and maximum are set together and only when the server reports success; otherwise the
  // record keeps its previous range, as it keeps its variation text when that read fails.
  if (object.sensVarMinMax(minimum, maximum) == 0) {
    record.GetVariationMin() = minimum;
    record.GetVariationMax() = maximum;
  }
}

std::unique_ptr<CSensSettings> SensitivitySettingsToServer(const CQXSensitivitySettings& record) {
  auto object = std::make_unique<CSensSettings>();
  object->setSensVar(record.GetVariation().GetString());
  return object;
}

}  // namespace corvant::model::exchange
