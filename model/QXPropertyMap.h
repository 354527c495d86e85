#pragma once
// One design parameter (a component's property) of the design's property
// map, with the range and sweep the analyses chose for it.

#include <cstdint>

#include "model/RecordAccessors.h"

// Part kinds, shared by the property map, the optimizer parameters and the
// discrete tables.
enum QXPartKind : std::int32_t {
  QX_PART_RESISTOR = 0,
  QX_PART_CAPACITOR = 1,
  QX_PART_INDUCTOR = 2,
  QX_PART_OTHER = 3,
  QX_PART_PARAMETER = 4,
};

class CQXPropertyMap {
 public:
  CQXPropertyMap() = default;
  CQXPropertyMap(const CQXPropertyMap&) = default;
  CQXPropertyMap& operator=(const CQXPropertyMap&) = default;
  virtual ~CQXPropertyMap() = default;

  // 1 when the parametric plotter chose the entry as a sweep parameter.
  QX_VALUE(Selected, BYTE, m_selected)
  QX_TEXT(RefDes, m_component)
  QX_TEXT(ParamName, m_parameter)
  QX_NUMBER(Min, m_minimum)
  QX_NUMBER(Max, m_maximum)
  QX_NUMBER(Original, m_original)
  QX_VALUE(Kind, std::int32_t, m_kind)
  QX_TEXT(SweepTypeText, m_sweepType)
  QX_TEXT(SweepValuesText, m_sweepValues)

 private:
  BYTE m_selected = 0;
  CString m_component;
  CString m_parameter;
  CZWDoubleEx m_minimum = corvant::model::UnsetNumber();
  CZWDoubleEx m_maximum = corvant::model::UnsetNumber();
  CZWDoubleEx m_original = corvant::model::UnsetNumber();
  std::int32_t m_kind = QX_PART_OTHER;
  CString m_sweepType;
  CString m_sweepValues;
};

// The part kind of a part-type text ("Resistance", "Capacitance",
// "Inductance", "Other", any case); 4 for any other text.
int GetPartTypeIndex(const char* text);
