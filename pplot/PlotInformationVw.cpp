/*
 * Shows one grid row per plot slot of the active manager's plot data, followed by an instructions
 * row for adding a plot. UpdateRowCount pulls the data, FitRowsToPlots sizes and styles the rows,
 * and RefreshPlotRow fills each row and decides the plot's status, listing the reasons a plot no
 * longer fits the results. The plot wizard adds and modifies plots, deletion removes selected
 * plots from the last one up, and DisplayPlot assigns the plot's roles, pushes the settings
 * through SaveGridData and shows the plot or its trace runs. Document hints switch the grid
 * between read-only and editable and reload it. The status RefreshPlotRow stores in each plot
 * decides whether the context menu offers Display.
 */
#include "pplot/PlotInformationVw.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/document/ActiveProfile.h"
#include "app/manager/CorvantManager.h"
#include "app/status/ManagerMessages.h"
#include "messages/CatalogMessageBox.h"
#include "messages/CatalogMessageText.h"
#include "messages/CatalogPrefixes.h"
#include "model/RecordValues.h"
#include "platform/grid/GXGridParam.h"
#include "platform/grid/GridClipboard.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/Menu.h"
#include "platform/win32/InputState.h"
#include "pplot/PPlotShared.h"
#include "pplot/PPlotSheet.h"
#include "pplot/RunMatching.h"
#include "server/interface/IQXServer.h"

IMPLEMENT_DYNCREATE(CPlotInformationVw, CQXGridView)

BEGIN_MESSAGE_MAP(CPlotInformationVw, CQXGridView)
  ON_COMMAND(ID_EDIT_CLEAR, OnEditDelete)
END_MESSAGE_MAP()

namespace {

constexpr unsigned long kNoManagerMessage = 2006;
// "A plot cannot be pasted: ..."
constexpr UINT kNoPastedPlotId = 3980;
constexpr unsigned long kPushFailedMessage = 2033;
constexpr unsigned long kNoProfileObjectMessage = 2034;
constexpr unsigned long kNoFolderMessage = 2040;
constexpr unsigned long kPlotDataFailedMessage = 2041;
constexpr unsigned long kTooManyPlotsMessage = 2042;
constexpr unsigned long kNoResultsMessage = 2076;
constexpr unsigned long kPlotCountMessage = 2134;
constexpr unsigned long kStaleReasonsMessage = 2135;
// RefreshPlotRow compares reasons with this text by value to move it to the front, so
// WithoutValues must give exactly this string.
constexpr const char* kNoRunSinceChange = "the sweep has not run since it last changed";
constexpr int kInfoStatusWidth = 24;
// The GetIsMeasurement value that marks a measurement as a trace; it is compared with the plot's
// trace mode for Y-axis items.
constexpr int kInfoTraceKind = 2;
// Indexed directly by column id in InitLayout, so the entries keep the ids' order.
const char* const kInfoColumnTitles[] = {"", "Plot Name", "X Axis", "Y Axis", "Parameter", "Constant"};

// Keeps the order in which reasons first appear and drops a repeat, compared with case. For
// example, two items that both give kNoRunSinceChange leave one entry.
void AddReason(std::vector<CString>& reasons, const CString& reason) {
  for (const CString& known : reasons) {
    if (known == reason) return;
  }
  reasons.push_back(reason);
}

// The item named by where the plot puts it.
CString Placed(const CString& name, std::int32_t role) {
  // Any role other than the three axis roles, including one that is not set, is worded as held
  // constant.
  switch (role) {
    case PPLOT_ROLE_X_AXIS: return name + " on the X axis";
    case PPLOT_ROLE_Y_AXIS: return name + " on the Y axis";
    case PPLOT_ROLE_PARAMETER: return name + " as the plot's parameter";
    default: return name + ", held constant,";
  }
}

// Where a plot's item stands in the lists.
enum class Presence { On, Off, Gone };

// Why a plot's item has nothing to plot: it is switched off or gone from
// its list, or the runs that would give its values have not been made.
// Without any measured run the sweep itself changed, whatever the item;
// with some, the item came after them.
CString WithoutValues(const CString& name, std::int32_t role, bool isMeasurement, Presence presence,
                      bool anyMeasured) {
  // For example, a switched-off parameter R1 on the X axis gives "R1 on the X axis is switched
  // off".
  if (presence == Presence::Off) return Placed(name, role) + " is switched off";
  if (presence == Presence::Gone) {
    return Placed(name, role) + (isMeasurement ? " is no longer measured" : " is no longer swept");
  }
  // With no measured run at all, the reason is the same sentence whatever the item, so AddReason
  // keeps it once for the whole plot.
  if (!anyMeasured) return kNoRunSinceChange;
  return Placed(name, role) + " has had no run since it was added or switched on";
}

bool AnyMeasuredRun(const CQXPPlotData& data) {
  const std::vector<CQXPPlotMeasurementData>& measurements = data.GetMeasurements();
  return std::any_of(measurements.begin(), measurements.end(),
                     [](const CQXPPlotMeasurementData& item) { return !item.GetRunValues().empty(); });
}

CString Joined(const std::vector<CString>& parts, const char* separator) {
  CString text;
  for (const CString& part : parts) {
    if (!text.IsEmpty()) text += separator;
    text += part;
  }
  return text;
}

// Profile names compare without regard to case; an empty list lists no profile.
bool IsProfileListed(const std::vector<CQXProfile>& profiles, const CString& name) {
  return std::any_of(profiles.begin(), profiles.end(),
                     [&](const CQXProfile& profile) { return profile.GetProfileName().CompareNoCase(name) == 0; });
}

std::string CatalogText(unsigned long number, int value) {
  std::string text;
  // The catalog text of the message number with the integer filled in; it is used to record the
  // plot count in the trace dump.
  GetCatalogMessageTextInt(text, kCorvantCatalog, number, value);
  return text;
}

}  // namespace

