/*
 * Maps the save mode to and from its string-table text. Any text that is not the Save None text,
 * compared without case, selects all runs.
 */
#include "model/SimDataOptions.h"

namespace {
constexpr UINT IDS_SAVE_ALL_RUNS = 3897;
constexpr UINT IDS_SAVE_NONE = 3898;
}  // namespace

void SimDataOptions::SetSaveModeText(const char* text) {
  const bool none = corvant::model::EqualNoCase(text, corvant::model::LoadRecordString(IDS_SAVE_NONE));
  m_saveMode = none ? SIMDATA_SAVE_NONE : SIMDATA_SAVE_ALL_RUNS;
}

CString SimDataOptions::GetSaveModeText() const {
  return corvant::model::LoadRecordString(m_saveMode == SIMDATA_SAVE_NONE ? IDS_SAVE_NONE : IDS_SAVE_ALL_RUNS);
}
