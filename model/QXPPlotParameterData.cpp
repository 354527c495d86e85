/*
 * Maps sweep types to and from names: a case-blind match sets the type to the matching name's
 * position, and the type selects a record string for display.
 */
#include "model/QXPPlotParameterData.h"

#include <array>

namespace {

// Position in this table is the stored type number, so "linear" in any case sets 1; an unmatched
// name leaves the type untouched.
constexpr std::array<const char*, 4> kSweepTypeNames = {"Discrete", "Linear", "LogarithmicDec", "LogarithmicOct"};
constexpr std::array<UINT, 4> kSweepTypeNameIds = {61475, 61476, 61478, 61480};

}  // namespace

CQXPPlotParameterData::CQXPPlotParameterData()
    : CQXBasePPlotData(0), m_notes(corvant::model::LoadRecordString(corvant::model::IDS_QX_OKAY)) {}

void CQXPPlotParameterData::SetSweepTypeFromName(const char* name) {
  for (std::size_t type = 0; type < kSweepTypeNames.size(); ++type) {
    if (corvant::model::EqualNoCase(name, kSweepTypeNames[type])) {
      m_sweepType = static_cast<std::int32_t>(type);
      return;
    }
  }
}

CString CQXPPlotParameterData::GetSweepTypeName() const {
  // A negative type or one of 4 or more would index past the table, so it yields an empty text.
  if (m_sweepType < 0 || static_cast<std::size_t>(m_sweepType) >= kSweepTypeNameIds.size()) return CString();
  return corvant::model::LoadRecordString(kSweepTypeNameIds[static_cast<std::size_t>(m_sweepType)]);
}
