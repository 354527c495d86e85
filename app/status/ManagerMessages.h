#pragma once
// The registered window messages that reach the analysis manager's hidden
// window, and the view-update hints the manager sends to the views of the
// open profile.

#include "platform/win32/WinDef.h"

// wParam severity 1..6, lParam a heap copy of a text (std::string) or 0.
extern const UINT WM_TEVRA_QX_OUTPUT_MSG;
// lParam an analysis status code to report.
extern const UINT WM_TEVRA_QX_FILTER_OUTPUT_MSG;
// wParam a status code, lParam its value.
extern const UINT WM_TEVRA_QX_OPTIMIZER_MSG;
extern const UINT WM_TEVRA_QX_SENSITIVITY_MSG;
extern const UINT WM_TEVRA_QX_MONTE_CARLO_MSG;
extern const UINT WM_TEVRA_QX_PPLOT_MSG;
// wParam 0 finished, 1 failed, 2 started, 3 the check's thread has ended.
extern const UINT WM_TEVRA_QX_SMOKE_MSG;

enum SmokeMessageKind : int {
  SmokeFinished = 0,
  SmokeFailed = 1,
  SmokeStarted = 2,
  SmokeChecked = 3,
};

// The hints, as CCorvantDoc::UpdateAllViewsHint passes them to the views.
enum ViewHint : int {
  HintOptimizerStarted = 1,
  HintOptimizerComplete = 2,
  HintOptimizerRunPoint = 3,
  HintOptimizerRefresh = 4,
  HintOptimizerHistoryCleared = 5,
  HintOptimizerResume = 7,
  HintOptimizerDump = 8,
  HintSmokeStarted = 9,
  HintSmokeEnded = 10,
  HintSmokeFinished = 11,
  HintSensitivityComplete = 12,
  HintSensitivityStarted = 14,
  HintSensitivityDump = 15,
  HintMonteCarloStarted = 16,
  HintMonteCarloProgress = 17,
  HintMonteCarloResults = 18,
  HintMonteCarloStatistics = 20,
  HintMonteCarloDump = 25,
  HintPPlotStarted = 26,
  HintPPlotProgress = 27,
  HintPPlotComplete = 28,
  HintPPlotDump = 35,
  HintStoreGrids = 41,
  HintSettingsSheetClosed = 42,
  HintEngineChanged = 43,
  HintProfilesReplaced = 44,
  // The sweep was refused before it ran: the parameters' notes say why.
  HintPPlotParametersRefused = 45,
  // Results were found without the data files they name (a save said so):
  // the rows that show whether their results have their data fill again.
  HintRunDataChanged = 46,
};
