// The statistics grid: its columns and styles, rows to and from the records,
// the hints, the selection and the current measurement. What the user does
// to the rows (evaluate, add, import, edit, paste) lives in
// MonteCarloStatisticsEditing.cpp.

#include "montecarlo/MonteCarloStatisticsView.h"

#include "app/manager/CorvantManager.h"
#include "app/run/WaitCursor.h"
#include "app/status/RunDataMarks.h"
#include "app/status/ManagerMessages.h"
#include "core/cells/CellControlIds.h"
#include "core/cells/CorvGridCheckBox.h"
#include "core/cells/ZWEditDoubleControl.h"
#include "core/cells/ZWHotSpotEditBrowse.h"
#include "montecarlo/MonteCarloShared.h"
#include "montecarlo/MonteCarloSplitterFrame.h"
#include "platform/grid/GXGridParam.h"
#include "platform/mfc/FrameworkIds.h"

IMPLEMENT_DYNCREATE(CMonteCarloStatisticsView, CMonteCarloGridView)

using namespace corvant::montecarlo;

// The Clear command goes to OnEditClearRows, so deleting rows this way re-saves the records and
// the current measurement.
BEGIN_MESSAGE_MAP(CMonteCarloStatisticsView, CMonteCarloGridView)
  ON_WM_DESTROY()
  ON_COMMAND(ID_EDIT_CLEAR, OnEditClearRows)
END_MESSAGE_MAP()

namespace {

constexpr UINT kStatsTitleId = 3772;
constexpr UINT kStatsInstructionsId = 3742;
constexpr const char* kOnOffTip = "Click to enable/disable the evaluation of this measurement";
// The same id registers the number control in InitLayout and selects it in InitRowStyles, so both
// uses must agree.
constexpr WORD kStatsNumberControl = 26825;
// Width of the browse button on the measurement cells.
constexpr int kBrowseButtonWidth = 15;
constexpr int kStatusWidth = 24;

// The header text of each column id (none for the status column).
constexpr UINT kColumnTitles[] = {0, 0, 3710, 3711, 3712, 145, 146, 3766, 3767, 3768, 3769, 3770, 3771};
// These columns keep their widths when the others are resized.
constexpr int kFixedWidthIds[] = {CMonteCarloStatisticsView::kStatusColumn, CMonteCarloStatisticsView::kOnOffColumn};
// The computed figures. The constructor, StyleDataRows and FillGrid all make these columns
// read-only from this one list.
constexpr int kReadOnlyIds[] = {CMonteCarloStatisticsView::kYieldColumn,    CMonteCarloStatisticsView::kMeanColumn,
                                CMonteCarloStatisticsView::kStdDevColumn,   CMonteCarloStatisticsView::kThreeSigmaColumn,
                                CMonteCarloStatisticsView::kSixSigmaColumn, CMonteCarloStatisticsView::kMedianColumn};

// What is said beside the record's yield: how many of its runs gave no
// value; empty when every run gave one.
CString NoValueNote(const CQXMonteCarloData& record) {
  // For example, 3 of 100 runs without a value gives "3 of 100 runs gave no value; ...".
  const std::size_t without = record.CountRunsWithoutValue();
  if (without == 0) return CString();
  return CString(FormatString("%zu of %zu runs gave no value; the yield counts them as outside the limits.", without,
                              record.GetResults().size()));
}

// The number columns, limits first.
constexpr int kFirstNumberColumn = CMonteCarloStatisticsView::kCursorMinColumn;
// The columns from the lower limit to the median are treated as one block. This relies on their
// ids being consecutive.
constexpr int kLastNumberColumn = CMonteCarloStatisticsView::kMedianColumn;

}  // namespace

CMonteCarloStatisticsView::CMonteCarloStatisticsView() : CMonteCarloGridView(kGridName) {
  // Each column id maps to itself.
  m_nColCount = kColumnCount;
  // The trailing column takes the stretch to the grid's edge and stays out of
  // the batch output's text, so that Median is there like every figure.
  SetExtraColumn(true);
  // One more entry than there are columns, so that id 0 is mapped too.
  int ids[kColumnCount + 1];
  for (int id = 0; id <= kColumnCount; ++id) ids[id] = id;
  SetColumnIds(kColumnCount + 1, ids);
  // The limits and the figures sort by number rather than by text.
  for (int id = kFirstNumberColumn; id <= kLastNumberColumn; ++id) SetColumnType(id, kSortNumeric);
  SetFixedWidthColumnIds(static_cast<int>(std::size(kFixedWidthIds)), kFixedWidthIds);
  SetPrintKeyColumnId(kMeasurementColumn);
  SetReadOnlyColumnIds(static_cast<int>(std::size(kReadOnlyIds)), kReadOnlyIds);
  // A row's full name is built from its profile and measurement. Finding rows, finding records and
  // the duplicate checks all depend on it.
  SetRowNameColumnIds(kProfileColumn, kMeasurementColumn);
}

