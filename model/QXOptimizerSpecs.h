#pragma once
// The optimizer's specifications: the common part, the standard
// specification (a goal or a constraint on a measurement) and the curve-fit
// specification (a trace fitted to a column of a reference file).

#include "model/RecordAccessors.h"

class CQXOptimizerSpecs {
 public:
  CQXOptimizerSpecs();
  CQXOptimizerSpecs(const CQXOptimizerSpecs&) = default;
  CQXOptimizerSpecs& operator=(const CQXOptimizerSpecs&) = default;
  virtual ~CQXOptimizerSpecs() = default;

  QX_REF(State, bool, m_state)
  // Whether this goal's trace is shown in the error graph.
  QX_REF(GraphState, bool, m_graphState)
  QX_SEVERITY(m_severity)
  QX_TEXT(Notes, m_notes)
  QX_LOWER_TEXT(ProfileName, m_profileName)
  QX_NUMBER(Error, m_error)
  // The error in per cent, with the unit "%".
  QX_NUMBER(ErrorRel, m_errorRel)
  QX_TEXT(Weight, m_weight)

 private:
  bool m_state = true;
  bool m_graphState = true;
  int m_severity = corvant::model::kStatusOk;
  CString m_notes;
  CString m_profileName;
  CZWDoubleEx m_error = corvant::model::UnsetNumber();
  CZWDoubleEx m_errorRel = corvant::model::UnsetNumber();
  CString m_weight;
};

class CQXOptimizerStdSpecs : public CQXOptimizerSpecs {
 public:
  CQXOptimizerStdSpecs() = default;
  CQXOptimizerStdSpecs(const CQXOptimizerStdSpecs&) = default;
  CQXOptimizerStdSpecs& operator=(const CQXOptimizerStdSpecs&) = default;
  ~CQXOptimizerStdSpecs() override = default;

  // True for a goal, false for a constraint.
  QX_REF(IsGoal, bool, m_isGoal)
  QX_TEXT(Name, m_name)
  QX_NUMBER(Min, m_minimum)
  QX_NUMBER(Max, m_maximum)
  QX_NUMBER(Nominal, m_nominal)
  QX_NUMBER(Current, m_current)
  // The bounds as the exchange with the server names their standard-string setters.
  void SetMinStdString(std::string text) { SetMin(std::move(text)); }
  void SetMaxStdString(std::string text) { SetMax(std::move(text)); }

 private:
  bool m_isGoal = true;
  CString m_name;
  CZWDoubleEx m_minimum = corvant::model::UnsetNumber();
  CZWDoubleEx m_maximum = corvant::model::UnsetNumber();
  CZWDoubleEx m_nominal = corvant::model::UnsetNumber();
  CZWDoubleEx m_current = corvant::model::UnsetNumber();
};

class CQXOptimizerCurveFitSpecs : public CQXOptimizerSpecs {
 public:
  CQXOptimizerCurveFitSpecs() = default;
  CQXOptimizerCurveFitSpecs(const CQXOptimizerCurveFitSpecs&) = default;
  CQXOptimizerCurveFitSpecs& operator=(const CQXOptimizerCurveFitSpecs&) = default;
  ~CQXOptimizerCurveFitSpecs() override = default;

  // The column of the reference file that the trace is fitted to.
  QX_TEXT(ColumnName, m_columnName)
  QX_TEXT(ReferenceFile, m_referenceFile)
  // The simulated trace expression.
  QX_TEXT(Name, m_name)
  QX_REF(Dynamic, bool, m_dynamic)
  // The tolerance in per cent.
  QX_NUMBER(Tolerance, m_tolerance)

 private:
  CString m_columnName;
  CString m_referenceFile;
  CString m_name;
  bool m_dynamic = false;
  CZWDoubleEx m_tolerance = corvant::model::UnsetNumber();
};