// The column count is set from kConstantColumn, and the ids are registered in display order so
// that Col can map each id to its grid column.
CPlotInformationVw::CPlotInformationVw() : CQXGridView(kGridName) {
  m_nColCount = kConstantColumn;
  const int ids[] = {kStatusColumn, kNameColumn, kXAxisColumn, kYAxisColumn, kParameterColumn, kConstantColumn};
  SetColumnIds(static_cast<int>(std::size(ids)), ids);
}

CCorvantManager* CPlotInformationVw::Manager() const { return GetActiveManager(); }

ROWCOL CPlotInformationVw::Col(int nId) {
  const int col = FindColumn(nId);
  // An id that is not found maps to column 0.
  return col >= 0 ? static_cast<ROWCOL>(col) : 0;
}

// ---- Layout -------------------------------------------------------------------------

void CPlotInformationVw::OnInitialUpdate() {
  SetInstructionsText("Click here to add plot");
  SetWindowContextHelpId(kHelpId);
  // When the plot data cannot be pulled, the base initial update, the title and the reload are all
  // skipped.
  if (!UpdateRowCount()) return;
  CQXGridView::OnInitialUpdate();
  SetTitle(kTitle);
  Reload();
}

void CPlotInformationVw::InitLayout() {
  CQXGridView::InitLayout();
  for (int id = kNameColumn; id <= kConstantColumn; ++id) SetValueRange(CGXRange(0, Col(id)), kInfoColumnTitles[id]);
  SetDiamondCell(0, Col(kStatusColumn));
  ApplyColumnWidth(kStatusColumn, kInfoStatusWidth);
  for (int id = kNameColumn; id <= kConstantColumn; ++id) ApplyColumnWidth(id, 2 * GetDefaultColWidth());
  InitRowStyles(1, m_nDataRowCount);
  // The cells of the header row are disabled.
  SetStyleRange(CGXRange(0, 1, 0, static_cast<ROWCOL>(m_nColCount)), CGXStyle().SetEnabled(FALSE));
}

void CPlotInformationVw::InitParams() {
  CQXGridView::InitParams();
  GetParam()->SetSortRowsOnDblClk(FALSE);
  EnableRowSelection(TRUE);
  ShowArrowRowHeader(TRUE);
}

void CPlotInformationVw::InitRowStyles(int nFirstRow, int nLastRow) {
  // Does nothing without grid parameters or for an empty range. For example, FitRowsToPlots calls
  // InitRowStyles(3, 2) when no plot row was added.
  if (!GetParam() || nFirstRow < 1 || nFirstRow > nLastRow) return;
  BulkChange change(*this, true);
  const auto first = static_cast<ROWCOL>(nFirstRow);
  const auto last = static_cast<ROWCOL>(nLastRow);
  // New plot rows start as Okay until RefreshPlotRow sets their real status.
  SetStatusCell(CGXRange(first, Col(kStatusColumn), last, Col(kStatusColumn)), corvant::model::kStatusOk, "Okay");
  SetStyleRange(CGXRange(first, Col(kNameColumn), last, Col(kConstantColumn)),
                CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetHorizontalAlignment(DT_LEFT).SetWrapText(FALSE));
}

// ---- Rows ------------------------------------------------------------------------------

bool CPlotInformationVw::UpdateRowCount() {
  CCorvantManager* manager = Manager();
  // When the pull fails, the rows are left as they were and the caller skips its reload.
  if (!manager || !manager->PullPPlotData()) return false;
  int count = 0;
  manager->GetPPlotData().CountPlots(count);
  manager->GetPPlotData().WriteTraceDump(CatalogText(kPlotCountMessage, count));
  FitRowsToPlots(count);
  return true;
}

