#pragma once
// What the panes of the optimizer window share: the hint they tell one
// another a new run was chosen with, the window's commands and tabs, the
// names of the error graph's traces, the run suffix of the grids' titles and
// the weight rule of the goal grids.
//
// The hint between the views, beside the manager's (ManagerMessages.h):
//   6 the error graph chose another run to show (the manager holds it)

#include <optional>

#include "platform/mfc/String.h"

class CCorvantManager;
class CView;

namespace corvant::optimizer {

enum OptimizerHint : int {
  HintRunSelected = 6,
};

// The commands of the optimizer window and its panes.
constexpr UINT kCopyHistoryCommand = 32792;
constexpr UINT kClearHistoryCommand = 32793;
constexpr UINT kNewMeasurementCommand = 32828;
constexpr UINT kImportMeasurementsCommand = 32829;
constexpr UINT kImportParametersCommand = 32830;
constexpr UINT kFindInDesignCommand = 32831;
constexpr UINT kLegacyImportCommand = 32837;
constexpr UINT kCloseWindowCommand = 32844;
constexpr UINT kTroubleshootCommand = 32868;
constexpr UINT kViewRunCommand = 32879;

// The popups of menu 260 the panes show.
constexpr UINT kContextMenus = 260;
constexpr int kSpecificationsPopup = 1;
constexpr int kParametersPopup = 2;
constexpr int kGraphPopup = 6;
constexpr int kCurveFitPopup = 8;

// The tabs of the window's lower pane.
constexpr int kStandardTab = 0;
constexpr int kCurveFitTab = 1;

// "Historical Data (Read Only)...": the instructions row of a past run.
constexpr UINT kHistoricalInstructionsId = 3744;

// The manager of the open profile; null while none is open.
CCorvantManager* Manager();
// Sends the hint to every view of the view's document.
void UpdateAllViews(CView* view, int hint);

// " [Next Run]" when the run shown is the latest, else " [Run #n]".
CString RunSuffix(int selectedRun, int latestRun);
// The trace of a standard goal, "profile::measurement", and of a
// curve-fit goal, "profile::expression::curve".
CString StandardTraceName(const CString& profile, const CString& measurement);
CString CurveFitTraceName(const CString& profile, const CString& expression);
// Names compared as the grids compare them: without case and blanks.
bool SameName(const CString& a, const CString& b);

// A weight or tolerance as typed: the number in fixed notation with six
// decimals ("2k" gives "2000.000000"), an empty text for what is no number,
// carries a unit or is negative, and none (leave the cell as typed) for a
// number that shows no text.
std::optional<CString> NormalizeNonNegative(const CString& typed);

}  // namespace corvant::optimizer
