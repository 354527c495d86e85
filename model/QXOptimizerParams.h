#pragma once
// A design parameter that the optimizer adjusts within its range, with the
// discrete table the Discrete engine picks its values from.

#include <cstdint>

#include "model/RecordAccessors.h"

class CQXOptimizerParams {
 public:
  CQXOptimizerParams();
  CQXOptimizerParams(const CQXOptimizerParams&) = default;
  CQXOptimizerParams& operator=(const CQXOptimizerParams&) = default;
  virtual ~CQXOptimizerParams() = default;

  QX_REF(State, bool, m_state)
  QX_REF(Locked, bool, m_locked)
  QX_SEVERITY(m_severity)
  QX_TEXT(Notes, m_notes)
  QX_TEXT(RefDes, m_component)
  QX_TEXT(ParamName, m_paramName)
  QX_NUMBER(Min, m_minimum)
  QX_NUMBER(Max, m_maximum)
  // The parameter's value in the design.
  QX_NUMBER(Value, m_value)
  QX_NUMBER(Current, m_current)
  QX_TEXT(DiscreteTableAlias, m_discreteTableAlias)
  QX_TEXT(DiscreteTable, m_discreteTable)
  // The part kind in the design's property map; -1 until it is looked up.
  QX_VALUE(PropertyKind, std::int32_t, m_propertyKind)

 private:
  bool m_state = true;
  bool m_locked = false;
  int m_severity = corvant::model::kStatusOk;
  CString m_notes;
  CString m_component;
  CString m_paramName;
  CZWDoubleEx m_minimum = corvant::model::UnsetNumber();
  CZWDoubleEx m_maximum = corvant::model::UnsetNumber();
  CZWDoubleEx m_value = corvant::model::UnsetNumber();
  CZWDoubleEx m_current = corvant::model::UnsetNumber();
  CString m_discreteTableAlias;
  CString m_discreteTable;
  std::int32_t m_propertyKind = -1;
};