// Can be null; every caller here checks before using it.
CCorvantManager* CMonteCarloStatisticsView::Manager() const { return corvant::montecarlo::Manager(); }

ROWCOL CMonteCarloStatisticsView::Col(int nId) {
  const int col = FindColumn(nId);
  // Gives 0 when the id has no column, which callers such as InitLayout test before writing.
  return col > 0 ? static_cast<ROWCOL>(col) : 0;
}

// ---- Layout -------------------------------------------------------------------------

void CMonteCarloStatisticsView::OnInitialUpdate() {
  SetInstructionsText(CZWString(kStatsInstructionsId));
  SetWindowContextHelpId(kHelpId);
  // Without a manager the base initial update does not run at all.
  if (!UpdateRowCount()) return;
  CMonteCarloGridView::OnInitialUpdate();
  SetTitle(CZWString(kStatsTitleId));
  {
    BulkChange change(*this, true);
    // Sorting happens only during this first fill; later fills keep the rows in record order.
    m_bSortOnFill = true;
    FillGrid();
    m_bSortOnFill = false;
    SelectCurrentRow();
  }
  // Gives the grid a current cell when it has none.
  if (GetDocument()) CMonteCarloSplitterFrame::EnsureCurrentCell(this);
}

void CMonteCarloStatisticsView::InitLayout() {
  CMonteCarloGridView::InitLayout();
  for (int id = 1; id <= kColumnCount; ++id) {
    // Titles go to header row 0, only for ids with a title and a column.
    if (kColumnTitles[id] != 0 && Col(id)) SetValueRange(CGXRange(0, Col(id)), CZWString(kColumnTitles[id]));
  }
  // The controls are registered before InitRowStyles, which assigns them to cells.
  RegisterControl(IDS_CTRL_USE_ONOFF, new CCorvGridCheckBox(this, TRUE, IDB_CHECKBOX, IDB_CHECKBOX));
  RegisterControl(GX_IDS_CTRL_HOTSPOT, new CZWHotSpotEditBrowse(this, kBrowseButtonWidth, 0));
  RegisterControl(kStatsNumberControl, new CZWEditDoubleControl(this, kStatsNumberControl));
  const int standard = GetDefaultColWidth();
  ApplyColumnWidth(kStatusColumn, kStatusWidth);
  ApplyColumnWidth(kOnOffColumn, 3 * CCorvGridCheckBox::kBoxSize);
  // For example, a standard width of 80 gives the profile 120 and the measurement 160.
  ApplyColumnWidth(kProfileColumn, static_cast<int>(1.5 * standard));
  ApplyColumnWidth(kMeasurementColumn, 2 * standard);
  for (int id = kFirstNumberColumn; id <= kLastNumberColumn; ++id) ApplyColumnWidth(id, standard);
  // Runs before InitRowStyles, which hands m_strProfileChoices to the profile cells.
  UpdateProfileChoiceList();
  InitRowStyles(1, m_nDataRowCount);
  // The header row is disabled, so its titles cannot be edited.
  SetStyleRange(CGXRange(0, 1, 0, static_cast<ROWCOL>(m_nColCount)), CGXStyle().SetEnabled(FALSE));
}

void CMonteCarloStatisticsView::InitParams() {
  CMonteCarloGridView::InitParams();
  EnableRowSelection(TRUE);
  ShowArrowRowHeader(TRUE);
}

