#pragma once
// The settings of a sensitivity analysis: its data collection and the
// variation, in per cent, within the range the server allows.

#include "model/RecordAccessors.h"
#include "model/SimDataOptions.h"

class CQXSensitivitySettings {
 public:
  CQXSensitivitySettings() = default;
  CQXSensitivitySettings(const CQXSensitivitySettings&) = default;
  CQXSensitivitySettings& operator=(const CQXSensitivitySettings&) = default;
  virtual ~CQXSensitivitySettings() = default;

  QX_GET_REF(DataCollection, m_dataCollection)
  QX_TEXT_REF(Variation, m_variation)
  QX_REF(VariationMin, double, m_variationMin)
  QX_REF(VariationMax, double, m_variationMax)

 private:
  SimDataOptions m_dataCollection;
  CString m_variation;
  double m_variationMin = corvant::model::kRangeFloor;
  double m_variationMax = corvant::model::kRangeCeiling;
};
