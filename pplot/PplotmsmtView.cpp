/*
 * Shows the plot data's measurement records as grid rows and writes the edited rows back into that
 * data. UpdateRowCount pulls the plot data from the manager and sizes the grid to its measurement
 * list. FillGrid then writes each record's on/off state, names, type, min/max range and status
 * into its row. SaveGridData goes the other way: it rebuilds the measurement list from the rows
 * and pushes the settings. Rows added through the dialogs go through AppendRow, and StyleDataRows
 * must follow, so the read-only columns are locked again. The document hints in OnUpdate decide
 * when the grid is locked during a run, refilled or saved.
 */
#include "pplot/PplotmsmtView.h"

#include "app/manager/CorvantManager.h"
#include "app/run/WaitCursor.h"
#include "app/status/RunDataMarks.h"
#include "app/status/ManagerMessages.h"
#include "core/grid/QXClipboardData.h"
#include "foundation/types/ZWString.h"
#include "measure/dialogs/ImportMeasurementDlg.h"
#include "measure/dialogs/NewMeasurementDlg.h"
#include "platform/grid/GXControl.h"
#include "platform/grid/GXGridParam.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/Menu.h"
#include "pplot/PPlotShared.h"
#include "pplot/PPlotSplitterFrame.h"

// Lets the framework construct this view from its runtime class, which the plotter's registration
// passes around.
IMPLEMENT_DYNCREATE(CPplotmsmtView, CPPlotGridView)

using namespace corvant::pplot;

// Destroying the window saves the rows, and Edit Clear is routed to OnEditClearRows so that
// cleared rows also leave the plot data.
BEGIN_MESSAGE_MAP(CPplotmsmtView, CPPlotGridView)
  ON_WM_DESTROY()
  ON_COMMAND(ID_EDIT_CLEAR, OnEditClearRows)
END_MESSAGE_MAP()

namespace {

constexpr UINT kTitleId = 40033;
constexpr UINT kInstructionsId = 3742;
// Decimal places of the Min and Max cells.
constexpr int kMsmtPlaces = 4;
// The two values of a record's IsMeasurement field: FillGrid shows kTraceFlag as Trace and
// anything else as Measurement, and ReadRow writes back only these two.
constexpr int kMeasurementFlag = 1;
constexpr int kTraceFlag = 2;
// Menu resource and the index of the sub-menu inside it that serves as the right-click popup.
constexpr UINT kMsmtPopupMenu = 260;
constexpr int kGridPopup = 9;
// ShowContextMenu: the popup followed by the grid's common items.
constexpr UINT kPopupThenCommon = 2;

// Columns the user cannot type into. On/Off is not listed, so its box stays clickable; FillGrid
// and StyleDataRows lock these columns again after every row change.
constexpr int kMsmtReadOnlyIds[] = {CPplotmsmtView::kMinColumn, CPplotmsmtView::kMaxColumn,
                                CPplotmsmtView::kProfileColumn, CPplotmsmtView::kMeasurementColumn,
                                CPplotmsmtView::kTypeColumn};

// AddNewRow tests this copy for emptiness, so that a profile or expression of nothing but blanks
// is refused.
CString WithoutBlanks(const CString& text) {
  CZWString copy(text);
  copy.RemoveBlanks();
  return copy;
}

}  // namespace

// Min and Max sort as numbers, so "10" comes after "9". Profile and measurement are the pair of
// columns that name a row.
CPplotmsmtView::CPplotmsmtView() : CPPlotGridView(kGridName, kColumnCount) {
  SetColumnType(kMinColumn, kSortNumeric);
  SetColumnType(kMaxColumn, kSortNumeric);
  SetReadOnlyColumnIds(static_cast<int>(std::size(kMsmtReadOnlyIds)), kMsmtReadOnlyIds);
  SetRowNameColumnIds(kProfileColumn, kMeasurementColumn);
}

CPplotmsmtView::~CPplotmsmtView() = default;

// ---- Layout -------------------------------------------------------------------------

