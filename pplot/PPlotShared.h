#pragma once
// What the panes of the parametric-plot window share: the hints they tell
// one another their changes with, the window's commands and tabs, the sweep
// limit as the settings page keeps it, and the counting of sweep points from
// a sweep text.
//
// The hints between the panes, beside the manager's (ManagerMessages.h):
//   36 swept parameters were removed or switched off
//   37 swept parameters or their sweeps changed, or were switched on
//   38 a measurement was switched off or removed
//   39 measurement values were fetched

#include <cstddef>
#include <vector>

#include "foundation/types/ZWDoubleEx.h"
#include "platform/mfc/String.h"

class CCorvantManager;
class CView;

namespace corvant::pplot {

enum PPlotHint : int {
  HintParametersRemoved = 36,
  HintParametersChanged = 37,
  HintMeasurementOff = 38,
  HintMeasurementValues = 39,
};

// The commands of the window and its panes.
constexpr UINT kModifySweepPopupCommand = 40001;
constexpr UINT kImportMeasurementsPopupCommand = 40002;
constexpr UINT kNewMeasurementPopupCommand = 40003;
constexpr UINT kImportMeasurementsCommand = 40011;
constexpr UINT kNewMeasurementCommand = 40012;
constexpr UINT kImportParametersCommand = 40013;
constexpr UINT kFindInDesignCommand = 40014;
constexpr UINT kSendToOptimizerCommand = 40015;
constexpr UINT kModifySweepCommand = 40018;
constexpr UINT kAddPlotCommand = 40019;
constexpr UINT kModifyPlotCommand = 40020;
constexpr UINT kDeletePlotCommand = 40021;
constexpr UINT kDisplayPlotCommand = 40022;
constexpr UINT kNewTraceCommand = 40025;
constexpr UINT kCloseWindowCommand = 32844;
constexpr UINT kInertCommand = 32887;

// The tabs of the window's lower pane.
constexpr int kMeasurementsTab = 0;
constexpr int kResultsTab = 1;
constexpr int kPlotInformationTab = 2;
constexpr int kTabCount = 3;

// The catalog of the plotter's messages.
constexpr const char* kCatalog = "ZKTVRQX";
// "The sweep values are not set", the status of a parameter without them.
constexpr UINT kNoSweepValuesText = 61488;

// The text of a catalog message of the plotter, with the limit where the
// message takes it.
CString CatalogText(int number);
CString CatalogText(int number, int limit);
// Shows the catalog message in a box with its type's icon.
void ShowMessage(int number);
void ShowMessage(int number, int limit);

// The manager of the open profile; null while none is open.
CCorvantManager* Manager();
// Sends the hint to every view of the view's document.
void UpdateAllViews(CView* view, int hint);
// "component::parameter" and "profile::measurement".
CString FullName(const CString& group, const CString& name);
// Names compared as the grids compare them: without case and blanks.
bool SameName(const CString& a, const CString& b);

// The sweep kind of a name ("Discrete", "Linear", "LogarithmicDec",
// "LogarithmicOct", any case); `otherwise` for any other text. The name of a
// kind, empty outside 0 to 3.
int SweepKindOfName(const CString& name, int otherwise);
CString SweepKindName(int kind);

// The level names of n parameters, one per line: outer, inner1, ...
CString SweepLevelChoices(int n);

// The values of a point list, as the counting takes them.
std::vector<double> PointValues(const std::vector<CZWDoubleEx>& points);
// The number of values a sweep text of that kind gives, read as the record
// reads it; 0 for an empty text or one that gives none (one holding a
// point the program could not read among them).
std::size_t CountTextPoints(int kind, const char* text);

}  // namespace corvant::pplot