void CMonteCarloStatisticsView::InitRowStyles(int nFirstRow, int nLastRow) {
  // Reversed ranges and row numbers below 1 style nothing.
  if (!GetParam() || nFirstRow > nLastRow || nFirstRow < 1) return;
  BulkChange change(*this, true);
  const ROWCOL first = static_cast<ROWCOL>(nFirstRow);
  const ROWCOL last = static_cast<ROWCOL>(nLastRow);
  auto column = [&](int id) { return CGXRange(first, Col(id), last, Col(id)); };
  // Each row starts as Okay until FillGrid sets its real status.
  SetStatusCell(column(kStatusColumn), corvant::model::kStatusOk, "Okay");
  SetStyleRange(column(kOnOffColumn), CGXStyle()
                                          .SetControl(IDS_CTRL_USE_ONOFF)
                                          .SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, kOnOffTip)
                                          .SetHorizontalAlignment(DT_CENTER));
  SetStyleRange(column(kProfileColumn),
                CGXStyle().SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST).SetChoiceList(m_strProfileChoices));
  SetStyleRange(column(kMeasurementColumn),
                CGXStyle().SetControl(GX_IDS_CTRL_HOTSPOT).SetHorizontalAlignment(DT_LEFT).SetWrapText(FALSE));
  for (int id = kFirstNumberColumn; id <= kLastNumberColumn; ++id) {
    SetStyleRange(column(id), CGXStyle()
                                  .SetControl(kStatsNumberControl)
                                  .SetHorizontalAlignment(DT_RIGHT)
                                  .SetWrapText(FALSE)
                                  .SetPlaces(kPlaces));
  }
}

void CMonteCarloStatisticsView::ApplyProfileChoices() {
  // Only the choice list of the profile cells changes; the rest of their style stays.
  if (!GetParam() || m_nDataRowCount <= 0 || !Col(kProfileColumn)) return;
  BulkChange change(*this, true);
  SetStyleRange(CGXRange(1, Col(kProfileColumn), static_cast<ROWCOL>(m_nDataRowCount), Col(kProfileColumn)),
                CGXStyle().SetChoiceList(m_strProfileChoices));
}

void CMonteCarloStatisticsView::StyleDataRows() {
  if (!GetParam() || m_nDataRowCount <= 0) return;
  const ROWCOL last = static_cast<ROWCOL>(m_nDataRowCount);
  // The whole area becomes editable, then the computed columns read-only again. Limit cells stay
  // editable here even for rows without results, which FillGrid handles differently.
  MakeEditable(CGXRange(1, 1, last, static_cast<ROWCOL>(m_nColCount)), TRUE);
  for (int id : kReadOnlyIds) MakeReadOnly(CGXRange(1, Col(id), last, Col(id)), TRUE, FALSE);
}

// ---- Rows and records -------------------------------------------------------------------

bool CMonteCarloStatisticsView::UpdateRowCount() {
  CCorvantManager* manager = Manager();
  // Returns false only without a manager, or when setting the count fails before the grid has its
  // parameters.
  if (!manager) return false;
  // There is one data row per record.
  const int records = static_cast<int>(manager->GetMonteCarloData().size());
  if (!GetParam()) return SetDataRowCount(records) != FALSE;
  BulkChange change(*this, true);
  SetDataRowCount(records);
  SetRowCount(static_cast<ROWCOL>(m_nRowCount));
  InitRowStyles(1, m_nDataRowCount);
  return true;
}

bool CMonteCarloStatisticsView::FillGrid() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return false;
  corvant::app::WaitCursor wait(*this);
  BulkChange change(*this);
  std::vector<CQXMonteCarloData>& records = manager->GetMonteCarloData();
  // Only as many rows as both the records and the data rows allow are filled; any others are left
  // as they are.
  const int rows = std::min(static_cast<int>(records.size()), m_nDataRowCount);
  // Made once, then asked for each row's status below.
  corvant::app::RunDataMarks marks(*manager, AnalysisMonteCarlo);
  for (int i = 0; i < rows; ++i) {
    CQXMonteCarloData& record = records[static_cast<std::size_t>(i)];
    const ROWCOL row = static_cast<ROWCOL>(i + 1);
    MakeEditable(CGXRange(row, 1, row, static_cast<ROWCOL>(m_nColCount)), TRUE);
    auto set = [&](int id, const CString& text) { SetValueRange(CGXRange(row, Col(id)), text); };
    set(kOnOffColumn, record.GetState() ? "1" : "0");
    set(kProfileColumn, record.GetProfileName());
    set(kMeasurementColumn, record.GetName());
    set(kCursorMinColumn, record.GetMinText());
    set(kCursorMaxColumn, record.GetMaxText());
    set(kYieldColumn, YieldText(record));
    const CString note = NoValueNote(record);
    // An empty note excludes the tooltip attribute, so a yield whose runs all gave values loses
    // any tip it had before.
    SetStyleRange(CGXRange(row, Col(kYieldColumn)),
                  CGXStyle().SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, note.GetString()),
                  note.IsEmpty() ? gxExclude : gxOverride);
    set(kMeanColumn, record.GetMeanText());
    set(kStdDevColumn, record.GetStdDevText());
    set(kThreeSigmaColumn, record.Get3SigmaText());
    set(kSixSigmaColumn, record.Get6SigmaText());
    set(kMedianColumn, record.GetMedianText());
    // The status depends on the profile, whether there are results, the record's severity and its
    // notes.
    const corvant::app::RowStatus status =
        marks.Of(record.GetProfileName(), !record.GetResults().empty(), record.GetSeverity(true), record.GetNotes());
    SetStatusCell(CGXRange(row, Col(kStatusColumn)), status.flag, status.tip.c_str());
    for (int id : kReadOnlyIds) MakeReadOnly(CGXRange(row, Col(id)), TRUE, FALSE);
    // Limits of a measurement without run values have nothing to bound.
    if (record.GetResults().empty()) {
      MakeReadOnly(CGXRange(row, Col(kCursorMinColumn), row, Col(kCursorMinColumn)), TRUE, FALSE);
      MakeReadOnly(CGXRange(row, Col(kCursorMaxColumn), row, Col(kCursorMaxColumn)), TRUE, FALSE);
    }
  }
  if (m_bSortOnFill) SortByColumn(GetLastSortCol(), GetLastSortOrder());
  // True whenever there are records at all, even if no row was filled.
  return !records.empty();
}

