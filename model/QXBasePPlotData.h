#pragma once
// The common part of a parametric-plot item, a swept parameter or a
// measurement: its group and name (component and parameter, or simulation
// profile and expression), its role in the plot shown, and the sort
// information exchanged with the analysis server. Items are found by their
// full name, "group::name", without regard to case.

#include <cstdint>
#include <vector>

#include "model/RecordAccessors.h"

// The role of an item in a plot.
enum PPlotAxisRole : std::int32_t {
  PPLOT_ROLE_X_AXIS = 0,
  PPLOT_ROLE_Y_AXIS = 1,
  PPLOT_ROLE_CONSTANT = 2,
  PPLOT_ROLE_PARAMETER = 3,
  PPLOT_ROLE_NOT_SET = 4,
};

class CQXBasePPlotData {
 public:
  CQXBasePPlotData() = default;
  CQXBasePPlotData(const CQXBasePPlotData&) = default;
  CQXBasePPlotData& operator=(const CQXBasePPlotData&) = default;
  virtual ~CQXBasePPlotData() = default;

  // Group, "::", name.
  CString GetFullName() const;
  QX_GET_TEXT(Group, m_group)
  QX_VALUE(Role, std::int32_t, m_role)
  QX_VALUE(IsMeasurement, std::int32_t, m_isMeasurement)
  QX_LOW_BYTE(SortLock, m_sortLock)
  QX_VALUE(SortIndex, std::int32_t, m_sortIndex)
  // For a parameter held constant in a plot: the index of its per-run value
  // at which it is held; -1 when none.
  QX_VALUE(ConstantPosition, std::int32_t, m_constantPosition)

  // Role "Not Set", no constant position.
  void ResetRole();
  // "X-Axis", "Y-Axis", "Constant", "Parameter" or "Not Set", in any case;
  // any other text leaves the role as it is.
  void SetRoleFromName(const char* name);
  // The role's display text; a constant shows as "Constant=???" here (a
  // parameter shows its constant value, see CQXPPlotParameterData).
  CString GetRoleText() const { return RoleText(nullptr); }

 protected:
  explicit CQXBasePPlotData(std::int32_t isMeasurement) : m_isMeasurement(isMeasurement) {}
  // With runValues, a constant shows the engineering text of the value at
  // the constant position ("Constant=???" when the position indexes none).
  CString RoleText(const std::vector<CZWDoubleEx>* runValues) const;

  CString m_group;
  CString m_name;

 private:
  std::int32_t m_role = PPLOT_ROLE_NOT_SET;
  std::int32_t m_isMeasurement = 0;
  std::int32_t m_sortLock = 0;
  std::int32_t m_sortIndex = -1;
  std::int32_t m_constantPosition = -1;
};