void CPlotInformationVw::FitRowsToPlots(int nCount) {
  // The row count from before the change decides which rows are restyled. Going from 3 plots to 2
  // clears row 3's status cell and InitRowStyles(4, 2) does nothing; going from 1 to 3 styles rows
  // 2 and 3 only.
  const int before = m_nDataRowCount;
  SetDataRowCount(nCount);
  if (!GetParam()) return;
  // The rows that turn into plot rows lose the instructions row's look, and
  // the instructions row moves below them. The rows that were plot rows
  // keep their status: restyled, a stale plot would show as valid.
  BulkChange change(*this, true);
  // Rows that were plot rows and are no more (a plot deleted) lose their
  // flag: the instructions row and the rows below show none.
  if (nCount < before) {
    SetStyleRange(CGXRange(static_cast<ROWCOL>(nCount + 1), Col(kStatusColumn), static_cast<ROWCOL>(before),
                           Col(kStatusColumn)),
                  CGXStyle(), gxCopy, GX_NOREDRAW);
  }
  SetRowCount(static_cast<ROWCOL>(m_nRowCount));
  // std::max guards against a negative earlier count.
  InitRowStyles(std::max(before, 0) + 1, m_nDataRowCount);
}

bool CPlotInformationVw::FillGrid() {
  CCorvantManager* manager = Manager();
  // With no measurements nothing is filled and false is returned; OnEditClear then resizes the
  // rows itself.
  if (!manager || !GetParam() || manager->GetPPlotData().GetMeasurements().empty()) return false;
  int count = 0;
  manager->GetPPlotData().CountPlots(count);
  FitRowsToPlots(count);
  for (int slot = 1; slot <= count; ++slot) RefreshPlotRow(slot);
  return true;
}

void CPlotInformationVw::Reload() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return;
  // Plot states are reset before the refill, and RefreshPlotRow then sets each plot's status
  // again.
  manager->GetPPlotData().ResetPlotStates();
  FillGrid();
}

bool CPlotInformationVw::SaveGridData() {
  if (!CQXGridView::SaveGridData()) return false;
  // Settings are pushed only when DisplayPlot set a pending slot. The slot is cleared before the
  // push, so a later save made without DisplayPlot does not push again.
  if (m_nPendingDisplaySlot < 0) return true;
  m_nPendingDisplaySlot = -1;
  CCorvantManager* manager = Manager();
  return manager && manager->PushPPlotSettings();
}

