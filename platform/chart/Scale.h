#pragma once
// A scale: the stretch of values an axis shows, from its minimum to its
// maximum. A scale whose ends are equal has no extent; a display takes such a
// zoom scale or range as "not set".

class CScale {
 public:
  CScale() = default;
  CScale(double minimum, double maximum) : m_dMin(minimum), m_dMax(maximum) {}

  // The scale spanning both values, the smaller one first.
  static CScale total(double a, double b);

  double GetMin() const { return m_dMin; }
  double GetMax() const { return m_dMax; }
  void Set(double minimum, double maximum) { m_dMin = minimum, m_dMax = maximum; }
  double Range() const { return m_dMax - m_dMin; }
  bool IsEmpty() const { return m_dMin == m_dMax; }
  bool operator==(const CScale&) const = default;

 private:
  double m_dMin = 0.0;
  double m_dMax = 0.0;
};
