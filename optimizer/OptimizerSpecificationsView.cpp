// The specifications grid: its columns and styles, the rows to and from the
// records, and what the user does to them.

#include "optimizer/OptimizerSpecificationsView.h"

#include <algorithm>

#include "app/manager/CorvantManager.h"
#include "app/run/WaitCursor.h"
#include "app/status/RunDataMarks.h"
#include "core/cells/CellControlIds.h"
#include "core/cells/CorvGridGraphCheckBox.h"
#include "core/cells/ZWHotSpotEditBrowse.h"
#include "foundation/types/ZWString.h"
#include "measure/dialogs/ImportMeasurementDlg.h"
#include "measure/dialogs/MeasurementCheck.h"
#include "measure/dialogs/NewMeasurementDlg.h"
#include "optimizer/OptimizerShared.h"
#include "platform/grid/GXControl.h"
#include "platform/grid/GXGridParam.h"
#include "platform/mfc/Menu.h"

IMPLEMENT_DYNCREATE(COptimizerSpecificationsView, COptimizerGridView)

using namespace corvant::optimizer;

namespace {

constexpr UINT kTitleId = 3723;
constexpr UINT kSpecInstructionsId = 3742;
constexpr UINT kGoalId = 3875;
constexpr UINT kConstraintId = 3876;
constexpr const char* kSpecOnOffTip = "Click to enable/disable the optimization of this goal";
constexpr const char* kSpecGraphTip = "Click to enable/disable this trace in the graph display";
constexpr int kSpecBrowseButtonWidth = 15;
constexpr UINT kSpecPopupThenCommon = 2;
// The optimizer's analysis type, as the simulator is told it.
constexpr int kOptimizerTroubleshoot = 1;

using SpecView = COptimizerSpecificationsView;
// Status, on/off and graph columns keep their width when the others are laid out.
constexpr int kSpecFixedWidthIds[] = {SpecView::kStatusColumn, SpecView::kOnOffColumn, SpecView::kGraphColumn};
// The result columns, which the runs fill, cannot be edited.
constexpr int kSpecReadOnlyIds[] = {SpecView::kOriginalColumn, SpecView::kCurrentColumn, SpecView::kErrorColumn};
constexpr COptimizerGridView::ColumnTitle kSpecTitles[] = {
    {SpecView::kProfileColumn, "Profile", 1.5}, {SpecView::kMeasurementColumn, "Measurement", 2.0},
    {SpecView::kMinColumn, "Min", 1.0},         {SpecView::kMaxColumn, "Max", 1.0},
    {SpecView::kTypeColumn, "Type", 1.0},       {SpecView::kWeightColumn, "Weight", 0.75},
    {SpecView::kOriginalColumn, "Original", 1.25}, {SpecView::kCurrentColumn, "Current", 1.25},
    {SpecView::kErrorColumn, "Error", 1.25},
};

}  // namespace

COptimizerSpecificationsView::COptimizerSpecificationsView()
    : COptimizerGridView(kGridName, CZWString(kTitleId), CZWString(kSpecInstructionsId), kHelpId, kProfileColumn) {
  m_nColCount = kColumnCount;
  SetExtraColumn(true);
  // The map has kColumnCount + 1 = 13 entries, indices 0 to 12, and each id maps to itself, so a
  // column id and its index agree.
  int ids[kColumnCount + 1];
  for (int id = 0; id <= kColumnCount; ++id) ids[id] = id;
  SetColumnIds(kColumnCount + 1, ids);
  // These six columns sort by value, so "10" follows "9" rather than "1".
  for (int id : {kMinColumn, kMaxColumn, kWeightColumn, kOriginalColumn, kCurrentColumn, kErrorColumn}) {
    SetColumnType(id, kSortNumeric);
  }
  SetFixedWidthColumnIds(static_cast<int>(std::size(kSpecFixedWidthIds)), kSpecFixedWidthIds);
  SetPrintKeyColumnId(kMeasurementColumn);
  SetReadOnlyColumnIds(static_cast<int>(std::size(kSpecReadOnlyIds)), kSpecReadOnlyIds);
  SetRowNameColumnIds(kProfileColumn, kMeasurementColumn);
}