void CPlotInformationVw::RefreshPlotRow(int nSlot) {
  CCorvantManager* manager = Manager();
  if (!manager) {
    ShowCatalogMessage(kCorvantCatalog, kNoManagerMessage, 0, 0);
    return;
  }
  if (!GetParam() || nSlot < 1) return;
  BulkChange change(*this, true);
  // SetReadOnly returns the previous state. Read-only is lifted here so that the cells can be
  // written.
  const BOOL readOnly = SetReadOnly(FALSE);
  const auto row = static_cast<ROWCOL>(nSlot);
  CQXPPlotData& data = manager->GetPPlotData();
  CQXPPlotSettings* plot = data.GetPlot(nSlot);
  const auto set = [&](int id, const CString& text) { SetValueRange(CGXRange(row, Col(id)), text); };
  // When the plot is missing, or its names and roles differ in length, the row is emptied and
  // given status 1 with no text.
  if (!plot || plot->GetItemNames().size() != plot->GetItemRoles().size()) {
    for (int id : {kXAxisColumn, kYAxisColumn, kParameterColumn, kConstantColumn, kNameColumn}) set(id, "");
    SetStatusCell(CGXRange(row, Col(kStatusColumn)), 1, "");
    SetReadOnly(readOnly);
    return;
  }
  set(kParameterColumn, "");
  // What no longer fits the results, in the user's words, each said once.
  std::vector<CString> reasons;
  std::vector<CString> constants;
  // Computed once per row, because WithoutValues needs it for every item.
  const bool anyMeasured = AnyMeasuredRun(data);
  // Every reason also marks the plot stale. Only a missing profile, checked last, overrides that
  // status.
  const auto stale = [&](const CString& reason) {
    plot->SetStatus(PPLOT_STATUS_STALE);
    AddReason(reasons, reason);
  };
  const std::size_t entries = plot->GetItemNames().size();
  for (std::size_t i = 0; i < entries; ++i) {
    CString& name = plot->GetItemNames()[i];
    // The measurement flags may be shorter than the names; items past their end count as
    // parameters.
    const bool isMeasurement = i < plot->GetItemIsMeasurement().size() && plot->GetItemIsMeasurement()[i];
    bool isStateOne = false;
    // exists means the name is an active item. Only active items are looked up as a parameter or
    // measurement, so an inactive one leaves both pointers null.
    const bool exists = data.FindActiveItem(name, isStateOne) != 0;
    CQXPPlotParameterData* parameter = exists && !isMeasurement ? data.FindParameter(name) : nullptr;
    CQXPPlotMeasurementData* measurement = exists && isMeasurement ? data.FindMeasurement(name) : nullptr;
    // Names are found without regard to case, and a plot written elsewhere
    // may spell one otherwise ("RE::r"): it takes the lists' spelling, so
    // that one item goes by one name wherever it shows.
    if (parameter) name = parameter->GetFullName();
    if (measurement) name = measurement->GetFullName();
    const bool parameterHasValues = parameter && !parameter->GetRunValues().empty();
    const bool measurementHasValues = measurement && !measurement->GetRunValues().empty();
    const std::int32_t role = plot->GetItemRoles()[i];
    // The presence check searches the lists without regard to activity. An item that is listed but
    // not active is Off, and one missing from its list is Gone.
    const bool listed = isMeasurement ? data.FindMeasurement(name) != nullptr : data.FindParameter(name) != nullptr;
    const Presence presence = parameter || measurement ? Presence::On : listed ? Presence::Off : Presence::Gone;
    const auto unplotted = [&] { stale(WithoutValues(name, role, isMeasurement, presence, anyMeasured)); };
    switch (role) {
      case PPLOT_ROLE_X_AXIS:
        set(kXAxisColumn, name);
        // An X-axis item needs run values. The one exception is trace mode, where an X item that
        // is not an active item is accepted.
        if (!(parameterHasValues || measurementHasValues || (!exists && plot->GetTraceMode()))) unplotted();
        break;
      case PPLOT_ROLE_Y_AXIS: {
        set(kYAxisColumn, name);
        // The Y axis needs a measurement with values. Its trace kind must also match the plot's
        // trace mode: a trace measurement in a plot without trace mode gives "is a trace now".
        const bool trace = measurement && measurement->GetIsMeasurement() == kInfoTraceKind;
        if (!measurementHasValues) {
          unplotted();
        } else if (trace != (plot->GetTraceMode() != 0)) {
          stale(Placed(name, role) + (trace ? " is a trace now" : " is no longer a trace"));
        }
        break;
      }
      case PPLOT_ROLE_PARAMETER:
        set(kParameterColumn, name);
        if (!parameterHasValues) unplotted();
        break;
      case PPLOT_ROLE_CONSTANT: {
        // An item held constant must be a parameter; a measurement in that role makes the plot
        // stale.
        if (exists && isMeasurement) {
          stale(Placed(name, role) + " is a measurement");
          break;
        }
        // The run index stored for the constant; -1 when the plot stores no position for this
        // item.
        const int index = i < plot->GetItemConstantPositions().size() ? plot->GetItemConstantPositions()[i] : -1;
        // With an index inside the run values, the value is shown through ShownRunValue, against
        // the largest run value, and FormatRunValue. For example, index 2 of three run values
        // shows "R=" followed by the third value.
        if (parameterHasValues && index >= 0 && static_cast<std::size_t>(index) < parameter->GetRunValues().size()) {
          const std::vector<CZWDoubleEx>& values = parameter->GetRunValues();
          const double value = values[static_cast<std::size_t>(index)].GetValue();
          constants.push_back(name + "=" +
                              corvant::pplot::FormatRunValue(
                                  corvant::pplot::ShownRunValue(value, corvant::pplot::LargestRunValue(values))));
          break;
        }
        // The constant's value cannot be shown; the reason depends on whether the parameter has
        // runs at all.
        constants.push_back(name + "=??");
        if (parameterHasValues) {
          stale(Placed(name, role) + " stands at a run the sweep no longer makes");
        } else {
          unplotted();
        }
        break;
      }
      default:
        break;
    }
  }
  // Every switched-on parameter must have a role in the plot. The first one found without a role
  // adds a reason and ends the check, so at most one such reason is given per plot.
  for (const CQXPPlotParameterData& item : data.GetParameters()) {
    if (item.GetState() == 0) continue;
    bool covered = false;
    for (std::size_t i = 0; i < entries && !covered; ++i) {
      covered = plot->GetItemNames()[i].CompareNoCase(item.GetFullName()) == 0 &&
                plot->GetItemRoles()[i] != PPLOT_ROLE_NOT_SET;
    }
    if (!covered) {
      stale(item.GetFullName() + " is swept now and has no place in the plot");
      break;
    }
  }
  // A sweep changed since its run explains the rest: it is said first.
  std::stable_partition(reasons.begin(), reasons.end(),
                        [](const CString& reason) { return reason == kNoRunSinceChange; });
  CString tip;
  if (!reasons.empty()) {
    std::string text;
    // The reasons, joined with "; ", fill the catalog message that becomes the status tip.
    GetCatalogMessageBody(text, kCorvantCatalog, kStaleReasonsMessage, Joined(reasons, "; ").GetString());
    tip = text.c_str();
  }
  set(kConstantColumn, Joined(constants, ","));
  // The name comes from the slot, so after a deletion moves a plot up it is renamed, for example
  // from "Plot 3" to "Plot 2".
  CString plotName;
  plotName.Format("Plot %d", nSlot);
  plot->SetName(plotName);
  set(kNameColumn, plotName);
  const CGXRange status(row, Col(kStatusColumn));
  // The profile list may change while the plot stands (a new list through
  // automation): a plot of a profile no longer listed is marked, not drawn.
  if (!IsProfileListed(manager->GetSimulationProfiles(), plot->GetProfileName())) {
    plot->SetStatus(PPLOT_STATUS_PROFILE_MISSING);
    SetStatusCell(status, corvant::model::kStatusError, kProfileMissingText);
  } else if (tip.IsEmpty()) {
    plot->SetStatus(PPLOT_STATUS_VALID);
    SetStatusCell(status, 1, "");
  } else {
    SetStatusCell(status, corvant::model::kStatusError, tip);
  }
  // The row always ends read-only, whatever state it started in.
  SetReadOnly(TRUE);
}