void CPplotmsmtView::OnInitialUpdate() {
  SetInstructionsText(CZWString(kInstructionsId));
  SetWindowContextHelpId(kHelpId);
  // The row count is set before the base initialisation runs. When the plot data cannot be pulled,
  // the view is left unfilled.
  if (!UpdateRowCount()) return;
  CPPlotGridView::OnInitialUpdate();
  SetTitle(CZWString(kTitleId));
  {
    BulkChange change(*this, true);
    // m_bFilling is true only during this first fill, so FillGrid re-applies the last sort only
    // here; later refills keep the rows in record order.
    m_bFilling = true;
    FillGrid();
    m_bFilling = false;
  }
  if (GetDocument()) CPPlotSplitterFrame::EnsureCurrentCell(this);
}

void CPplotmsmtView::InitLayout() {
  CPPlotGridView::InitLayout();
  InitHeaderRow();
  // Header row 0 gets the column titles. Widths are multiples of the default: with a default of
  // 64, profile and type get 96 and measurement gets 128.
  SetValueRange(CGXRange(0, Col(kProfileColumn)), CZWString(3711));
  SetValueRange(CGXRange(0, Col(kMeasurementColumn)), CZWString(3712));
  SetValueRange(CGXRange(0, Col(kTypeColumn)), "Type");
  SetValueRange(CGXRange(0, Col(kMinColumn)), "Min Value");
  SetValueRange(CGXRange(0, Col(kMaxColumn)), "Max Value");
  RegisterCellControls();
  const int standard = GetDefaultColWidth();
  ApplyColumnWidth(kProfileColumn, static_cast<int>(1.5 * standard));
  ApplyColumnWidth(kMeasurementColumn, 2 * standard);
  ApplyColumnWidth(kTypeColumn, static_cast<int>(1.5 * standard));
  ApplyColumnWidth(kMinColumn, standard);
  ApplyColumnWidth(kMaxColumn, standard);
  UpdateProfileChoiceList();
  FinishLayout();
}

void CPplotmsmtView::InitRowStyles(int nFirstRow, int nLastRow) {
  // Row 0 is the header, so ranges starting below 1 or running backwards are ignored, as is any
  // call before the grid has its parameters.
  if (!GetParam() || nFirstRow > nLastRow || nFirstRow < 1) return;
  BulkChange change(*this, true);
  const ROWCOL first = static_cast<ROWCOL>(nFirstRow);
  const ROWCOL last = static_cast<ROWCOL>(nLastRow);
  auto column = [&](int id) { return CGXRange(first, Col(id), last, Col(id)); };
  StyleStatusAndOnOff(first, last);
  for (int id : {kMinColumn, kMaxColumn}) {
    SetStyleRange(column(id), CGXStyle()
                                  .SetControl(kEngineeringNumberControl)
                                  .SetHorizontalAlignment(DT_RIGHT)
                                  .SetWrapText(FALSE)
                                  .SetPlaces(kMsmtPlaces));
  }
}

// Unlocks every column of every data row, then locks the read-only columns again. The order
// matters: swapped, the whole row would end up editable.
void CPplotmsmtView::StyleDataRows() {
  if (!GetParam() || m_nDataRowCount <= 0) return;
  const ROWCOL last = static_cast<ROWCOL>(m_nDataRowCount);
  MakeEditable(CGXRange(1, 1, last, static_cast<ROWCOL>(m_nColCount)), TRUE);
  for (int id : kMsmtReadOnlyIds) MakeReadOnly(CGXRange(1, Col(id), last, Col(id)), TRUE, FALSE);
}

void CPplotmsmtView::ApplyProfileChoices() {
  // Col returns 0 when the grid has no profile column, and then there is nothing to style.
  if (!GetParam() || m_nDataRowCount <= 0 || !Col(kProfileColumn)) return;
  BulkChange change(*this, true);
  SetStyleRange(CGXRange(1, Col(kProfileColumn), static_cast<ROWCOL>(m_nDataRowCount), Col(kProfileColumn)),
                CGXStyle().SetChoiceList(m_strProfileChoices));
}

// ---- Rows and records -------------------------------------------------------------------