CString COptimizerSpecificationsView::GetGoalText() { return CZWString(kGoalId); }
CString COptimizerSpecificationsView::GetConstraintText() { return CZWString(kConstraintId); }

// ---- Layout --------------------------------------------------------------------------

void COptimizerSpecificationsView::InitLayout() {
  COptimizerGridView::InitLayout();
  LayOutColumns(kStatusColumn, kOnOffColumn, kGraphColumn, kSpecTitles, static_cast<int>(std::size(kSpecTitles)));
  RegisterControl(IDS_CTRL_GRAPH_ONOFF, new CCorvGridGraphCheckBox(this, TRUE, IDB_GRAPHBOX, IDB_GRAPHBOX));
  RegisterControl(GX_IDS_CTRL_HOTSPOT, new CZWHotSpotEditBrowse(this, kSpecBrowseButtonWidth, 0));
  // A newline-separated choice list with the goal text first; ReadRow and FillGrid compare the
  // cell against these same two texts.
  m_strTypeChoices = GetGoalText() + "\n" + GetConstraintText() + "\n";
  FinishLayout();
}

void COptimizerSpecificationsView::InitRowStyles(int nFirstRow, int nLastRow) {
  // No grid yet, an empty or inverted range, or a range starting at the header row styles nothing.
  if (!GetParam() || nFirstRow > nLastRow || nFirstRow < 1) return;
  BulkChange change(*this, true);
  auto column = [&](int id) { return ColumnRange(id, nFirstRow, nLastRow); };
  // New rows start with an OK status until FillGrid sets the run's marks.
  SetStatusCell(column(kStatusColumn), corvant::model::kStatusOk, "Okay");
  SetStyleRange(column(kOnOffColumn), CheckStyle(IDS_CTRL_USE_ONOFF, kSpecOnOffTip));
  SetStyleRange(column(kGraphColumn), CheckStyle(IDS_CTRL_GRAPH_ONOFF, kSpecGraphTip));
  SetStyleRange(column(kProfileColumn), TextStyle(GX_IDS_CTRL_CBS_DROPDOWNLIST).SetChoiceList(m_strProfileChoices));
  SetStyleRange(column(kMeasurementColumn), TextStyle(GX_IDS_CTRL_HOTSPOT));
  SetStyleRange(column(kTypeColumn), TextStyle(GX_IDS_CTRL_CBS_DROPDOWNLIST)
                                         .SetHorizontalAlignment(DT_CENTER)
                                         .SetChoiceList(m_strTypeChoices));
  for (int id : {kMinColumn, kMaxColumn, kOriginalColumn, kCurrentColumn, kErrorColumn}) {
    SetStyleRange(column(id), NumberStyle(DT_RIGHT));
  }
  // Weight alone takes the non-negative number style, centered like the Type column.
  SetStyleRange(column(kWeightColumn), NonNegativeNumberStyle(DT_CENTER));
}

BOOL COptimizerSpecificationsView::OnValidateCell(ROWCOL nRow, ROWCOL nCol) {
  // The measurement check runs first; when it refuses the cell, the base validation is not
  // reached.
  return AcceptEditedMeasurement(*this, nCol, Col(kMeasurementColumn)) && COptimizerGridView::OnValidateCell(nRow, nCol);
}

BOOL COptimizerSpecificationsView::IsRequiredCell(ROWCOL, ROWCOL nCol) {
  return nCol == Col(kProfileColumn) || nCol == Col(kMeasurementColumn) || nCol == Col(kWeightColumn);
}

bool COptimizerSpecificationsView::ShowsType(int engine) { return engine == QX_ENGINE_MODIFIED_LSQ; }

