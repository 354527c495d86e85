#pragma once
// What the three views of the Monte Carlo window share: the hints they tell
// one another their changes with, the window's commands, and the questions
// they ask of the window they sit in (which tab is shown).
//
// The hints between the views, beside the manager's (ManagerMessages.h):
//   21 the graph moved its cursors (the manager holds their values)
//   22 a cursor limit of the current measurement was edited in the grid
//   23 the current measurement changed
//   24 the restricted calculation range was switched

#include "platform/mfc/String.h"

class CCorvantManager;
class CView;

namespace corvant::montecarlo {

enum MonteCarloHint : int {
  HintCursorsMoved = 21,
  HintLimitsEdited = 22,
  HintCurrentMeasurement = 23,
  HintRestrictedRange = 24,
};

// The commands of the Monte Carlo window and its panes.
constexpr UINT kNewMeasurementCommand = 32835;
constexpr UINT kImportMeasurementsCommand = 32836;
constexpr UINT kRestrictRangeCommand = 32842;
constexpr UINT kCloseWindowCommand = 32844;
constexpr UINT kGraphStyleCommand = 32864;
constexpr UINT kYUnitCommand = 32865;
constexpr UINT kTroubleshootCommand = 32869;
constexpr UINT kGraphDumpCommand = 32880;

// The tabs of the window's lower pane.
constexpr int kStatisticsTab = 0;
constexpr int kRawMeasTab = 1;

// The manager of the open profile; null while none is open.
CCorvantManager* Manager();
// Whether the view's Monte Carlo window shows that tab; false for a view
// outside such a window.
bool IsTabActive(const CView* view, int tab);
// Sends the hint to every view of the view's document.
void UpdateAllViews(CView* view, int hint);

// "profile::measurement".
CString FullName(const CString& profile, const CString& measurement);
// Names compared as the grids compare them: without case and blanks.
bool SameName(const CString& a, const CString& b);

}  // namespace corvant::montecarlo