bool CPplotmsmtView::UpdateRowCount() {
  CCorvantManager* manager = Manager();
  // False when there is no manager or the pull fails; the grid keeps its old size.
  if (!manager || !manager->PullPPlotData()) return false;
  const int records = static_cast<int>(manager->GetPPlotData().GetMeasurements().size());
  // Before the grid has parameters, only the data row count is recorded, and its result is
  // returned.
  if (!GetParam()) return SetDataRowCount(records) != FALSE;
  BulkChange change(*this, true);
  SetDataRowCount(records);
  // The grid's total row count is taken from m_nRowCount after SetDataRowCount has run, and then
  // all data rows are restyled.
  SetRowCount(static_cast<ROWCOL>(m_nRowCount));
  InitRowStyles(1, m_nDataRowCount);
  return true;
}

bool CPplotmsmtView::FillGrid() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return false;
  corvant::app::WaitCursor wait(*this);
  BulkChange change(*this);
  const std::vector<CQXPPlotMeasurementData>& records = manager->GetPPlotData().GetMeasurements();
  // Fills no more rows than the grid has. With 5 records and 3 data rows, only the first 3 records
  // are shown.
  const int rows = std::min(static_cast<int>(records.size()), m_nDataRowCount);
  const CString okay = CZWString(corvant::model::IDS_QX_OKAY);
  corvant::app::RunDataMarks marks(*manager, AnalysisPPlot);
  for (int i = 0; i < rows; ++i) {
    const CQXPPlotMeasurementData& record = records[static_cast<std::size_t>(i)];
    const ROWCOL row = static_cast<ROWCOL>(i + 1);
    // Each row is unlocked before its cells are written, and its read-only columns are locked
    // again at the end of the loop body.
    MakeEditable(CGXRange(row, 1, row, static_cast<ROWCOL>(m_nColCount)), TRUE);
    auto set = [&](int id, const CString& text) { SetValueRange(CGXRange(row, Col(id)), text); };
    set(kOnOffColumn, record.GetState() ? "1" : "0");
    set(kProfileColumn, record.GetProfileName());
    set(kMeasurementColumn, record.GetName());
    set(kTypeColumn, record.GetIsMeasurement() == kTraceFlag ? kTraceType : kMeasurementType);
    // Min and Max are shown only when the record has run values; otherwise both cells are emptied.
    // "%.14g" shows 1/3 as 0.33333333333333.
    const bool values = !record.GetRunValues().empty();
    set(kMinColumn, values ? CString(FormatString("%.14g", record.GetMinValue())) : CString());
    set(kMaxColumn, values ? CString(FormatString("%.14g", record.GetMaxValue())) : CString());
    // The note counts as OK when it equals the OKAY text, ignoring case.
    const bool ok = record.GetNotes().CompareNoCase(okay) == 0;
    // Notes that say only that the runs stopped (or their data went) warn,
    // as a stopped Monte Carlo row does; any others say why it failed.
    const bool warns = record.GetSeverity(true) == corvant::model::kStatusWarning;
    // OK takes precedence over warning, and warning over error.
    const int flag = ok      ? corvant::model::kStatusOk
                     : warns ? corvant::model::kStatusWarning
                             : corvant::model::kStatusError;
    // The flag and tooltip written to the cell come from the run-data marks, which get the
    // profile, whether values exist, the flag chosen here, and either the OKAY text or the
    // record's notes.
    const corvant::app::RowStatus status =
        marks.Of(record.GetProfileName(), values, flag, ok ? okay : record.GetNotes());
    SetStatusCell(CGXRange(row, Col(kStatusColumn)), status.flag, status.tip.c_str());
    for (int id : kMsmtReadOnlyIds) MakeReadOnly(CGXRange(row, Col(id)), TRUE, FALSE);
  }
  if (m_bFilling) SortByColumn(GetLastSortCol(), GetLastSortOrder());
  // True only when at least one row was filled.
  return rows > 0;
}