bool COptimizerSpecificationsView::ShowsWeight(int engine) {
  return engine == QX_ENGINE_LSQ || engine == QX_ENGINE_MODIFIED_LSQ;
}

bool COptimizerSpecificationsView::UpdateEngineColumns() {
  CCorvantManager* manager = Manager();
  // Only a missing manager gives false; with no grid yet the columns are left as they are and the
  // call still succeeds.
  if (!manager || !GetParam()) return manager != nullptr;
  const int engine = manager->GetOptimizerSettings().GetEngine();
  for (auto [id, shown] : {std::pair{kTypeColumn, ShowsType(engine)}, std::pair{kWeightColumn, ShowsWeight(engine)}}) {
    const ROWCOL col = Col(id);
    // A column changes only when its hidden state disagrees with the engine: with LSQ, Type is not
    // shown, so a visible Type column (IsColHidden false equals shown false) is hidden, while
    // Weight, hidden and shown, is revealed.
    if (col && IsColHidden(col) == shown) HideCols(col, col, !shown);
  }
  return true;
}

BOOL COptimizerSpecificationsView::OnTrackColWidth(ROWCOL nCol) {
  CCorvantManager* manager = Manager();
  // Without a manager the engine is -1, which shows neither column, so neither can be resized.
  const int engine = manager ? manager->GetOptimizerSettings().GetEngine() : -1;
  // A column the engine hides refuses width tracking, so a drag cannot reopen it.
  if ((nCol == Col(kTypeColumn) && !ShowsType(engine)) || (nCol == Col(kWeightColumn) && !ShowsWeight(engine))) {
    return FALSE;
  }
  return COptimizerGridView::OnTrackColWidth(nCol);
}

// ---- Rows and records -----------------------------------------------------------------------

CString COptimizerSpecificationsView::RowKey(ROWCOL nRow) {
  // Built as the graph names its traces, so a row and its graph cell match.
  return StandardTraceName(Text(nRow, kProfileColumn), Text(nRow, kMeasurementColumn));
}

bool COptimizerSpecificationsView::UpdateRowCount() {
  CCorvantManager* manager = Manager();
  // The count comes from the selected run, the one FillGrid shows, not necessarily the latest.
  return manager && SetRecordCount(static_cast<int>(manager->GetOptimizerStdSpecs(manager->GetSelectedRun()).size()));
}

bool COptimizerSpecificationsView::FillGrid() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return false;
  BulkChange change(*this);
  const std::vector<CQXOptimizerStdSpecs> records = manager->GetOptimizerStdSpecs(manager->GetSelectedRun());
  // Rows are capped by both the records and the data rows, so a record count set by UpdateRowCount
  // bounds how many records are shown.
  const int rows = std::min(static_cast<int>(records.size()), m_nDataRowCount);
  // The run marks are gathered once for the optimizer analysis and asked per record.
  corvant::app::RunDataMarks marks(*manager, AnalysisOptimizer);
  for (int i = 0; i < rows; ++i) {
    CQXOptimizerStdSpecs record = records[static_cast<std::size_t>(i)];
    const ROWCOL row = static_cast<ROWCOL>(i + 1);
    // The row takes its styles before its texts so each text lands in a styled cell.
    StyleFilledRow(row);
    SetText(row, kOnOffColumn, record.GetState() ? "1" : "0");
    SetGraphCell(row, kGraphColumn, StandardTraceName(record.GetProfileName(), record.GetName()),
                 record.GetGraphState());
    SetText(row, kProfileColumn, record.GetProfileName());
    SetText(row, kMeasurementColumn, record.GetName());
    SetText(row, kMinColumn, record.GetMinText());
    SetText(row, kMaxColumn, record.GetMaxText());
    SetText(row, kTypeColumn, record.GetIsGoal() ? GetGoalText() : GetConstraintText());
    SetText(row, kWeightColumn, record.GetWeight());
    SetText(row, kOriginalColumn, record.GetNominalText());
    SetText(row, kCurrentColumn, record.GetCurrentText());
    SetText(row, kErrorColumn, record.GetErrorRelText());
    // A record counts as having a value when its current text is not empty.
    const corvant::app::RowStatus status = marks.Of(record.GetProfileName(), !record.GetCurrentText().IsEmpty(),
                                                    record.GetSeverity(true), record.GetNotes());
    SetStatusCell(CGXRange(row, Col(kStatusColumn)), status.flag, status.tip.c_str());
  }
  // Reapplying the user's last sort means row i no longer has to hold records[i - 1]; SaveGridData
  // matches rows to records by name for that reason.
  SortByColumn(GetLastSortCol(), GetLastSortOrder());
  // True only when at least one row was filled.
  return rows > 0;
}

