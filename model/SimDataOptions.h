#pragma once
// The simulation data-collection options of one analysis: whether the data
// of every run is saved, and whether it is filtered to the chosen nodes.

#include <cstdint>

#include "model/RecordAccessors.h"

enum SimDataSaveMode : std::int32_t {
  SIMDATA_SAVE_ALL_RUNS = 0,
  SIMDATA_SAVE_NONE = 1,
};

class SimDataOptions {
 public:
  SimDataOptions() = default;
  SimDataOptions(const SimDataOptions&) = default;
  SimDataOptions& operator=(const SimDataOptions&) = default;
  virtual ~SimDataOptions() = default;

  QX_REF(SaveMode, std::int32_t, m_saveMode)
  QX_VALUE(FilterNodes, BYTE, m_filterNodes)

  // "Save None" in any case selects mode 1; every other text mode 0.
  void SetSaveModeText(const char* text);
  // "Save None" for mode 1, "Save All Runs" for any other mode.
  CString GetSaveModeText() const;

 private:
  std::int32_t m_saveMode = SIMDATA_SAVE_ALL_RUNS;
  BYTE m_filterNodes = 0;
};
