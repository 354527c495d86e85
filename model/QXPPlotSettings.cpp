/*
 * Grows all five item lists of a plot in one call, so one index reads the same item in every list.
 */
#include "model/QXPPlotSettings.h"

void CQXPPlotSettings::AddItem(const CString& name, bool isMeasurement, std::int32_t listPosition, std::int32_t role,
                               std::int32_t constantPosition) {
  m_itemNames.push_back(name);
  m_itemIsMeasurement.push_back(isMeasurement);
  m_itemListPositions.push_back(listPosition);
  m_itemRoles.push_back(role);
  m_itemConstantPositions.push_back(constantPosition);
}
