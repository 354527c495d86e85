// The Monte Carlo cursor limits the program fills from the runs. A run
// notes which limits it found filled that way and fills them anew from its
// own runs, so that a limit the user never set encloses the runs it is
// shown with, whatever their count; a limit the user set stays.

#include "app/manager/CorvantManager.h"

void CCorvantManager::NoteFilledCursorLimits() {
  m_filledCursorLimits.clear();
  for (const CQXMonteCarloData& measurement : m_records.monteCarloData) {
    const bool minimum = measurement.IsCursorMinFilled();
    const bool maximum = measurement.IsCursorMaxFilled();
    if (minimum || maximum) m_filledCursorLimits.push_back({measurement.GetFullName(), minimum, maximum});
  }
}

void CCorvantManager::ClearFilledCursorLimits() {
  for (const FilledCursorLimits& filled : m_filledCursorLimits) {
    const int index = FindMonteCarloSpec(filled.name);
    if (index < 0) continue;
    CQXMonteCarloData& measurement = m_records.monteCarloData[static_cast<std::size_t>(index)];
    if (filled.minimum) measurement.SetMin("");
    if (filled.maximum) measurement.SetMax("");
  }
}