void CMonteCarloStatisticsView::ReadRowIntoRecord(ROWCOL nRow, CQXMonteCarloData& record, bool keepStatistics) {
  auto text = [&](int id) { return GetValueRowCol(nRow, Col(id)); };
  // Any On/Off text other than "1" counts as off.
  record.SetState(text(kOnOffColumn) == "1" ? 1 : 0);
  record.SetProfileName(text(kProfileColumn).GetString());
  record.SetName(text(kMeasurementColumn).GetString());
  // With keepStatistics, only state and names are taken; the record's limits and figures stay as
  // they were.
  if (keepStatistics) return;
  record.SetMin(text(kCursorMinColumn).GetString());
  record.SetMax(text(kCursorMaxColumn).GetString());
  record.SetYield(text(kYieldColumn).GetString());
  record.SetMean(text(kMeanColumn).GetString());
  record.SetStdDev(text(kStdDevColumn).GetString());
  record.Set3Sigma(text(kThreeSigmaColumn).GetString());
  record.Set6Sigma(text(kSixSigmaColumn).GetString());
  record.SetMedian(text(kMedianColumn).GetString());
}

bool CMonteCarloStatisticsView::SaveGridData() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return false;
  // While an edit is ending, the base class's save is skipped.
  if (!m_bEndingEdit) CMonteCarloGridView::SaveGridData();
  std::vector<CQXMonteCarloData> list;
  list.reserve(static_cast<std::size_t>(m_nDataRowCount));
  for (ROWCOL row = 1; row <= static_cast<ROWCOL>(m_nDataRowCount); ++row) {
    // Each row starts from the record found under its full name, so results and anything else the
    // grid does not show carry over. A name with no record starts from a blank one.
    const int index = manager->FindMonteCarloSpec(GetRowFullName(row));
    list.push_back(index >= 0 ? manager->GetMonteCarloData()[static_cast<std::size_t>(index)] : CQXMonteCarloData());
    ReadRowIntoRecord(row, list.back(), false);
  }
  // The list is rebuilt in grid row order. Records whose names are on no row are dropped, and two
  // rows with the same name each get a copy.
  manager->GetMonteCarloData() = std::move(list);
  return manager->PushMonteCarloSpecs();
}

CString CMonteCarloStatisticsView::YieldText(CQXMonteCarloData& record) {
  // An empty computed yield leaves the cell empty.
  if (record.ComputeYield().IsEmpty()) return CString();
  // %lf gives six decimals, so a yield of 97.5 shows as "97.500000%".
  return CString(FormatString("%lf%%", record.GetYield().GetValue()));
}

CString CMonteCarloStatisticsView::GetRowFullName(ROWCOL nRow) {
  return FullName(GetValueRowCol(nRow, Col(kProfileColumn)), GetValueRowCol(nRow, Col(kMeasurementColumn)));
}

CQXMonteCarloData* CMonteCarloStatisticsView::RecordOfRow(ROWCOL nRow) {
  CCorvantManager* manager = Manager();
  const int index = manager ? manager->FindMonteCarloSpec(GetRowFullName(nRow)) : -1;
  // The pointer points into the manager's list and holds only until that list is replaced, as
  // SaveGridData does.
  return index < 0 ? nullptr : &manager->GetMonteCarloData()[static_cast<std::size_t>(index)];
}