void CPplotmsmtView::ReadRow(ROWCOL nRow, CQXPPlotMeasurementData& record) {
  // Rows outside the data rows leave the record untouched. Fields the grid does not show, such as
  // run values and notes, keep whatever the record already held.
  if (nRow < 1 || nRow > static_cast<ROWCOL>(m_nDataRowCount)) return;
  auto text = [&](int id) { return GetValueRowCol(nRow, Col(id)); };
  // Only "1" switches the measurement on.
  record.SetState(text(kOnOffColumn) == "1" ? 1 : 0);
  record.SetProfileName(text(kProfileColumn).GetString());
  // The measurement as the user wrote it: its run values go under that name.
  record.SetName(text(kMeasurementColumn).GetString());
  // "Trace" in any case gives the trace flag; any other type text gives a measurement.
  record.SetIsMeasurement(text(kTypeColumn).CompareNoCase(kTraceType) == 0 ? kTraceFlag : kMeasurementFlag);
}

bool CPplotmsmtView::SaveGridData() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return false;
  CPPlotGridView::SaveGridData();
  std::vector<CQXPPlotMeasurementData>& current = manager->GetPPlotData().GetMeasurements();
  // A copy is kept because the live list is replaced below, and matching rows must still find
  // their old records.
  const std::vector<CQXPPlotMeasurementData> old = current;
  std::vector<CQXPPlotMeasurementData> list;
  list.reserve(static_cast<std::size_t>(m_nDataRowCount));
  // The list is rebuilt in grid order, so after a sort the measurement list follows the rows.
  // Records with no row are dropped.
  for (ROWCOL row = 1; row <= static_cast<ROWCOL>(m_nDataRowCount); ++row) {
    // A row whose full name matches no old record starts from a default record.
    CQXPPlotMeasurementData record;
    const CString name = GetRowFullName(row);
    // The last record of the name wins, as the list is read front to back.
    for (const CQXPPlotMeasurementData& candidate : old) {
      if (candidate.GetFullName().CompareNoCase(name) == 0) record = candidate;
    }
    ReadRow(row, record);
    list.push_back(record);
  }
  current = std::move(list);
  // The result is whether the push of the settings succeeded.
  return manager->PushPPlotSettings();
}

CString CPplotmsmtView::GetRowFullName(ROWCOL nRow) {
  return FullName(GetValueRowCol(nRow, Col(kProfileColumn)), GetValueRowCol(nRow, Col(kMeasurementColumn)));
}

bool CPplotmsmtView::FindRow(const CString& profile, const CString& expression) {
  // FindNamedRow returns a row number, and 0 means no data row has that pair.
  return FindNamedRow(profile, expression) != 0;
}

// ---- Adding rows --------------------------------------------------------------------

ROWCOL CPplotmsmtView::AppendRow(const CString& profile, const CString& expression, bool trace) {
  // The new row is marked modified and switched on. It has no status and no values until the grid
  // is next filled.
  const ROWCOL row = static_cast<ROWCOL>(AddRows(1));
  SetModified(TRUE);
  CString trimmedProfile = profile;
  CString trimmedExpression = expression;
  // Only the ends are trimmed, so " R1 " becomes "R1".
  trimmedProfile.Trim();
  trimmedExpression.Trim();
  SetValueRange(CGXRange(row, Col(kOnOffColumn)), "1");
  SetValueRange(CGXRange(row, Col(kProfileColumn)), trimmedProfile);
  SetValueRange(CGXRange(row, Col(kMeasurementColumn)), trimmedExpression);
  SetValueRange(CGXRange(row, Col(kTypeColumn)), trace ? kTraceType : kMeasurementType);
  return row;
}

bool CPplotmsmtView::AddNewRow(bool trace) {
  // Refused while the grid is read-only, for example during a plotter run.
  if (!GetParam() || IsReadOnly()) return false;
  CNewMeasurementDlg dialog(this, CString(), CString(), trace ? 1 : 0);
  if (dialog.DoModal() != IDOK) return false;
  const CString profile = dialog.GetSelectedProfileName();
  const CString expression = dialog.GetExpression();
  // A blank name or a pair the grid already has is refused without a message.
  if (WithoutBlanks(profile).IsEmpty() || WithoutBlanks(expression).IsEmpty() || FindRow(profile, expression)) {
    return false;
  }
  BulkChange change(*this, true);
  // The bulk change wraps both the append and the restyle, so the row gets its read-only columns
  // locked again before the change ends.
  AppendRow(profile, expression, trace);
  StyleDataRows();
  return true;
}

