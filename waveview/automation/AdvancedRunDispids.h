#pragma once
// The members of the viewer's advanced-run object by dispatch id: the viewer
// serves them and the program calls them, so both read them from here.

#include "platform/com/types/Dispatch.h"

namespace corvant::waveview {

enum AdvancedRunDispid : DISPID {
  kOpenTroubleshoot = 3,
  kDisconnect = 4,
  kShowTraces = 5,
  kShowPlot = 6,
  kLastProblem = 7,
  kRunEnded = 8,
};

}  // namespace corvant::waveview