void COptimizerSpecificationsView::ReadRow(ROWCOL nRow, CQXOptimizerStdSpecs& record) {
  // Rows outside the data rows leave the record untouched.
  if (nRow < 1 || nRow > static_cast<ROWCOL>(m_nDataRowCount)) return;
  record.SetState(Text(nRow, kOnOffColumn) == "1");
  record.SetGraphState(Text(nRow, kGraphColumn) == "1");
  // Any text other than the goal text makes the record a constraint.
  record.SetIsGoal(Text(nRow, kTypeColumn) == GetGoalText());
  record.SetProfileName(Text(nRow, kProfileColumn).GetString());
  record.SetName(Text(nRow, kMeasurementColumn).GetString());
  record.SetMin(Text(nRow, kMinColumn).GetString());
  record.SetMax(Text(nRow, kMaxColumn).GetString());
  record.SetWeight(Text(nRow, kWeightColumn).GetString());
}

bool COptimizerSpecificationsView::SaveGridData() {
  bool result = false;
  CCorvantManager* manager = ManagerToSaveTo(result);
  // Without a manager to save to, the result ManagerToSaveTo set is returned unchanged.
  if (!manager) return result;
  // Each row takes its own record back, values and status included.
  std::vector<CQXOptimizerStdSpecs> list = RecordsOfRows(
      manager->GetOptimizerStdSpecs(manager->GetLatestRun()),
      [](CQXOptimizerStdSpecs record) { return StandardTraceName(record.GetProfileName(), record.GetName()); },
      [&](ROWCOL row, CQXOptimizerStdSpecs& record) { ReadRow(row, record); });
  // The list replaces the manager's standard specifications whole before they are pushed.
  manager->GetOptimizerData().GetStdSpecs() = std::move(list);
  return manager->PushOptimizerSpecs(1);
}

bool COptimizerSpecificationsView::ContainsSpecification(const CString& profile, const CString& measurement) {
  // FindNamedRow gives 0 when no row lists the pair.
  return FindNamedRow(profile, measurement) != 0;
}

ROWCOL COptimizerSpecificationsView::AppendSpecification(const CString& profile, const CString& measurement) {
  const ROWCOL row = static_cast<ROWCOL>(AddRows(1));
  // The new row is styled before its texts are set.
  StyleEditableRows(row, row);
  SetText(row, kOnOffColumn, "1");
  SetText(row, kProfileColumn, profile);
  SetText(row, kMeasurementColumn, measurement);
  SetGraphCell(row, kGraphColumn, StandardTraceName(profile, measurement), true);
  SetText(row, kTypeColumn, GetGoalText());
  SetText(row, kWeightColumn, "1");
  return row;
}

