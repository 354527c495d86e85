/*
 * Converts optimizer standard specifications, curve-fit specifications, parameters and error
 * curves between the records and the server's objects. Each kind has a pull table and a push table
 * of text fields that run through the shared helpers. Flags, severity and the few derived fields
 * are handled around those tables. Two unit changes happen on the way: the curve-fit tolerance is
 * a percentage in the record and a fraction on the server, and the relative error carries a %
 * suffix in the record but travels without it. Every object built here is handed to the caller,
 * who owns it.
 */
#include "model/exchange/OptimizerExchange.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <vector>

#include "model/exchange/ExchangeFields.h"

namespace corvant::model::exchange {

namespace {

using StdPull = PulledText<COptSpecification, CQXOptimizerStdSpecs>;
using CurveFitPull = PulledText<COptSpecification, CQXOptimizerCurveFitSpecs>;
using ParamPull = PulledText<COptParameter, CQXOptimizerParams>;
using StdPush = PushedText<COptSpecification, CQXOptimizerStdSpecs>;
using CurveFitPush = PushedText<COptSpecification, CQXOptimizerCurveFitSpecs>;
using ParamPush = PushedText<COptParameter, CQXOptimizerParams>;

// The value an unset record number holds. Comparing against it tells whether a number was given.
constexpr double kUnset = FLT_MIN;
// The records keep tolerances and relative errors in per cent, the server fractions.
constexpr double kPercent = 100.0;

// specification and specification2 carry a standard specification's min and max. The relative
// error is read after this table because it needs its suffix.
const std::array kStdPulls = {
    StdPull{&COptSpecification::profileName, &CQXOptimizerStdSpecs::SetProfileName},
    StdPull{&COptSpecification::name, &CQXOptimizerStdSpecs::SetName},
    StdPull{&COptSpecification::specification, &CQXOptimizerStdSpecs::SetMin},
    StdPull{&COptSpecification::specification2, &CQXOptimizerStdSpecs::SetMax},
    StdPull{&COptSpecification::nominal, &CQXOptimizerStdSpecs::SetNominal},
    StdPull{&COptSpecification::current, &CQXOptimizerStdSpecs::SetCurrent},
    StdPull{&COptSpecification::error, &CQXOptimizerStdSpecs::SetError},
    StdPull{&COptSpecification::weight, &CQXOptimizerStdSpecs::SetWeight},
    StdPull{&COptSpecification::notes, &CQXOptimizerStdSpecs::SetNotes},
};

// Curve fits reuse the same server type, with the reference file travelling as mdpFileName.
// specification2, which holds the tolerance here, is read after the table because it needs
// scaling.
const std::array kCurveFitPulls = {
    CurveFitPull{&COptSpecification::profileName, &CQXOptimizerCurveFitSpecs::SetProfileName},
    CurveFitPull{&COptSpecification::name, &CQXOptimizerCurveFitSpecs::SetName},
    CurveFitPull{&COptSpecification::mdpFileName, &CQXOptimizerCurveFitSpecs::SetReferenceFile},
    CurveFitPull{&COptSpecification::columnName, &CQXOptimizerCurveFitSpecs::SetColumnName},
    CurveFitPull{&COptSpecification::error, &CQXOptimizerCurveFitSpecs::SetError},
    CurveFitPull{&COptSpecification::weight, &CQXOptimizerCurveFitSpecs::SetWeight},
    CurveFitPull{&COptSpecification::notes, &CQXOptimizerCurveFitSpecs::SetNotes},
};

const std::array kParamPulls = {
    ParamPull{&COptParameter::refDes, &CQXOptimizerParams::SetRefDes},
    ParamPull{&COptParameter::paramName, &CQXOptimizerParams::SetParamName},
    ParamPull{&COptParameter::min, &CQXOptimizerParams::SetMin},
    ParamPull{&COptParameter::max, &CQXOptimizerParams::SetMax},
    ParamPull{&COptParameter::paramVal, &CQXOptimizerParams::SetValue},
    ParamPull{&COptParameter::current, &CQXOptimizerParams::SetCurrent},
    ParamPull{&COptParameter::discreteTableAlias, &CQXOptimizerParams::SetDiscreteTableAlias},
    ParamPull{&COptParameter::discreteTable, &CQXOptimizerParams::SetDiscreteTable},
    ParamPull{&COptParameter::notes, &CQXOptimizerParams::SetNotes},
};

// The relative error goes back as the server gave it: a number of per cents
// without the unit the record shows.
CString RelativeErrorText(const CQXOptimizerStdSpecs& record) {
  CString text = record.GetErrorRel().FormatText();
  // Example: a record showing "5%" sends "5". A text without the suffix, or an empty one, goes
  // unchanged.
  if (text.Right(1) == "%") text = text.Left(text.GetLength() - 1);
  return text;
}

// Weight goes as the record's plain text. The relative error goes through RelativeErrorText, and
// the limits, nominal, current and error go as formatted numbers.
const std::array kStdPushes = {
    StdPush{&COptSpecification::setProfileName, [](const CQXOptimizerStdSpecs& r) { return r.GetProfileName(); }},
    StdPush{&COptSpecification::setName, [](const CQXOptimizerStdSpecs& r) { return r.GetName(); }},
    StdPush{&COptSpecification::setSpecification,
            [](const CQXOptimizerStdSpecs& r) { return r.GetMin().FormatText(); }},
    StdPush{&COptSpecification::setSpecification2,
            [](const CQXOptimizerStdSpecs& r) { return r.GetMax().FormatText(); }},
    StdPush{&COptSpecification::setWeight, [](const CQXOptimizerStdSpecs& r) { return r.GetWeight(); }},
    StdPush{&COptSpecification::setNominal, [](const CQXOptimizerStdSpecs& r) { return r.GetNominal().FormatText(); }},
    StdPush{&COptSpecification::setCurrent, [](const CQXOptimizerStdSpecs& r) { return r.GetCurrent().FormatText(); }},
    StdPush{&COptSpecification::setError, [](const CQXOptimizerStdSpecs& r) { return r.GetError().FormatText(); }},
    StdPush{&COptSpecification::setErrorRel, RelativeErrorText},
    StdPush{&COptSpecification::setNotes, [](const CQXOptimizerStdSpecs& r) { return r.GetNotes(); }},
};

CString ToleranceFraction(const CQXOptimizerCurveFitSpecs& record) {
  const CZWDoubleEx& tolerance = record.GetTolerance();
  // An unset tolerance goes as empty text rather than as the scaled marker.
  if (tolerance.FormatText().IsEmpty()) return CString();
  // Per cent to fraction: a tolerance of 5 goes as 0.05, rebuilt with 14 digits.
  return CZWDoubleEx(tolerance.GetValue() / kPercent, kRecordDigits).FormatText();
}

// Here specification2 carries the tolerance fraction, where a standard specification keeps its
// max. No current value or relative error is sent for a curve fit.
const std::array kCurveFitPushes = {
    CurveFitPush{&COptSpecification::setProfileName,
                 [](const CQXOptimizerCurveFitSpecs& r) { return r.GetProfileName(); }},
    CurveFitPush{&COptSpecification::setName, [](const CQXOptimizerCurveFitSpecs& r) { return r.GetName(); }},
    CurveFitPush{&COptSpecification::setSpecification2, ToleranceFraction},
    CurveFitPush{&COptSpecification::setWeight, [](const CQXOptimizerCurveFitSpecs& r) { return r.GetWeight(); }},
    CurveFitPush{&COptSpecification::setMdpFileName,
                 [](const CQXOptimizerCurveFitSpecs& r) { return r.GetReferenceFile(); }},
    CurveFitPush{&COptSpecification::setColumnName,
                 [](const CQXOptimizerCurveFitSpecs& r) { return r.GetColumnName(); }},
    CurveFitPush{&COptSpecification::setError,
                 [](const CQXOptimizerCurveFitSpecs& r) { return r.GetError().FormatText(); }},
    CurveFitPush{&COptSpecification::setNotes, [](const CQXOptimizerCurveFitSpecs& r) { return r.GetNotes(); }},
};

const std::array kParamPushes = {
    ParamPush{&COptParameter::setRefDes, [](const CQXOptimizerParams& r) { return r.GetRefDes(); }},
    ParamPush{&COptParameter::setParamName, [](const CQXOptimizerParams& r) { return r.GetParamName(); }},
    ParamPush{&COptParameter::setMin, [](const CQXOptimizerParams& r) { return r.GetMin().FormatText(); }},
    ParamPush{&COptParameter::setMax, [](const CQXOptimizerParams& r) { return r.GetMax().FormatText(); }},
    ParamPush{&COptParameter::setParamVal, [](const CQXOptimizerParams& r) { return r.GetValue().FormatText(); }},
    ParamPush{&COptParameter::setCurrent, [](const CQXOptimizerParams& r) { return r.GetCurrent().FormatText(); }},
    ParamPush{&COptParameter::setDiscreteTableAlias,
              [](const CQXOptimizerParams& r) { return r.GetDiscreteTableAlias(); }},
    ParamPush{&COptParameter::setDiscreteTable, [](const CQXOptimizerParams& r) { return r.GetDiscreteTable(); }},
    ParamPush{&COptParameter::setNotes, [](const CQXOptimizerParams& r) { return r.GetNotes(); }},
};

// The state and graph flags and the severity, which both kinds of
// specification share.
void PullSpecCommon(const COptSpecification& object, CQXOptimizerSpecs& record) {
  // PullFlag starts from the record's current flag, so a flag the server does not set keeps the
  // record's value.
  PullFlag(object, &COptSpecification::state, record.GetState());
  PullFlag(object, &COptSpecification::graphState, record.GetGraphState());
  PullSeverity(object, record);
}

void PushSpecCommon(const CQXOptimizerSpecs& record, COptSpecification& object) {
  object.setState(record.GetState());
  object.setGraphState(record.GetGraphState());
  object.setSeverity(record.GetSeverity(false));
}

}  // namespace

CQXOptimizerStdSpecs StdSpecFromServer(const COptSpecification& object) {
  CQXOptimizerStdSpecs record;
  PullSpecCommon(object, record);
  PullFlag(object, &COptSpecification::isGoal, record.GetIsGoal());
  PullTexts(object, record, kStdPulls);
  std::string relative;
  // An empty relative error is skipped so the record never holds a bare "%"; otherwise "5" becomes
  // "5%".
  if (ReadServerText(object, &COptSpecification::errorRel, relative) && !relative.empty())
    record.SetErrorRel(relative + "%");
  return record;
}

CQXOptimizerCurveFitSpecs CurveFitSpecFromServer(const COptSpecification& object) {
  CQXOptimizerCurveFitSpecs record;
  PullSpecCommon(object, record);
  PullFlag(object, &COptSpecification::dynamic, record.GetDynamic());
  PullTexts(object, record, kCurveFitPulls);
  std::string fraction;
  // The server's fraction becomes a positive percentage: -0.05 and 0.05 both give 5. A text that
  // parses to the unset marker leaves the tolerance as it is.
  if (ReadServerText(object, &COptSpecification::specification2, fraction)) {
    const CZWDoubleEx tolerance(fraction.c_str(), kRecordDigits);
    if (tolerance.GetValue() != kUnset) {
      record.GetTolerance() = CZWDoubleEx(std::fabs(tolerance.GetValue()) * kPercent, kRecordDigits);
    }
  }
  // An error the server does not give has no relative error either, rather
  // than one of 0 %.
  const double error = record.GetError().GetValue();
  // The relative error is derived from the absolute error, not read from the server. Example: 0.02
  // gives "2.000000%", since %f prints six decimals.
  if (error != kUnset) record.SetErrorRel(FormatString("%f%%", error * kPercent));
  return record;
}

CQXOptimizerParams ParamFromServer(const COptParameter& object) {
  CQXOptimizerParams record;
  PullFlag(object, &COptParameter::state, record.GetState());
  PullFlag(object, &COptParameter::locked, record.GetLocked());
  PullTexts(object, record, kParamPulls);
  PullSeverity(object, record);
  return record;
}

CQXOptimizerErrors ErrorCurveFromServer(const COptErrors& object) {
  CQXOptimizerErrors record;
  std::string text;
  if (ReadServerText(object, &COptErrors::profName, text)) record.SetProfileName(text);
  if (ReadServerText(object, &COptErrors::name, text)) record.SetName(text);
  bool curveFit = false;
  // The statuses of these getters are not checked. curveFit starts false and errors starts empty,
  // so the result is an empty curve when the getters give nothing.
  object.isCurveFit(curveFit);
  record.SetIsCurveFit(curveFit);
  std::vector<double> errors;
  object.errors(errors);
  std::vector<double> runs(errors.size());
  // The x values are run indices: three errors plot at runs 0, 1 and 2.
  for (std::size_t run = 0; run < runs.size(); ++run) runs[run] = static_cast<double>(run);
  record.SetGraphPoints(std::move(runs), std::move(errors));
  return record;
}

std::unique_ptr<COptSpecification> StdSpecToServer(const CQXOptimizerStdSpecs& record) {
  auto object = std::make_unique<COptSpecification>();
  PushSpecCommon(record, *object);
  object->setIsGoal(record.GetIsGoal());
  PushTexts(record, *object, kStdPushes);
  return object;
}

std::unique_ptr<COptSpecification> CurveFitSpecToServer(const CQXOptimizerCurveFitSpecs& record) {
  auto object = std::make_unique<COptSpecification>();
  PushSpecCommon(record, *object);
  object->setDynamic(record.GetDynamic());
  // This flag tells a curve-fit specification from a standard one on the shared type;
  // StdSpecToServer never sets it.
  object->setIsCurveFit(true);
  PushTexts(record, *object, kCurveFitPushes);
  return object;
}

std::unique_ptr<COptParameter> ParamToServer(const CQXOptimizerParams& record) {
  auto object = std::make_unique<COptParameter>();
  object->setState(record.GetState());
  object->setLocked(record.GetLocked());
  PushTexts(record, *object, kParamPushes);
  object->setSeverity(record.GetSeverity(false));
  return object;
}

}  // namespace corvant::model::exchange
