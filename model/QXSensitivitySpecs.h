#pragma once
// One measurement of a sensitivity analysis with its goals and, after a run,
// the results of every design parameter for it.

#include <vector>

#include "model/QXSensitivityParams.h"
#include "model/RecordAccessors.h"

class CQXSensitivitySpecs {
 public:
  CQXSensitivitySpecs();
  CQXSensitivitySpecs(const CQXSensitivitySpecs&) = default;
  CQXSensitivitySpecs& operator=(const CQXSensitivitySpecs&) = default;
  virtual ~CQXSensitivitySpecs() = default;

  QX_REF(State, BYTE, m_state)
  QX_SEVERITY(m_severity)
  QX_TEXT(Notes, m_notes)
  // Set when the result list holds the results of the last run.
  QX_VALUE(HasResults, BYTE, m_hasResults)
  QX_LOWER_TEXT(ProfileName, m_profileName)
  QX_TEXT(Name, m_name)
  QX_NUMBER(Nominal, m_nominal)
  QX_NUMBER(Min, m_minimum)
  QX_NUMBER(Max, m_maximum)
  QX_GET_REF(Results, m_results)

 private:
  BYTE m_state = 1;
  int m_severity = corvant::model::kStatusOk;
  CString m_notes;
  BYTE m_hasResults = 1;
  CString m_profileName;
  CString m_name;
  CZWDoubleEx m_nominal = corvant::model::UnsetNumber();
  CZWDoubleEx m_minimum = corvant::model::UnsetNumber();
  CZWDoubleEx m_maximum = corvant::model::UnsetNumber();
  std::vector<CQXSensitivityParams> m_results;
};