bool CPplotmsmtView::OnImportMeasurements() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam() || IsReadOnly()) return false;
  const std::vector<CQXProfile> profiles = manager->GetSimulationProfiles();
  CImportMeasurementDlg dialog(profiles, this);
  if (dialog.DoModal() != IDOK || dialog.GetMeasurementCount() <= 0) return false;
  corvant::app::WaitCursor wait(*this);
  BulkChange change(*this, true);
  SetModified(TRUE);
  CString profile;
  CString expression;
  bool added = false;
  // Reads pairs until the dialog reports no more. Each appended row is in the grid before the next
  // FindRow, so a pair listed twice in the import is added only once.
  for (int i = 0; dialog.GetMeasurement(i, profile, expression); ++i) {
    if (FindRow(profile, expression)) continue;
    AppendRow(profile, expression, false);
    added = true;
  }
  StyleDataRows();
  // True only when at least one new row was appended.
  return added;
}

bool CPplotmsmtView::ApplyMeasurementChanges() {
  CCorvantManager* manager = Manager();
  if (!manager) return false;
  // Saving comes first, so the manager evaluates the rows as they now stand.
  SaveGridData();
  manager->UpdatePPlotMeasurementValues();
  if (GetDocument()) {
    corvant::app::WaitCursor wait(*this);
    UpdateAllViews(this, HintMeasurementValues);
  }
  return true;
}

BOOL CPplotmsmtView::OnInstructionsRowClick(ROWCOL, ROWCOL) {
  if (!Manager()) return FALSE;
  // Returns TRUE whenever a manager exists, including when the import is cancelled or adds
  // nothing.
  if (OnImportMeasurements()) ApplyMeasurementChanges();
  return TRUE;
}

// ---- Hints ----------------------------------------------------------------------------

void CPplotmsmtView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  // The base handles the hint first. Undo is switched off while the hint is handled, so refills
  // are not recorded as undoable edits, and the previous setting is restored at the end.
  CPPlotGridView::OnUpdate(pSender, lHint, pHint);
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return;
  const BOOL undo = GetParam()->EnableUndo(FALSE);
  switch (static_cast<int>(lHint)) {
    case HintPPlotStarted:
      SetReadOnly(TRUE);
      break;
    case HintPPlotComplete:
    case HintParametersRemoved:
    case HintParametersChanged:
      // The grid stays read-only while the manager is paused, but it is still refilled.
      if (!manager->IsPaused()) SetReadOnly(FALSE);
      UpdateRowCount();
      FillGrid();
      break;
    case HintMeasurementOff:
      // Only saves; the grid is not refilled.
      SaveGridData();
      break;
    case HintMeasurementValues:
    case HintRunDataChanged:
      UpdateRowCount();
      FillGrid();
      break;
    case HintProfilesReplaced:
      // New profile names become the profile choices of every data row.
      UpdateProfileChoiceList();
      ApplyProfileChoices();
      break;
    default:
      OnSharedHint(static_cast<int>(lHint));
      break;
  }
  GetParam()->EnableUndo(undo);
}

void CPplotmsmtView::OnDestroy() {
  // Saves while the grid still exists, before the base destroys the window.
  SaveGridData();
  CPPlotGridView::OnDestroy();
}

// ---- Grid hooks -------------------------------------------------------------------------

void CPplotmsmtView::OnActivateGrid(BOOL bActivate) {
  CPPlotGridView::OnActivateGrid(bActivate);
  // Saves on both activation and deactivation.
  SaveGridData();
}

