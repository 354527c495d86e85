#pragma once
// A point of a plotted curve: the optimizer's error curves keep lists of
// them, and the graph views build them from value pairs.

#include "model/RecordAccessors.h"

class CQXGraphPoint {
 public:
  CQXGraphPoint() = default;
  CQXGraphPoint(double x, double y) : m_x(x), m_y(y) {}
  CQXGraphPoint(const CQXGraphPoint&) = default;
  CQXGraphPoint& operator=(const CQXGraphPoint&) = default;
  virtual ~CQXGraphPoint() = default;

  QX_VALUE(X, double, m_x)
  QX_VALUE(Y, double, m_y)

 private:
  double m_x = 1.0;
  double m_y = 1.0;
};
