#include "model/QXOptimizerErrors.h"

#include <algorithm>

CString CQXOptimizerErrors::GetProfileName() {
  m_profileName.MakeLower();
  return m_profileName;
}

void CQXOptimizerErrors::SetGraphPoints(std::vector<double> xs, std::vector<double> ys) {
  m_points.clear();
  // A short x list ends the curve rather than reading past its end.
  const std::size_t count = std::min(xs.size(), ys.size());
  m_points.reserve(count);
  for (std::size_t i = 0; i < count; ++i) m_points.emplace_back(xs[i], ys[i]);
}
