#pragma once
// The error curve of one optimizer specification over the run history: x is
// the run number counting from 0, y that goal's error in that run.

#include <vector>

#include "model/QXGraphPoint.h"
#include "model/RecordAccessors.h"

class CQXOptimizerErrors {
 public:
  CQXOptimizerErrors() = default;
  CQXOptimizerErrors(const CQXOptimizerErrors&) = default;
  CQXOptimizerErrors& operator=(const CQXOptimizerErrors&) = default;
  virtual ~CQXOptimizerErrors() = default;

  // Lower-cases the stored name first, so a name set without the setter is
  // normalised by the first read.
  CString GetProfileName();
  QX_SET_TEXT_WITH(ProfileName, m_profileName, ::corvant::model::AssignLowerText)
  QX_TEXT(Name, m_name)
  QX_VALUE(IsCurveFit, bool, m_isCurveFit)
  QX_GET_REF(Points, m_points)

  // One point (xs[i], ys[i]) per y value; the caller passes at least as many
  // x values as y values.
  void SetGraphPoints(std::vector<double> xs, std::vector<double> ys);

 private:
  CString m_profileName;
  CString m_name;
  bool m_isCurveFit = false;
  std::vector<CQXGraphPoint> m_points;
};
