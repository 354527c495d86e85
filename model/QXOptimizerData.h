#pragma once
// The optimizer data of one profile: its standard and curve-fit
// specifications, its parameters and the error curves of its run history.

#include <vector>

#include "model/QXOptimizerErrors.h"
#include "model/QXOptimizerParams.h"
#include "model/QXOptimizerSpecs.h"
#include "model/RecordAccessors.h"

class CQXOptimizerData {
 public:
  CQXOptimizerData() = default;
  CQXOptimizerData(const CQXOptimizerData&) = default;
  CQXOptimizerData& operator=(const CQXOptimizerData&) = default;
  virtual ~CQXOptimizerData() = default;

  QX_GET_REF(StdSpecs, m_stdSpecs)
  QX_GET_REF(CurveFitSpecs, m_curveFitSpecs)
  QX_GET_REF(Params, m_params)
  QX_GET_REF(Errors, m_errors)

 private:
  std::vector<CQXOptimizerStdSpecs> m_stdSpecs;
  std::vector<CQXOptimizerCurveFitSpecs> m_curveFitSpecs;
  std::vector<CQXOptimizerParams> m_params;
  std::vector<CQXOptimizerErrors> m_errors;
};