// ---- Printing ----------------------------------------------------------------------------

void CPlotInformationVw::PrintBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  // Each value column is widened to its widest cell for printing. Only the columns that changed
  // have their screen widths stored, and PrintEndPrinting restores exactly those.
  m_screenWidths.clear();
  if (GetParam()) {
    for (int id : {kXAxisColumn, kYAxisColumn, kParameterColumn, kConstantColumn}) {
      const ROWCOL col = Col(id);
      const int width = GetColWidth(col);
      int needed = width;
      for (ROWCOL row = 1; row <= static_cast<ROWCOL>(m_nDataRowCount); ++row) {
        needed = std::max(needed, FittedColWidth(row, col, GetValueRowCol(row, col)));
      }
      if (needed == width) continue;
      m_screenWidths.emplace_back(col, width);
      SetColWidth(col, col, needed, GX_INVALIDATE);
    }
  }
  CQXGridView::PrintBeginPrinting(pDC, pInfo);
}

void CPlotInformationVw::PrintEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  CQXGridView::PrintEndPrinting(pDC, pInfo);
  for (const auto& [col, width] : m_screenWidths) SetColWidth(col, col, width, GX_INVALIDATE);
  m_screenWidths.clear();
}

// ---- Display -----------------------------------------------------------------------------

void CPlotInformationVw::DisplayPlot(int nSlot) {
  CCorvantManager* manager = Manager();
  if (!manager) {
    ShowCatalogMessage(kCorvantCatalog, kNoManagerMessage, 0, 0);
    return;
  }
  CQXPPlotData& data = manager->GetPPlotData();
  const CQXPPlotSettings* plot = data.GetPlot(nSlot);
  if (!plot) return;
  // Roles are reset first, so that items outside this plot keep no role from an earlier plot.
  data.ResetAxisRoles();
  std::vector<corvant::pplot::RunCondition> constants;
  CString yName;
  const CQXPPlotParameterData* curves = nullptr;
  for (std::size_t i = 0; i < plot->GetItemNames().size() && i < plot->GetItemRoles().size(); ++i) {
    const CString& name = plot->GetItemNames()[i];
    const bool isMeasurement = i < plot->GetItemIsMeasurement().size() && plot->GetItemIsMeasurement()[i];
    const std::int32_t role = plot->GetItemRoles()[i];
    CQXPPlotParameterData* parameter = isMeasurement ? nullptr : data.FindParameter(name);
    if (isMeasurement) {
      if (CQXPPlotMeasurementData* measurement = data.FindMeasurement(name)) measurement->SetRole(role);
    } else if (parameter) {
      parameter->SetRole(role);
    }
    const int index = i < plot->GetItemConstantPositions().size() ? plot->GetItemConstantPositions()[i] : -1;
    // A condition is kept only for a position inside the run values. It holds a pointer into the
    // parameter's run values, so the data must stay unchanged until TraceRunList has used it.
    if (role == PPLOT_ROLE_CONSTANT && parameter) {
      parameter->SetConstantPosition(index);
      const std::vector<CZWDoubleEx>& values = parameter->GetRunValues();
      if (index >= 0 && static_cast<std::size_t>(index) < values.size()) {
        constants.push_back({values[static_cast<std::size_t>(index)].GetValue(), &values});
      }
    }
    if (role == PPLOT_ROLE_Y_AXIS) yName = name;
    if (role == PPLOT_ROLE_PARAMETER && parameter) curves = parameter;
  }
  // The pending slot makes SaveGridData push the plot settings before anything is shown.
  m_nPendingDisplaySlot = nSlot;
  if (!SaveGridData()) {
    ShowCatalogMessage(kCorvantCatalog, kPushFailedMessage, 0, 0);
    return;
  }
  IQXProfileObject* profile = manager->GetProfileObject();
  if (!profile) {
    ShowCatalogMessage(kCorvantCatalog, kNoProfileObjectMessage, 0, 0);
    return;
  }
  if (plot->GetTraceMode()) {
    // The trace runs take the Y name after "::", so "A::B" gives "B"; a name without "::" is used
    // whole.
    const int separator = yName.Find("::");
    corvant::pplot::ShowTraceRuns(*manager, plot->GetProfileName(), separator < 0 ? yName : yName.Mid(separator + 2),
                                  TraceRunList(data, constants, curves));
    return;
  }
  // The plot file goes beside the profile's own sweep table.
  const std::string table = manager->SweepTablePath();
  // Both the table path and its folder must be non-empty before the plot file is written.
  const std::filesystem::path folder = std::filesystem::path(table).parent_path();
  if (table.empty() || folder.empty()) {
    ShowCatalogMessage(kCorvantCatalog, kNoFolderMessage, 0, 0);
    return;
  }
  CString plotFile;
  // The viewer opens the file named after slot n, while WritePlotDataFile takes the zero-based
  // index n-1.
  plotFile.Format("CurrentPlot%d.csd", nSlot);
  if (!manager->WritePlotDataFile(table.c_str(), nSlot - 1)) {
    ShowCatalogMessage(kCorvantCatalog, kPlotDataFailedMessage, 0, 0);
    return;
  }
  manager->ShowPlotInViewer((folder / plotFile.GetString()).string().c_str(), yName, 0, "1");
}

