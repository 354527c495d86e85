/*
 * Stores an item's role as an index into kRoleNames. SetRoleFromName maps a name onto that index,
 * and RoleText maps it back. A constant instead shows the per-run value at its constant position.
 */
#include "model/QXBasePPlotData.h"

#include <array>

namespace {

// The order must match PPlotAxisRole, since a name's index is stored as the role.
constexpr std::array<const char*, 5> kRoleNames = {"X-Axis", "Y-Axis", "Constant", "Parameter", "Not Set"};

}  // namespace

CString CQXBasePPlotData::GetFullName() const { return m_group + "::" + m_name; }

void CQXBasePPlotData::ResetRole() {
  m_role = PPLOT_ROLE_NOT_SET;
  m_constantPosition = -1;
}

void CQXBasePPlotData::SetRoleFromName(const char* name) {
  for (std::size_t role = 0; role < kRoleNames.size(); ++role) {
    if (corvant::model::EqualNoCase(name, kRoleNames[role])) {
      m_role = static_cast<std::int32_t>(role);
      return;
    }
  }
}

CString CQXBasePPlotData::RoleText(const std::vector<CZWDoubleEx>* runValues) const {
  if (m_role == PPLOT_ROLE_CONSTANT) {
    const bool indexed =
        runValues && m_constantPosition >= 0 && static_cast<std::size_t>(m_constantPosition) < runValues->size();
    if (!indexed) return "Constant=???";
    return CString("Constant=") + (*runValues)[static_cast<std::size_t>(m_constantPosition)].FormatText();
  }
  // A role outside the table, for example one set through SetRole, gives empty text.
  if (m_role < 0 || static_cast<std::size_t>(m_role) >= kRoleNames.size()) return CString();
  return kRoleNames[static_cast<std::size_t>(m_role)];
}