bool COptimizerSpecificationsView::AddSpecifications(const std::vector<CQXOptimizerStdSpecs>& specifications) {
  // Empty input, no grid or a grid that cannot be edited adds nothing.
  if (specifications.empty() || !GetParam() || !IsEditable()) return false;
  bool added = false;
  {
    BulkChange change(*this, true);
    for (CQXOptimizerStdSpecs record : specifications) {
      // A record already listed is skipped; since each appended row is found by later calls, a
      // pair that occurs twice in the list is added once.
      if (ContainsSpecification(record.GetProfileName(), record.GetName())) continue;
      const ROWCOL row = AppendSpecification(record.GetProfileName(), record.GetName());
      // The defaults AppendSpecification set are overridden only by what the record carries: an
      // empty weight keeps 1 and an empty Min or Max stays blank.
      SetText(row, kOnOffColumn, record.GetState() ? "1" : "0");
      // The graph cell is rewritten only to turn it off, since the append turned it on.
      if (!record.GetGraphState()) SetGraphCell(row, kGraphColumn, RowKey(row), false);
      if (!record.GetWeight().IsEmpty()) {
        // The weight is parsed at 14 digits of precision and shown as the parser's text.
        SetText(row, kWeightColumn, CZWDoubleEx(record.GetWeight().GetString(), 14).GetText());
      }
      if (!record.GetMinText().IsEmpty()) SetText(row, kMinColumn, record.GetMinText());
      if (!record.GetMaxText().IsEmpty()) SetText(row, kMaxColumn, record.GetMaxText());
      if (!record.GetIsGoal()) SetText(row, kTypeColumn, GetConstraintText());
      added = true;
    }
  }
  // The grid is marked modified only when at least one row was appended.
  if (added) SetModified(TRUE);
  return added;
}

// ---- What the user does ---------------------------------------------------------------------

void COptimizerSpecificationsView::CreateNewMeasurement() {
  if (!GetParam() || !IsEditable()) return;
  CNewMeasurementDlg dialog(this, CString(), CString(), 0);
  if (dialog.DoModal() != IDOK) return;
  const CString profile = dialog.GetSelectedProfileName();
  const CString measurement = dialog.GetExpression();
  // A pair RefusesListedName turns down adds no row.
  if (RefusesListedName(profile, measurement)) return;
  {
    // The bulk change closes before the grid is marked modified.
    BulkChange change(*this, true);
    AppendSpecification(profile, measurement);
  }
  SetModified(TRUE);
}

void COptimizerSpecificationsView::ImportMeasurements() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam() || !IsEditable()) return;
  CImportMeasurementDlg dialog(manager->GetSimulationProfiles(), nullptr);
  // A cancelled dialog or one with no measurements chosen changes nothing.
  if (dialog.DoModal() != IDOK || dialog.GetMeasurementCount() == 0) return;
  corvant::app::WaitCursor wait(*this);
  std::vector<CQXOptimizerStdSpecs> records;
  CString profile;
  CString measurement;
  // GetMeasurement returns false past the last index, which ends the loop.
  for (int i = 0; dialog.GetMeasurement(i, profile, measurement); ++i) {
    // Each record carries only the profile and the measurement; AddSpecifications reads the rest
    // from the record as newly made.
    records.emplace_back();
    records.back().SetProfileName(profile.GetString());
    records.back().SetName(measurement.GetString());
  }
  AddSpecifications(records);
}

BOOL COptimizerSpecificationsView::OnInstructionsRowClick(ROWCOL, ROWCOL) {
  // A grid that cannot be edited leaves the click to others by returning FALSE.
  if (!IsEditable()) return FALSE;
  ImportMeasurements();
  return TRUE;
}

bool COptimizerSpecificationsView::CanTroubleshoot() {
  // Exactly one selected data row is needed, since the simulator is given one profile and
  // measurement.
  return GetParam() && IsEditable() && SelectedDataRows().size() == 1 && m_nDataRowCount > 0;
}

void COptimizerSpecificationsView::TroubleshootSelected() {
  CCorvantManager* manager = Manager();
  const std::vector<ROWCOL> rows = SelectedDataRows();
  if (!manager || rows.size() != 1) return;
  manager->TroubleshootInSimulator(Text(rows.front(), kProfileColumn), Text(rows.front(), kMeasurementColumn),
                                   kOptimizerTroubleshoot);
}

