#pragma once
// A swept parameter of the parametric plot: its sweep level and type, the
// points that define its sweep, and the value it took in every completed run.

#include <cstdint>
#include <vector>

#include "model/PPlotSweepText.h"
#include "model/QXBasePPlotData.h"
#include "model/RecordAccessors.h"

class CQXPPlotParameterData : public CQXBasePPlotData {
 public:
  CQXPPlotParameterData();
  CQXPPlotParameterData(const CQXPPlotParameterData&) = default;
  CQXPPlotParameterData& operator=(const CQXPPlotParameterData&) = default;
  ~CQXPPlotParameterData() override = default;

  // 0 off; any other value on (1 as created).
  QX_GET_REF(State, m_state)
  QX_LOW_BYTE_SETTER(State, m_state)
  // "Okay" while the server finds the parameter valid.
  QX_TEXT(Notes, m_notes)
  // The part and its parameter as the user or the design spells them ("R1"):
  // they go back to the profile so, and are found without case.
  QX_TEXT(RefDes, m_group)
  QX_TEXT(ParamName, m_name)
  // The sweep level: "outer", or "inner<n>" for the nested sweeps.
  QX_LOWER_TEXT(SweepVariable, m_sweepLevel)
  QX_VALUE(SweepType, std::int32_t, m_sweepType)
  QX_GET_REF(Points, m_points)
  QX_GET_REF(RunValues, m_runValues)
  void SetPoints(std::vector<CZWDoubleEx> points) { m_points = std::move(points); }
  template <class Iterator>
  void AssignPoints(Iterator first, Iterator last) {
    m_points.assign(first, last);
  }
  void SetRunValues(std::vector<CZWDoubleEx> values) { m_runValues = std::move(values); }

  // "Discrete", "Linear", "LogarithmicDec" or "LogarithmicOct" in any case;
  // other text leaves the type as it is.
  void SetSweepTypeFromName(const char* name);
  // The type's display name; empty for an unknown type.
  CString GetSweepTypeName() const;

  CString GetSweepDescription() const { return corvant::model::FormatSweepDescription(m_sweepType, m_points); }
  CString GetPointsText() const { return corvant::model::FormatSweepPoints(m_sweepType, m_points); }
  // Replaces the points by those the description gives for the current type.
  void ParseSweepDescription(const char* text) { m_points = corvant::model::ParseSweepDescription(m_sweepType, text); }

  // As the common part's, a constant showing the value it is held at.
  CString GetRoleText() const { return RoleText(&m_runValues); }

 private:
  std::int32_t m_state = 1;
  CString m_notes;
  CString m_sweepLevel = "Inner1";
  std::int32_t m_sweepType = PPLOT_SWEEP_LINEAR;
  std::vector<CZWDoubleEx> m_points;
  std::vector<CZWDoubleEx> m_runValues;
};
