#pragma once
// A measurement of the parametric plot: a simulation profile and an
// expression, with the value the measurement took in every completed run.

#include <cstdint>
#include <vector>

#include "model/QXBasePPlotData.h"
#include "model/RecordAccessors.h"
#include "model/RecordValues.h"

class CQXPPlotMeasurementData : public CQXBasePPlotData {
 public:
  CQXPPlotMeasurementData();
  CQXPPlotMeasurementData(const CQXPPlotMeasurementData&) = default;
  CQXPPlotMeasurementData& operator=(const CQXPPlotMeasurementData&) = default;
  ~CQXPPlotMeasurementData() override = default;

  // 0 off; any other value on (1 as created).
  QX_GET_REF(State, m_state)
  QX_LOW_BYTE_SETTER(State, m_state)
  QX_TEXT(Notes, m_notes)
  // How grave the notes are: a stop or lost data warn, anything else that
  // is not "Okay" is an error.
  QX_SEVERITY(m_severity)
  QX_LOWER_TEXT(ProfileName, m_group)
  // The expression as the user wrote it; it is found without regard to case
  // and blanks, and its run values go under this spelling.
  QX_TEXT(Name, m_name)
  QX_GET_REF(RunValues, m_runValues)
  void SetRunValues(std::vector<CZWDoubleEx> values) { m_runValues = std::move(values); }

  // The largest and the smallest per-run value, the first on ties, the unset
  // value taking part like any other; the unset value when there is none.
  double GetMaxValue() const;
  double GetMinValue() const;

 private:
  std::int32_t m_state = 1;
  CString m_notes;
  int m_severity = corvant::model::kStatusOk;
  std::vector<CZWDoubleEx> m_runValues;
};
