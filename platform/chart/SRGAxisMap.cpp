/*
 * Builds a linear or logarithmic mapping from a scale to pixels and converts both ways. When the
 * scale has no finite extent, it falls back to the start pixel or to the scale's minimum.
 */
#include "platform/chart/SRGAxisMap.h"

#include <algorithm>
#include <cmath>

#include "platform/chart/ChartKinds.h"

namespace {
constexpr double kPixelLimit = 1e9;
}

SRGAxisMap::SRGAxisMap(const CScale& scale, bool logarithmic, int start, int length, double bias)
    : m_bLog(logarithmic), m_nStart(start), m_dBias(bias) {
  m_dOrigin = Form(scale.GetMin());
  const double range = Form(scale.GetMax()) - m_dOrigin;
  // A zero, infinite or NaN span leaves the map invalid and m_dFactor at 0.
  m_bValid = range != 0.0 && std::isfinite(range) && std::isfinite(m_dOrigin);
  if (m_bValid) m_dFactor = length / range;
}

double SRGAxisMap::Form(double value) const { return m_bLog ? SRGLogForm(value) : value; }

int SRGAxisMap::ToDevice(double value) const {
  if (!m_bValid) return m_nStart;
  // Example: scale 0 to 10, start 100, length -200 and bias 0.5 give a factor of -20, so value 5
  // gives 100 - 100 + 0.5 = 0.5, truncated to 0.
  const double pixel = m_nStart + (Form(value) - m_dOrigin) * m_dFactor + m_dBias;
  if (std::isnan(pixel)) return m_nStart;
  return static_cast<int>(std::clamp(pixel, -kPixelLimit, kPixelLimit));
}

double SRGAxisMap::FromDevice(double pixel) const {
  // Without a factor, every pixel reads as the scale's minimum, or 10 to that power on a
  // logarithmic axis.
  if (!m_bValid || m_dFactor == 0.0) return m_bLog ? std::pow(10.0, m_dOrigin) : m_dOrigin;
  const double form = m_dOrigin + (pixel - m_nStart) / m_dFactor;
  return m_bLog ? std::pow(10.0, form) : form;
}
