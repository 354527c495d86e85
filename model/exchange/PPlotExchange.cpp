/*
 * Converts the parametric plotter's parameters and measurements between the records and the
 * server's objects. Text fields travel through tables that pair each server getter or setter with
 * a record accessor, and these tables are handed to PullTexts and PushTexts. Numbers (state, sort
 * lock and index, sweep type, severity, flags) are copied one by one, and several of the pulled
 * ones only when the server answers 0. On the way in, a parameter's points are parsed from
 * comma-separated text. On the way out, HeldPoints can swap the record's point text for the
 * server's own when both read as the same values.
 */
#include "model/exchange/PPlotExchange.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "model/exchange/ExchangeFields.h"

namespace corvant::model::exchange {

namespace {

using ParameterPull = PulledText<CPplotParameter, CQXPPlotParameterData>;
using MeasurementPull = PulledText<CPplotSpecification, CQXPPlotMeasurementData>;
using ParameterPush = PushedText<CPplotParameter, CQXPPlotParameterData>;
using MeasurementPush = PushedText<CPplotSpecification, CQXPPlotMeasurementData>;

// The is-measurement flag of a trace expression.
constexpr std::int32_t kTraceItem = 2;

// Points are not among these texts: PPlotParameterFromServer parses them separately.
const std::array kParameterPulls = {
    ParameterPull{&CPplotParameter::notes, &CQXPPlotParameterData::SetNotes},
    ParameterPull{&CPplotParameter::refDes, &CQXPPlotParameterData::SetRefDes},
    ParameterPull{&CPplotParameter::paramName, &CQXPPlotParameterData::SetParamName},
    ParameterPull{&CPplotParameter::sweepVariable, &CQXPPlotParameterData::SetSweepVariable},
};

const std::array kMeasurementPulls = {
    MeasurementPull{&CPplotSpecification::profileName, &CQXPPlotMeasurementData::SetProfileName},
    MeasurementPull{&CPplotSpecification::name, &CQXPPlotMeasurementData::SetName},
    MeasurementPull{&CPplotSpecification::notes, &CQXPPlotMeasurementData::SetNotes},
};

// setPoints here sends the record's own point text; PPlotParameterToServer may set the points
// again afterwards from a held list.
const std::array kParameterPushes = {
    ParameterPush{&CPplotParameter::setNotes, [](const CQXPPlotParameterData& r) { return r.GetNotes(); }},
    ParameterPush{&CPplotParameter::setRefDes, [](const CQXPPlotParameterData& r) { return r.GetRefDes(); }},
    ParameterPush{&CPplotParameter::setParamName, [](const CQXPPlotParameterData& r) { return r.GetParamName(); }},
    ParameterPush{&CPplotParameter::setSweepVariable,
                  [](const CQXPPlotParameterData& r) { return r.GetSweepVariable(); }},
    ParameterPush{&CPplotParameter::setPoints, [](const CQXPPlotParameterData& r) { return r.GetPointsText(); }},
};

const std::array kMeasurementPushes = {
    MeasurementPush{&CPplotSpecification::setProfileName,
                    [](const CQXPPlotMeasurementData& r) { return r.GetProfileName(); }},
    MeasurementPush{&CPplotSpecification::setName, [](const CQXPPlotMeasurementData& r) { return r.GetName(); }},
    MeasurementPush{&CPplotSpecification::setNotes, [](const CQXPPlotMeasurementData& r) { return r.GetNotes(); }},
};

// The server's sort information into the common part of an item.
template <class Object>
void PullSortInformation(const Object& object, CQXBasePPlotData& record) {
  bool locked = false;
  // The status is not checked. locked starts false, and the record gets 1 or 0.
  object.sortLock(locked);
  record.SetSortLock(locked ? 1 : 0);
  int index = -1;
  // When the read fails, the record keeps its existing sort index.
  if (object.sortIndex(index) == 0) record.SetSortIndex(index);
}

template <class Object>
void PushSortInformation(const CQXBasePPlotData& record, Object& object) {
  // Any nonzero lock in the record goes as true.
  object.setSortLock(record.GetSortLock() != 0);
  object.setSortIndex(record.GetSortIndex());
}

std::vector<CZWDoubleEx> PointsFromServer(const std::string& text) {
  std::vector<CZWDoubleEx> points;
  bool anyValue = false;
  // The bound is <=, so an empty text or a trailing comma still yields one empty field. For
  // example, "1,,3" gives the fields "1", "" and "3", and "" gives a single empty field.
  for (std::size_t start = 0; start <= text.size();) {
    // With no further comma, find answers npos. The min clamps it to the size, so the last field
    // runs to the end, and start then passes the size, which ends the loop.
    const std::size_t comma = std::min(text.find(',', start), text.size());
    CString field(text.substr(start, comma - start).c_str());
    start = comma + 1;
    field.Trim();
    anyValue = anyValue || !field.IsEmpty();
    // A number beyond a double's range is no more a value than a word is,
    // and a gap in a list ("5k,,10k") is a value lost, which the run refuses:
    // the window shows it unread in its place rather than sweep the others.
    const CZWDoubleEx point(field, kRecordDigits);
    points.push_back(!field.IsEmpty() && std::isfinite(point.GetValue()) ? point : UnsetNumber());
  }
  // A list of gaps alone holds no values.
  if (!anyValue) points.clear();
  return points;
}

bool SameValues(const std::vector<CZWDoubleEx>& a, const std::vector<CZWDoubleEx>& b) {
  // Given both ends, std::equal makes lists of different lengths unequal; values are compared with
  // ==.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const CZWDoubleEx& x, const CZWDoubleEx& y) { return x.GetValue() == y.GetValue(); });
}

// The point list the server holds for the record's parameter, when it still
// reads as the record's points under the record's sweep type, or whatever
// the record holds under a type the program has no description for (and so
// cannot have edited).
std::optional<std::string> HeldPoints(const CQXPPlotParameterData& record, const std::vector<CPplotParameter*>& held) {
  // The name is matched against the server's group::name without regard to case. The first held
  // parameter that passes every test decides the result.
  const std::string fullName = (record.GetRefDes() + "::" + record.GetParamName()).str();
  for (const CPplotParameter* object : held) {
    int sweepType = 0;
    std::string points;
    // A null entry, another name, another sweep type, or a sweep type or point text the server
    // will not give: each moves on to the next held parameter.
    if (object == nullptr || !EqualNoCase(ServerFullName(*object).c_str(), fullName.c_str()) ||
        object->sweepType(sweepType) != 0 || sweepType != record.GetSweepType() ||
        !ReadServerText(*object, &CPplotParameter::points, points)) {
      continue;
    }
    // Types from PPLOT_SWEEP_DISCRETE to PPLOT_SWEEP_LOG_OCT are compared value by value. Any
    // other type returns the server's text unchecked.
    const bool knownType = sweepType >= PPLOT_SWEEP_DISCRETE && sweepType <= PPLOT_SWEEP_LOG_OCT;
    if (!knownType || SameValues(PointsFromServer(points), record.GetPoints())) return points;
  }
  return std::nullopt;
}

}  // namespace

CQXPPlotParameterData PPlotParameterFromServer(const CPplotParameter& object) {
  CQXPPlotParameterData record;
  PullTexts(object, record, kParameterPulls);
  int state = 0;
  // Each number is taken only when its getter answers 0; otherwise the record's default stays.
  if (object.state(state) == 0) record.GetState() = state;
  PullSortInformation(object, record);
  int sweepType = 0;
  if (object.sweepType(sweepType) == 0) record.SetSweepType(sweepType);
  std::string points;
  // A point text made only of gaps sets an empty point list.
  if (ReadServerText(object, &CPplotParameter::points, points)) record.SetPoints(PointsFromServer(points));
  return record;
}

CQXPPlotMeasurementData PPlotMeasurementFromServer(const CPplotSpecification& object) {
  CQXPPlotMeasurementData record;
  int state = 0;
  if (object.state(state) == 0) record.GetState() = state;
  PullTexts(object, record, kMeasurementPulls);
  PullSeverity(object, record);
  PullSortInformation(object, record);
  bool isMeasurement = true;
  object.isMeasurement(isMeasurement);
  // The status of isMeasurement is not checked, and the flag starts true. A false flag gives
  // kTraceItem (2) rather than 0.
  record.SetIsMeasurement(isMeasurement ? 1 : kTraceItem);
  return record;
}

std::string ServerFullName(const CPplotParameter& object) {
  std::string group;
  std::string name;
  // The getters' statuses are not checked; the name is built from whatever they leave in group and
  // name.
  object.refDes(group);
  object.paramName(name);
  return group + "::" + name;
}

std::string ServerFullName(const CPplotSpecification& object) {
  std::string group;
  std::string name;
  object.profileName(group);
  object.name(name);
  return group + "::" + name;
}

std::vector<CZWDoubleEx> RunValuesFromServer(const std::vector<double>& values) {
  std::vector<CZWDoubleEx> numbers;
  numbers.reserve(values.size());
  for (double value : values) numbers.emplace_back(value, kRecordDigits);
  return numbers;
}

std::unique_ptr<CPplotParameter> PPlotParameterToServer(const CQXPPlotParameterData& record,
                                                        const std::vector<CPplotParameter*>& held) {
  auto object = std::make_unique<CPplotParameter>();
  object->setState(record.GetState());
  PushTexts(record, *object, kParameterPushes);
  // This runs after PushTexts, so a held point list replaces the record's point text. When nothing
  // matches, or held is empty, the record's text stands.
  if (std::optional<std::string> points = HeldPoints(record, held)) object->setPoints(points->c_str());
  // Valid only when the notes equal the loaded IDS_QX_OKAY string, ignoring case.
  object->setIsValid(EqualNoCase(record.GetNotes(), LoadRecordString(IDS_QX_OKAY)));
  object->setSweepType(record.GetSweepType());
  PushSortInformation(record, *object);
  return object;
}

std::unique_ptr<CPplotSpecification> PPlotMeasurementToServer(const CQXPPlotMeasurementData& record) {
  auto object = std::make_unique<CPplotSpecification>();
  object->setState(record.GetState());
  PushTexts(record, *object, kMeasurementPushes);
  object->setSeverity(record.GetSeverity(false));
  PushSortInformation(record, *object);
  // Only flag 1 sends true. A trace item (2), or any other value, sends false, which
  // PPlotMeasurementFromServer reads back as 2.
  object->setIsMeasurement(record.GetIsMeasurement() == 1);
  return object;
}

bool NeedsSweepPreparation(const CQXPPlotParameterData& record) {
  // A parameter with state 0 never needs preparation, whatever its run values.
  return record.GetState() != 0 && record.GetRunValues().empty();
}

}  // namespace corvant::model::exchange
