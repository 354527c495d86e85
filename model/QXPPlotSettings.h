#pragma once
// One plot definition of the parametric plotter: its name, the simulation
// profile of its measurements, whether it shows traces over time or
// frequency, and its items. Entry i of the five item lists describes item i.

#include <cstdint>
#include <vector>

#include "model/QXBasePPlotData.h"
#include "model/RecordAccessors.h"

enum PPlotStatus : std::int32_t {
  PPLOT_STATUS_VALID = 0,
  // The plot's simulation profile is not among the profile's.
  PPLOT_STATUS_PROFILE_MISSING = 1,
  // An item of the plot is missing or has no values.
  PPLOT_STATUS_STALE = 2,
};

class CQXPPlotSettings {
 public:
  CQXPPlotSettings() = default;
  CQXPPlotSettings(const CQXPPlotSettings&) = default;
  CQXPPlotSettings& operator=(const CQXPPlotSettings&) = default;
  virtual ~CQXPPlotSettings() = default;

  QX_VALUE(Status, std::int32_t, m_status)
  QX_TEXT(Name, m_name)
  QX_TEXT(ProfileName, m_profileName)
  QX_VALUE(ProfileKind, std::int32_t, m_profileKind)
  // 1 when the X axis is "Time" or "Frequency" (traces), 0 when it is a
  // swept parameter (measurement values against it).
  QX_VALUE(TraceMode, std::int32_t, m_traceMode)
  // Full names of the items, or a bare X-axis text ("Time", "Frequency").
  QX_GET_REF(ItemNames, m_itemNames)
  // An X-axis text item counts as a measurement.
  QX_GET_REF(ItemIsMeasurement, m_itemIsMeasurement)
  // Index into the parameter or measurement list; -1 for an X-axis text.
  QX_GET_REF(ItemListPositions, m_itemListPositions)
  QX_GET_REF(ItemRoles, m_itemRoles)
  // A parameter's constant position; -1 for other items.
  QX_GET_REF(ItemConstantPositions, m_itemConstantPositions)
  void SetItemNames(std::vector<CString> names) { m_itemNames = std::move(names); }
  void SetItemRoles(std::vector<std::int32_t> roles) { m_itemRoles = std::move(roles); }

  // Appends one item to all five lists at once, so they stay parallel.
  void AddItem(const CString& name, bool isMeasurement, std::int32_t listPosition, std::int32_t role,
               std::int32_t constantPosition);

 private:
  std::int32_t m_status = PPLOT_STATUS_VALID;
  CString m_name = "Current Plot";
  CString m_profileName;
  std::int32_t m_profileKind = 0;
  std::int32_t m_traceMode = 0;
  std::vector<CString> m_itemNames;
  std::vector<bool> m_itemIsMeasurement;
  std::vector<std::int32_t> m_itemListPositions;
  std::vector<std::int32_t> m_itemRoles;
  std::vector<std::int32_t> m_itemConstantPositions;
};