CString CPlotInformationVw::TraceRunList(CQXPPlotData& data, const std::vector<corvant::pplot::RunCondition>& constants,
                                         const CQXPPlotParameterData* curves) {
  // Runs whose parameter values match every constant condition.
  std::vector<int> runs = corvant::pplot::MatchingRuns(constants, data.GetRunCount());
  // Without a parameter that separates the curves, the runs are listed plainly.
  if (!curves) return corvant::pplot::FormatRunList(runs);
  // Without constants every run is drawn; listed, each curve can carry its value.
  if (constants.empty()) {
    for (int run = 0; run < data.GetRunCount(); ++run) runs.push_back(run);
  }
  return corvant::pplot::FormatNamedRunList(runs, curves->GetFullName(), curves->GetRunValues());
}

// ---- Deleting and commands ---------------------------------------------------------------------

BOOL CPlotInformationVw::CanPaste() { return GetParam() && corvant::grid::HasClipboardText(); }

// A paste is always refused with the message, and nothing is changed.
BOOL CPlotInformationVw::Paste() {
  AfxMessageBox(kNoPastedPlotId, MB_OK | MB_ICONEXCLAMATION);
  return FALSE;
}

// Only selected data rows count, so the instructions row alone never enables deletion.
BOOL CPlotInformationVw::CanDeleteSelectedRows() {
  if (IsReadOnly()) return FALSE;
  for (ROWCOL row : GetSelectedRowList(TRUE, TRUE)) {
    if (row >= 1 && row <= static_cast<ROWCOL>(m_nDataRowCount)) return TRUE;
  }
  return FALSE;
}

// The view is kept read-only between edits, so the check is made with read-only lifted and the old
// state then restored.
BOOL CPlotInformationVw::CanDeletePlots() {
  if (!GetParam()) return FALSE;
  const BOOL readOnly = SetReadOnly(FALSE);
  const BOOL can = CanDeleteSelectedRows();
  SetReadOnly(readOnly);
  return can;
}

void CPlotInformationVw::OnEditClear() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return;
  if (CanDeletePlots()) {
    // Every plot picked goes, the last first: the plots after a deleted one
    // move up a slot, and those before it stay where their rows are.
    std::vector<ROWCOL> rows = GetSelectedRowList(FALSE, TRUE);
    std::sort(rows.rbegin(), rows.rend());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    bool deleted = false;
    for (ROWCOL row : rows) {
      // Selected rows that hold no plot, such as the instructions row, are skipped.
      if (!manager->GetPPlotData().GetPlot(static_cast<int>(row))) continue;
      manager->GetPPlotData().DeletePlot(static_cast<int>(row));
      deleted = true;
    }
    // The document is marked changed only when a plot was actually deleted.
    if (CDocument* document = GetDocument(); document && deleted) document->SetModifiedFlag(TRUE);
  }
  if (!FillGrid()) {
    // Without measurements nothing is filled, yet the rows follow the plots
    // that are left.
    int count = 0;
    manager->GetPPlotData().CountPlots(count);
    FitRowsToPlots(count);
  }
  SetReadOnly(TRUE);
}

int CPlotInformationVw::GetSelectedPlotRow() {
  const std::vector<ROWCOL> rows = GetSelectedRowList(FALSE, TRUE);
  // Exactly one selected row names the plot; any other selection gives -1.
  if (rows.size() != 1) return -1;
  return static_cast<int>(rows.front());
}

void CPlotInformationVw::OnPlotCommand(UINT nID) {
  if (nID == corvant::pplot::kAddPlotCommand) {
    // A new plot always goes into the slot after the last row, up to kPlotSlots.
    if (m_nDataRowCount < CQXPPlotData::kPlotSlots) AddPlot(m_nDataRowCount + 1);
    return;
  }
  const int row = GetSelectedPlotRow();
  if (row < 1 || m_nDataRowCount < 1) return;
  if (nID == corvant::pplot::kModifyPlotCommand) ModifyPlot(row);
  // Delete acts on the whole selection through OnEditClear, not only on the one row.
  if (nID == corvant::pplot::kDeletePlotCommand) OnEditClear();
  if (nID == corvant::pplot::kDisplayPlotCommand) DisplayPlot(row);
}

