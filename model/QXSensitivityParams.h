/*
 * Holds one design parameter's sensitivity record as plain fields, with accessors made by the
 * shared record macros.
 */
#pragma once
// One design parameter of a sensitivity analysis: its range, its value and
// the six results that tell how strongly it moves one measurement.

#include "model/RecordAccessors.h"

class CQXSensitivityParams {
 public:
  CQXSensitivityParams() = default;
  CQXSensitivityParams(const CQXSensitivityParams&) = default;
  CQXSensitivityParams& operator=(const CQXSensitivityParams&) = default;
  virtual ~CQXSensitivityParams() = default;

  // RefDes and ParamName read and write m_component and m_parameter.
  QX_TEXT(RefDes, m_component)
  QX_TEXT(ParamName, m_parameter)
  QX_NUMBER(Min, m_minimum)
  QX_NUMBER(Max, m_maximum)
  QX_NUMBER(Value, m_value)
  QX_NUMBER(AbsSens, m_absSens)
  QX_NUMBER(RelSens, m_relSens)
  QX_NUMBER(AbsSensLinearBar, m_absSensLinearBar)
  QX_NUMBER(AbsSensLogBar, m_absSensLogBar)
  QX_NUMBER(RelSensLinearBar, m_relSensLinearBar)
  QX_NUMBER(RelSensLogBar, m_relSensLogBar)

 private:
  CString m_component;
  CString m_parameter;
  // Every number starts as UnsetNumber, so its Get...Text accessor gives an empty text until a
  // value is set, and a default-built record holds no results.
  CZWDoubleEx m_minimum = corvant::model::UnsetNumber();
  CZWDoubleEx m_maximum = corvant::model::UnsetNumber();
  CZWDoubleEx m_value = corvant::model::UnsetNumber();
  CZWDoubleEx m_absSens = corvant::model::UnsetNumber();
  CZWDoubleEx m_relSens = corvant::model::UnsetNumber();
  CZWDoubleEx m_absSensLinearBar = corvant::model::UnsetNumber();
  CZWDoubleEx m_absSensLogBar = corvant::model::UnsetNumber();
  CZWDoubleEx m_relSensLinearBar = corvant::model::UnsetNumber();
  CZWDoubleEx m_relSensLogBar = corvant::model::UnsetNumber();
};