BOOL CPplotmsmtView::OnEndEditing(ROWCOL nRow, ROWCOL nCol) {
  CCorvantManager* manager = Manager();
  // Min and Max are included here along with the two name columns.
  const bool named = nCol == Col(kMinColumn) || nCol == Col(kMaxColumn) || nCol == Col(kProfileColumn) ||
                     nCol == Col(kMeasurementColumn);
  CGXControl* control = GetCurrentCellControl();
  std::vector<CQXPPlotMeasurementData>* records = manager ? &manager->GetPPlotData().GetMeasurements() : nullptr;
  // Applies only when there is no cell control or the control reports a change, and only for a row
  // that has a record. The row's record is replaced by one read fresh from the row, so its old run
  // values and notes are dropped.
  if (named && records && (!control || control->GetModify()) && nRow >= 1 && nRow <= records->size()) {
    // A renamed row stands for another measurement: no values until it is evaluated.
    CQXPPlotMeasurementData record;
    ReadRow(nRow, record);
    (*records)[nRow - 1] = record;
    BulkChange change(*this, true);
    SetValueRange(CGXRange(nRow, Col(kMinColumn)), "");
    SetValueRange(CGXRange(nRow, Col(kMaxColumn)), "");
    MakeReadOnly(CGXRange(nRow, Col(kMinColumn), nRow, Col(kMaxColumn)), TRUE, FALSE);
  }
  return CPPlotGridView::OnEndEditing(nRow, nCol);
}

BOOL CPplotmsmtView::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint pt) {
  CMenu menu;
  // When the menu fails to load, no popup is shown, but the click still counts as handled.
  CMenu* popup = menu.LoadMenu(kMsmtPopupMenu) ? menu.GetSubMenu(kGridPopup) : nullptr;
  if (popup) ShowContextMenu(popup, pt.x, pt.y, kPopupThenCommon);
  return TRUE;
}

BOOL CPplotmsmtView::OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) {
  // The base handles the click first, so the cell is read only after that handler has run.
  const BOOL result = CPPlotGridView::OnClickedButtonRowCol(nRow, nCol);
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam() || !GetDocument() || nCol != Col(kOnOffColumn)) return result;
  if (nRow < 1 || nRow > static_cast<ROWCOL>(m_nDataRowCount)) return result;
  SaveGridData();
  // "0" means switched off: the rows are saved and views told, without evaluation. Otherwise the
  // measurements are evaluated first.
  if (GetValueRowCol(nRow, nCol) == "0") {
    UpdateAllViews(this, HintMeasurementOff);
  } else {
    manager->UpdatePPlotMeasurementValues();
    UpdateAllViews(this, HintMeasurementValues);
  }
  return result;
}

void CPplotmsmtView::OnEditClearRows() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetDocument() || !GetParam() || !CanDeleteSelectedRows()) return;
  int removed = 0;
  // Records are removed by full name before OnEditClear empties the rows, because the names are
  // read from those rows.
  for (ROWCOL row : SelectedDataRows()) {
    manager->GetPPlotData().RemoveMeasurement(GetRowFullName(row));
    ++removed;
  }
  OnEditClear();
  // Views are told only when at least one selected data row was removed.
  if (removed > 0) UpdateAllViews(this, HintMeasurementOff);
}

// ---- Rows from other analyses ------------------------------------------------------------------

void CPplotmsmtView::RemoveDuplicateClipboardRows(CDWordArray& aRows) {
  // Drops copied rows whose profile and expression pair the grid already has. A row with both
  // empty is never treated as a duplicate and is kept.
  DropListedCopiedRows(aRows, kProfileColumn, kMeasurementColumn, [&](const CString& profile, const CString& expression) {
    return !(profile.IsEmpty() && expression.IsEmpty()) && FindRow(profile, expression);
  });
}

void CPplotmsmtView::AfterRowsPasted(ROWCOL, ROWCOL) {
  CCorvantManager* manager = Manager();
  // Saves even without a manager or document; SaveGridData checks for the manager itself.
  SaveGridData();
  if (!manager || !GetDocument()) return;
  manager->UpdatePPlotMeasurementValues();
  corvant::app::WaitCursor wait(*this);
  UpdateAllViews(this, HintMeasurementValues);
}

BOOL CPplotmsmtView::IsRequiredCell(ROWCOL, ROWCOL nCol) {
  // Only the profile and measurement cells must be filled.
  return nCol == Col(kProfileColumn) || nCol == Col(kMeasurementColumn);
}
