#pragma once
// Maps the values of one axis to device pixels and back: the scale's minimum
// lands on the start pixel and its maximum length pixels further (a negative
// length runs upward, as a Y axis does). A logarithmic axis maps the
// logarithmic forms of the values (SRGLogForm). The bias is added before the
// result is truncated toward zero: 0.5 rounds to the nearest pixel, 0 cuts.

#include "platform/chart/Scale.h"

class SRGAxisMap {
 public:
  SRGAxisMap() = default;
  SRGAxisMap(const CScale& scale, bool logarithmic, int start, int length, double bias);

  // False when the scale has no extent: nothing can be placed on the axis.
  bool IsValid() const { return m_bValid; }
  // Values far beyond the axis are held at a billion pixels, so the result
  // always fits an int.
  int ToDevice(double value) const;
  // The value at a pixel (before truncation), in the axis's own units.
  double FromDevice(double pixel) const;

 private:
  double Form(double value) const;

  bool m_bValid = false;
  bool m_bLog = false;
  double m_dOrigin = 0.0;
  double m_dFactor = 0.0;  // pixels per unit of the (logarithmic) form
  int m_nStart = 0;
  double m_dBias = 0.0;
};