bool CPlotInformationVw::CanRunPlotCommand(UINT nID) {
  if (!GetParam()) return false;
  // Adding needs sweep results and a free slot. The other commands need exactly one selected data
  // row, and Delete also needs CanDeletePlots.
  if (nID == corvant::pplot::kAddPlotCommand) return HasSweepResults() && m_nDataRowCount < CQXPPlotData::kPlotSlots;
  const int row = GetSelectedPlotRow();
  if (row < 1 || row > m_nDataRowCount) return false;
  return nID != corvant::pplot::kDeletePlotCommand || CanDeletePlots();
}

// ---- The wizard ------------------------------------------------------------------------------

bool CPlotInformationVw::AddPlot(int nSlot) { return RunPlotWizard(nSlot, false); }

bool CPlotInformationVw::ModifyPlot(int nSlot) { return RunPlotWizard(nSlot, true); }

bool CPlotInformationVw::RunPlotWizard(int nSlot, bool bModify) {
  CCorvantManager* manager = Manager();
  if (!manager) {
    ShowCatalogMessage(kCorvantCatalog, kNoManagerMessage, 0, 0);
    return false;
  }
  CQXPPlotData& data = manager->GetPPlotData();
  // Modify needs an existing plot in the slot.
  if (bModify && !data.GetPlot(nSlot)) return false;
  data.ResetAxisRoles();
  CPPlotSheet sheet(bModify ? "Modify Plot" : "Add Plot", this);
  sheet.SetWizardMode();
  // The sheet takes the zero-based slot index.
  if (bModify) sheet.SetModifyMode(nSlot - 1);
  sheet.Load(manager);
  // Only Finish commits anything; cancel leaves the plot data unchanged.
  if (sheet.DoModal() != ID_WIZFINISH) return false;
  sheet.Store();
  const CPPlotExtraXItem* extra = sheet.GetExtraXItem();
  // The sheet's extra item is passed to BuildPlot only when it is on the X axis; otherwise the
  // name is empty.
  const CString xName = extra && extra->GetRole() == PPLOT_ROLE_X_AXIS ? extra->GetName() : CString();
  data.BuildPlot(nSlot, xName);
  data.SetPlotProfile(nSlot, sheet.GetProfileName(), sheet.GetProfileKind());
  int count = 0;
  data.CountPlots(count);
  // The rows are resized before the refresh so that a newly added slot has a row to fill.
  FitRowsToPlots(count);
  RefreshPlotRow(nSlot);
  if (CDocument* document = GetDocument()) document->SetModifiedFlag(TRUE);
  return true;
}

bool CPlotInformationVw::HasSweepResults() {
  CCorvantManager* manager = Manager();
  return manager && !manager->GetPPlotData().GetParameters().empty() && manager->GetPPlotData().GetRunCount() > 0;
}

// The instructions row's number becomes the new plot's slot, and rows beyond kPlotSlots are
// refused. TRUE is always returned, so the click is treated as handled.
BOOL CPlotInformationVw::OnInstructionsRowClick(ROWCOL nRow, ROWCOL) {
  if (!Manager()) return TRUE;
  if (!HasSweepResults()) {
    ShowCatalogMessage(kCorvantCatalog, kNoResultsMessage, 0, 0);
  } else if (nRow > static_cast<ROWCOL>(CQXPPlotData::kPlotSlots)) {
    ShowCatalogMessage(kCorvantCatalog, kTooManyPlotsMessage, 0, 0);
  } else {
    AddPlot(static_cast<int>(nRow));
  }
  return TRUE;
}

// ---- Context menu ----------------------------------------------------------------------------

