/*
 * Builds a measurement record whose notes start as the Okay record string, and finds the extremes
 * of its per-run values.
 */
#include "model/QXPPlotMeasurementData.h"

#include <algorithm>
#include <cfloat>

namespace {

// Compares by GetValue alone, so no other state of a CZWDoubleEx affects the order.
bool ValueLess(const CZWDoubleEx& a, const CZWDoubleEx& b) { return a.GetValue() < b.GetValue(); }

}  // namespace

CQXPPlotMeasurementData::CQXPPlotMeasurementData()
    : CQXBasePPlotData(1), m_notes(corvant::model::LoadRecordString(corvant::model::IDS_QX_OKAY)) {}

double CQXPPlotMeasurementData::GetMaxValue() const {
  const auto largest = std::max_element(m_runValues.cbegin(), m_runValues.cend(), ValueLess);
  // An empty list yields FLT_MIN, the smallest positive float, widened to double; the same holds
  // for the minimum below.
  return largest == m_runValues.cend() ? static_cast<double>(FLT_MIN) : largest->GetValue();
}

double CQXPPlotMeasurementData::GetMinValue() const {
  const auto smallest = std::min_element(m_runValues.cbegin(), m_runValues.cend(), ValueLess);
  return smallest == m_runValues.cend() ? static_cast<double>(FLT_MIN) : smallest->GetValue();
}