BOOL COptimizerSpecificationsView::OnEndEditing(ROWCOL nRow, ROWCOL nCol) {
  // The modify flag is read before the base call ends the edit.
  CGXControl* control = GetCurrentCellControl();
  const bool modified = control && control->GetModify();
  const BOOL result = COptimizerGridView::OnEndEditing(nRow, nCol);
  // Only an edited Weight cell of a data row is normalized; other cells and unchanged weights keep
  // their text.
  if (modified && nCol == Col(kWeightColumn) && nRow >= 1 && nRow <= static_cast<ROWCOL>(m_nDataRowCount)) {
    NormalizeNumberCell(nRow, nCol);
  }
  return result;
}

BOOL COptimizerSpecificationsView::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint pt) {
  CMenu menu;
  CMenu* popup = menu.LoadMenu(kContextMenus) ? menu.GetSubMenu(kSpecificationsPopup) : nullptr;
  // Without the menu or its popup nothing is shown and FALSE is returned.
  return popup && ShowContextMenu(popup, pt.x, pt.y, kSpecPopupThenCommon);
}

BOOL COptimizerSpecificationsView::OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) {
  // The base handles the button first, and its result is what this method returns in every case.
  const BOOL result = COptimizerGridView::OnClickedButtonRowCol(nRow, nCol);
  // Header rows, rows past the data and grids that cannot be edited get nothing more.
  if (nRow < 1 || nRow > static_cast<ROWCOL>(m_nDataRowCount) || !IsEditable()) return result;
  // Any button on a data row marks the grid modified, even when the dialog below is then
  // cancelled.
  SetModified(TRUE);
  if (nCol == Col(kGraphColumn)) {
    // Redraws the graph box to show whether the row's trace is checked.
    ShowTraceAsChecked(nRow, kGraphColumn, RowKey(nRow));
  } else if (nCol == Col(kMeasurementColumn)) {
    // The browse button of the measurement cell reopens the dialog with the row's current pair.
    CNewMeasurementDlg dialog(this, Text(nRow, kProfileColumn), Text(nRow, kMeasurementColumn), 0);
    if (dialog.DoModal() != IDOK) return result;
    const CString profile = dialog.GetSelectedProfileName();
    const CString measurement = dialog.GetExpression();
    if (RefusesListedName(profile, measurement, nRow)) return result;
    // The old key is taken before the rename so the results kept under the old trace name can be
    // dropped.
    const CString previous = RowKey(nRow);
    {
      BulkChange change(*this, true);
      SetText(nRow, kProfileColumn, profile);
      SetText(nRow, kMeasurementColumn, measurement);
    }
    ForgetResultsOfRenamedRow(nRow, previous);
  }
  return result;
}

// ---- Rows sent from other analyses ------------------------------------------------------------

void COptimizerSpecificationsView::RemoveDuplicateClipboardRows(CDWordArray& aRows) {
  // Incoming rows whose profile and measurement the grid already lists are dropped before the
  // paste.
  DropListedClipboardRows(aRows, kProfileColumn, kMeasurementColumn);
}

bool COptimizerSpecificationsView::PasteClipboardData(const CDWordArray& aRows) {
  // When the base paste fails, no pasted row gets the defaults below.
  if (!COptimizerGridView::PasteClipboardData(aRows)) return false;
  BulkChange change(*this, true);
  // Each pasted row gets the defaults AppendSpecification gives: graph on, enabled, a goal of
  // weight 1.
  for (INT_PTR i = 0; i < aRows.GetSize(); ++i) {
    const ROWCOL row = static_cast<ROWCOL>(aRows[i]);
    SetGraphCell(row, kGraphColumn, RowKey(row), true);
    SetText(row, kOnOffColumn, "1");
    SetText(row, kTypeColumn, GetGoalText());
    SetText(row, kWeightColumn, "1");
  }
  return true;
}
