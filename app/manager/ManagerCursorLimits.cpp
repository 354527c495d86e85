// The Monte Carlo cursor limits the program fills from the runs. A run
// notes which limits it found filled that way, or still empty, and fills
// them anew from its own runs, so that a limit the user never set encloses
// the runs it is shown with, whatever their count; a limit the user set
// stays. While the run goes on, a limit filled from the runs so far may
// reach the server and come back with every later pull (the statistics
// grid hands its rows over whenever it loses the focus or closes): the
// note keeps it from standing at the end as though the user had set it.

#include "app/manager/CorvantManager.h"

void CCorvantManager::NoteFilledCursorLimits() {
  m_filledCursorLimits.clear();
  for (const CQXMonteCarloData& measurement : m_records.monteCarloData) {
    const bool minimum = measurement.GetMin().FormatText().IsEmpty() || measurement.IsCursorMinFilled();
    const bool maximum = measurement.GetMax().FormatText().IsEmpty() || measurement.IsCursorMaxFilled();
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