bool CMonteCarloStatisticsView::FindRow(const CString& profile, const CString& measurement) {
  // FindNamedRow gives 0 when no row matches.
  return FindNamedRow(profile, measurement) != 0;
}

// ---- Hints ----------------------------------------------------------------------------

void CMonteCarloStatisticsView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  CMonteCarloGridView::OnUpdate(pSender, lHint, pHint);
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return;
  // Undo is off while a hint is handled, so refills are no undoable edits, and the previous
  // setting comes back after the switch.
  const BOOL undo = GetParam()->EnableUndo(FALSE);
  switch (static_cast<int>(lHint)) {
    case HintMonteCarloStarted:
      // The grid stays read-only while a run goes on.
      SetReadOnly(TRUE);
      break;
    case HintMonteCarloProgress:
      // The runs so far, shown while the grid stays read-only.
      UpdateRowCount();
      FillGrid();
      SelectCurrentRow();
      break;
    case HintMonteCarloResults:
      // A paused run keeps the grid read-only.
      if (!manager->IsPaused()) SetReadOnly(FALSE);
      UpdateRowCount();
      FillGrid();
      SelectCurrentRow();
      break;
    case HintRunDataChanged:
      FillGrid();
      break;
    case HintCursorsMoved:
      // The graph's cursors become the current measurement's limits.
      ApplyGraphCursors();
      break;
    case HintMonteCarloDump:
      if (CDumpContext* output = manager->GetBatchOutput()) {
        // The grid's text comes first, then the notes on runs without values.
        DumpText(output);
        DumpNoValueNotes(*output);
      }
      break;
    case HintStoreGrids:
      SaveGridData();
      break;
    case HintSettingsSheetClosed:
      UpdateProfileChoiceList();
      break;
    case HintProfilesReplaced:
      // The profile cells take the new choices.
      UpdateProfileChoiceList();
      ApplyProfileChoices();
      break;
    default:
      break;
  }
  GetParam()->EnableUndo(undo);
}

void CMonteCarloStatisticsView::DumpNoValueNotes(CDumpContext& output) {
  CCorvantManager* manager = Manager();
  if (!manager) return;
  bool any = false;
  for (const CQXMonteCarloData& record : manager->GetMonteCarloData()) {
    const CString note = NoValueNote(record);
    if (note.IsEmpty()) continue;
    // One line per record with a note, indented and named by its full name.
    output << "   " << record.GetFullName() << ": " << note << "\r\n";
    any = true;
  }
  // The closing blank line is written only when at least one note was.
  if (any) output << "\r\n";
}

void CMonteCarloStatisticsView::OnDestroy() {
  // The records take the grid's last edits before the window goes.
  SaveGridData();
  CMonteCarloGridView::OnDestroy();
}

// ---- Selection and the current measurement ------------------------------------------------

void CMonteCarloStatisticsView::SetCurrentMeasurement(ROWCOL nRow) {
  CCorvantManager* manager = Manager();
  // Rows outside the data area change nothing.
  if (!manager || nRow < 1 || nRow > static_cast<ROWCOL>(m_nDataRowCount)) return;
  const CString name = GetRowFullName(nRow);
  // When both the view and the manager already name this measurement, no hint goes out, so
  // selecting the same row again is quiet.
  if (SameName(name, m_strCurrentName) && SameName(name, manager->GetCurrentMonteCarloName())) return;
  manager->SetCurrentMonteCarloName(name);
  m_strCurrentName = CZWString(name.GetString());
  UpdateAllViews(this, HintCurrentMeasurement);
}

void CMonteCarloStatisticsView::SelectCurrentRow() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return;
  if (m_nDataRowCount <= 0) {
    // Without rows no measurement is current; a header's titles name none.
    if (!manager->GetCurrentMonteCarloName().IsEmpty()) {
      manager->SetCurrentMonteCarloName("");
      UpdateAllViews(this, HintCurrentMeasurement);
    }
    m_strCurrentName.Empty();
    return;
  }
  // The row holding the current measurement is selected and made current.
  SetCurrentMeasurement(SelectRowOfCurrentMeasurement());
}

void CMonteCarloStatisticsView::OnActivateGrid(BOOL bActivate) {
  CMonteCarloGridView::OnActivateGrid(bActivate);
  // Gaining focus reselects the current measurement's row; losing it writes the grid back to the
  // records.
  if (bActivate) SelectCurrentRow();
  else SaveGridData();
}