void CPlotInformationVw::EnablePlotMenu(CMenu& popup, ROWCOL nRow) {
  CCorvantManager* manager = Manager();
  const CQXPPlotSettings* plot = manager ? manager->GetPPlotData().GetPlot(static_cast<int>(nRow)) : nullptr;
  int count = 0;
  if (manager) manager->GetPPlotData().CountPlots(count);
  bool add = true;
  bool display = true;
  bool modify = true;
  bool remove = true;
  // Each check only turns items off. For example, a selected stale plot with results leaves Add
  // and Modify on, Display off, and Delete on when CanDeletePlots allows it.
  if (GetSelectedRowList(FALSE, TRUE).size() != 1) add = display = modify = remove = false;
  if (!HasSweepResults()) add = display = modify = false;
  if (!plot) display = modify = remove = false;
  if (!CanDeletePlots()) remove = false;
  if (plot && plot->GetStatus() != PPLOT_STATUS_VALID) display = false;
  // Add is off on the last slot's row or when every slot is used.
  if (nRow == static_cast<ROWCOL>(CQXPPlotData::kPlotSlots) || count >= CQXPPlotData::kPlotSlots) add = false;
  const auto enable = [&popup](UINT id, bool on) { popup.EnableMenuItem(id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
  enable(kMenuAddCommand, add);
  enable(kMenuDisplayCommand, display);
  enable(kMenuModifyCommand, modify);
  enable(kMenuDeleteCommand, remove);
}

BOOL CPlotInformationVw::OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT, CPoint pt) {
  CCorvantManager* manager = Manager();
  int count = 0;
  if (manager) manager->GetPPlotData().CountPlots(count);
  // Clicks below the last plot row, which takes in the instructions row, or more than one column
  // past the constants column show no menu.
  if (!manager || nRow > static_cast<ROWCOL>(count) || nCol > static_cast<ROWCOL>(kConstantColumn + 1)) return TRUE;
  MakeRowCurrent(nRow, nCol);
  CMenu menu;
  CMenu* popup = menu.LoadMenu(kMenuId) ? menu.GetSubMenu(0) : nullptr;
  if (!popup) return TRUE;
  EnablePlotMenu(*popup, nRow);
  POINT at{pt.x, pt.y};
  if (GetSafeHwnd()) ClientToScreen(&at);
  // TPM_RETURNCMD returns the chosen command instead of posting it; a dismissed menu gives 0,
  // which falls to the default case.
  const auto command = static_cast<UINT>(popup->TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, this));
  OnPlotMenuCommand(command, nRow);
  return TRUE;
}

void CPlotInformationVw::MakeRowCurrent(ROWCOL nRow, ROWCOL nCol) {
  // The menu acts on the row clicked, so that row alone is selected first.
  ROWCOL row = 0;
  ROWCOL col = 0;
  const std::vector<ROWCOL> selected = GetSelectedRowList(FALSE, TRUE);
  // Nothing changes when the clicked row is already the only selected row.
  if (nRow < 1 || (selected.size() == 1 && selected.front() == nRow)) return;
  if (!GetCurrentCell(row, col) || row != nRow) SetCurrentCell(nRow, std::max<ROWCOL>(nCol, 1));
  ClearSelection();
  SelectRange(CGXRange().SetRows(nRow));
}

void CPlotInformationVw::OnPlotMenuCommand(UINT nID, ROWCOL nRow) {
  CCorvantManager* manager = Manager();
  if (!manager) return;
  int count = 0;
  manager->GetPPlotData().CountPlots(count);
  switch (nID) {
    case kMenuAddCommand:
      // Add from the menu fills the slot after the last plot, not the row that was clicked.
      if (count < CQXPPlotData::kPlotSlots) AddPlot(count + 1);
      break;
    case kMenuModifyCommand:
      ModifyPlot(static_cast<int>(nRow));
      break;
    case kMenuDisplayCommand:
      DisplayPlot(static_cast<int>(nRow));
      break;
    case kMenuDeleteCommand:
      OnEditClear();
      break;
    default:
      break;
  }
}

void CPlotInformationVw::OnEditDelete() {
  // The plot commands name the plot they delete; Delete (the key, Edit >
  // Delete) takes a plot only when its row was picked by its header, not
  // when the keys show the row whole around a cell that cannot be cleared.
  if (!IsRowShownWholeOnly()) OnEditClear();
}

BOOL CPlotInformationVw::OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The Delete key goes through OnEditDelete and never reaches the base; TRUE is always returned.
  if (nChar == VK_DELETE) OnEditDelete();
  else CQXGridView::OnGridKeyDown(nChar, nRepCnt, nFlags);
  return TRUE;
}

// ---- Hints -------------------------------------------------------------------------------------

void CPlotInformationVw::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  CQXGridView::OnUpdate(pSender, lHint, pHint);
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return;
  // Undo is off while the hints change the grid, so these changes cannot be undone; it is restored
  // after the switch.
  const BOOL undo = GetParam()->EnableUndo(FALSE);
  switch (static_cast<int>(lHint)) {
    // While a run is going, the plot rows cannot be edited.
    case HintPPlotStarted:
      SetReadOnly(TRUE);
      break;
    case HintPPlotComplete:
    case corvant::pplot::HintParametersRemoved:
    case corvant::pplot::HintParametersChanged:
    case corvant::pplot::HintMeasurementOff:
    case corvant::pplot::HintMeasurementValues:
      // When the run is not paused the grid becomes editable again, and the rows are reloaded
      // whenever the data can be pulled.
      if (!manager->IsPaused()) SetReadOnly(FALSE);
      if (UpdateRowCount()) Reload();
      break;
    case HintProfilesReplaced:
      // Each plot is checked against the new list of simulation profiles.
      if (UpdateRowCount()) Reload();
      break;
    case HintPPlotDump:
      // The dump is written only when the manager has a batch output.
      if (CDumpContext* output = manager->GetBatchOutput()) DumpText(output);
      break;
    case HintStoreGrids:
      SaveGridData();
      break;
    default:
      break;
  }
  GetParam()->EnableUndo(undo);
}
